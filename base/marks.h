// Mark glyphs: the small symbols that show data points.
#pragma once

#include <cstdint>
#include <span>

#include "platform/geometry.h"

namespace zelk {

class TCanvas;

// Draws mark number markNum (only its low byte counts) centred on pixel
// (x, y). Glyphs 0..51 are geometric shapes in the pen colour; 52..255 are
// single characters in the canvas's font. On the printer's canvas a few
// glyphs are drawn with lines instead of pixel patterns so they stay visible
// at printer resolution.
void DrawMark(TCanvas& canvas, int32_t markNum, int32_t x, int32_t y);

// Draws mark markNum centred on each point, in order: the same pixels as
// one DrawMark per point. Pixel-pattern glyphs are stamped in one canvas
// call (the chart draws data sets of millions of marks this way).
void DrawMarks(TCanvas& canvas, int32_t markNum, std::span<const TPoint> centres);
// The pixel pattern DrawMarks stamps for the glyph on a screen canvas, as
// offsets from the centre (the pen mode does not apply); empty for glyphs
// drawn with lines, shapes or text.
std::span<const TPoint> GlyphPattern(int32_t markNum);

// The character a text mark (52..255) writes, as UTF-8. Codes 200..209 are
// the digits 0..9; other codes are characters of the Windows ANSI page.
const char* MarkCharacter(uint8_t markNum);

}  // namespace zelk
