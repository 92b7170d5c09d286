// Pieces the horizontal and the vertical scale drawing share; not part of
// the scale's interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/numeric.h"
#include "scale/scale.h"
#include "scale/ticks.h"

namespace zelk::scaledraw {

// Pixel arithmetic runs in 64 bits: tick pixels reach +-2147483647 and
// offsets, margins and text sizes are added to them. The canvas takes 32-bit
// coordinates and clips; saturating keeps far-away text far away.
inline int32_t Px(int64_t v) { return SaturateToInt32(static_cast<Extended>(v)); }

// What both drawings do before the first tick: the printer's font rule, the
// brush style that decides whether text cells are filled, and an empty tick
// list.
void PrepareCanvas(TScale& scale, TCanvas& canvas);

// A line of len pixels from (x, y) along (dx, dy), the end pixel excluded.
inline void TickLine(TCanvas& canvas, int64_t x, int64_t y, int64_t dx, int64_t dy) {
  canvas.MoveTo(Px(x), Px(y));
  canvas.LineTo(Px(x + dx), Px(y + dy));
}

// The label text after OnBeforeTickLabel had its say.
std::string LabelText(TScale& scale, TScaleType type, double pos, std::string_view text);

void RaiseTickDrawn(TScale& scale, TCanvas& canvas, TScaleType type, double pos, int64_t x,
                    int64_t y);

// Left edge of a caption whose anchor point is x.
int64_t CaptionLeft(TCanvas& canvas, const TScale& scale, int64_t x);

// The tick sequence of the scale as drawn along a horizontal or a vertical
// base line (recording and offering rules differ between the two).
TTickParams DrawingParams(const TScale& scale, bool vertical);

}  // namespace zelk::scaledraw
