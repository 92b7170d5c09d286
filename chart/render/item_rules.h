// The rules about items that the plain renderer and every fast path must
// read alike: a fast path that read one of them differently would draw
// another picture than the item renderer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/model/chart_item.h"
#include "platform/raster/graphics.h"

namespace zelk {

// Layers an item can be drawn on.
inline bool DrawableLayer(int32_t layer) { return layer >= 1 && layer <= 16; }

// The pen style an item draws with: values beyond the enumeration are solid.
inline TPenStyle ItemPenStyle(uint8_t penStyle) {
  return penStyle <= psInsideFrame ? static_cast<TPenStyle>(penStyle) : psSolid;
}

// The pen colour of lines, outlines and marks: black when drawing for a
// black-and-white output.
inline TColor ItemPenColor(const TixChartItem& it, bool blackWhite) { return blackWhite ? clBlack : it.Color; }

// Mark glyphs above this are characters of the font, not shapes.
inline constexpr int32_t kLastShapeGlyph = 51;
inline bool CharacterGlyph(int32_t markNum) { return (markNum & 0xFF) > kLastShapeGlyph; }

// A layer's ranges as marks placed by world coordinates test them: a mark
// outside them (or with a NaN coordinate) draws nothing.
struct TMarkBox {
  double XLo = 0, XHi = 0, YLo = 0, YHi = 0;

  static TMarkBox Of(double xLow, double xHigh, double yLow, double yHigh) {
    return {std::min(xLow, xHigh), std::max(xLow, xHigh), std::min(yLow, yHigh), std::max(yLow, yHigh)};
  }
  bool Holds(double x, double y) const { return x >= XLo && x <= XHi && y >= YLo && y <= YHi; }
};

// A point of a series a chart can draw: neither coordinate NaN.
inline bool DrawablePoint(double x, double y) { return !std::isnan(x) && !std::isnan(y); }

}  // namespace zelk
