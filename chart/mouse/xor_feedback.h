// Feedback drawn straight onto the control's surface while the mouse moves:
// XOR figures that a second drawing removes, and trace segments.
#pragma once

#include "chart/mouse/mouse_modes.h"
#include "platform/color.h"
#include "platform/geometry.h"

namespace zelk {

class TCanvas;

// Draws each figure with a white XOR pen and no fill; afterwards the pen
// copies and the brush fills again. Pen width and style stay the canvas's.
void DrawXorFigures(TCanvas& canvas, const TXorCommands& figures);

// The newest segment of a mouse trace, in XOR (invert) or copied, then back
// to copying.
void DrawTraceSegment(TCanvas& canvas, TPoint from, TPoint to, TColor color, bool invert);

}  // namespace zelk
