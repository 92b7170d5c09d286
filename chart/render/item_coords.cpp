/*
 * Converts item coordinates to canvas pixels. PosMode decides for each axis whether the value is
 * rounded and added to the pass origin or sent through the layer's transform.
 */
#include "chart/render/item_coords.h"

#include <limits>

#include "platform/numeric.h"

namespace zelk {

// With the origin at 10, a px of 2.5 gives 12 and 3.5 gives 14.
int32_t TItemCoords::ItemPixelX(double px) const { return SaturatingAdd(origin_.X, Round(px)); }
int32_t TItemCoords::ItemPixelY(double py) const { return SaturatingAdd(origin_.Y, Round(py)); }

TPoint TItemCoords::OnePoint(const TixChartItem& item) const {
  switch (item.PosMode) {
    case pmPixels:
    case pmPixelThenWorld: return {ItemPixelX(item.PosX), ItemPixelY(item.PosY)};
    // The transform gets the pixel x as well, but only the y of its result is used.
    case pmPixelXWorldY: return {ItemPixelX(item.PosX), WorldToCanvas(item.Layer, item.PosX, item.PosY).Y};
    case pmWorldXPixelY: return {WorldToCanvas(item.Layer, item.PosX, item.PosY).X, ItemPixelY(item.PosY)};
    default: return WorldToCanvas(item.Layer, item.PosX, item.PosY);
  }
}

TPoint TItemCoords::TwoPoint(const TixChartItem& item, TItemPoint which) const {
  const bool first = which == TItemPoint::First;
  const double x = first ? item.PosX : item.Pos2X, y = first ? item.PosY : item.Pos2Y;
  // Lambdas, so that a point given wholly in pixels does not call the layer's transform.
  const auto world = [&] { return WorldToCanvas(item.Layer, x, y); };
  const auto pixel = [&] { return TPoint{ItemPixelX(x), ItemPixelY(y)}; };
  switch (item.PosMode) {
    case pmPixels: return pixel();
    case pmWorldThenPixel: return first ? world() : pixel();
    case pmPixelThenWorld: return first ? pixel() : world();
    case pmPixelXWorldY: return {ItemPixelX(x), world().Y};
    case pmWorldXPixelY: return {world().X, ItemPixelY(y)};
    default: return world();
  }
}

}  // namespace zelk
