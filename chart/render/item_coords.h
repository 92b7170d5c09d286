// Where an item's coordinates land on the canvas.
//
// World values go through the chart's per-layer transform to control
// pixels (the chart area's top-left corner is (MarginLeft, MarginTop));
// item-pixel values count from the chart area's top-left corner. A pass
// draws the chart area with that corner at canvas (X0, Y0).
//
// Pixel sums saturate at the ends of the 32-bit range: a far-away point
// stays far away (the canvas clips it exactly) instead of wrapping round.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "chart/model/chart_item.h"
#include "chart/model/geometry.h"
#include "chart/model/layer_ranges.h"
#include "platform/geometry.h"

namespace zelk {

// The chart's transforms as the renderer needs them. The chart implements it
// with its layers; tests implement it with a fixed linear map.
class TItemSpace {
 public:
  virtual ~TItemSpace() = default;
  // World (x, y) of a layer (1..16) to control pixels, limited to 32 bits.
  virtual TPoint WorldToPixel(int32_t layer, double x, double y) const = 0;
  // The two range ends of the layer's x and y settings, as stored.
  virtual TLayerRanges LayerRanges(int32_t layer) const = 0;
};


// a + b limited to 32 bits; inline because position passes call it per point.
inline int32_t SaturatingAdd(int64_t a, int64_t b) {
  const int64_t s = a + b;  // both come from 32-bit values: no overflow here
  return static_cast<int32_t>(std::clamp<int64_t>(s, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Which of an item's two points is meant.
enum class TItemPoint : uint8_t { First, Second };

class TItemCoords {
 public:
  // Origin: where the chart area's top-left pixel lies on the canvas of the
  // current pass.
  TItemCoords(const TItemSpace& space, const TChartGeometry& frame, TPoint origin)
      : space_(&space), frame_(frame), origin_(origin) {}

  const TChartGeometry& Frame() const { return frame_; }
  TPoint Origin() const { return origin_; }
  const TItemSpace& Space() const { return *space_; }

  // Control pixel to canvas pixel.
  TPoint ControlToCanvas(TPoint c) const {
    return {SaturatingAdd(int64_t{c.X} - frame_.MarginLeft, origin_.X),
            SaturatingAdd(int64_t{c.Y} - frame_.MarginTop, origin_.Y)};
  }
  // World point of a layer straight to canvas pixels.
  TPoint WorldToCanvas(int32_t layer, double x, double y) const {
    return ControlToCanvas(space_->WorldToPixel(layer, x, y));
  }
  // Item-pixel coordinate to canvas pixel (rounded half to even).
  int32_t ItemPixelX(double px) const;
  int32_t ItemPixelY(double py) const;

  // A one-point kind's point (ckMoveTo, ckLineTo, ckText, ckMark...) by
  // PosMode: 0, 2 world; 1, 3 item pixels; 4 x pixel, y world; 5 x world,
  // y pixel; any other value world.
  TPoint OnePoint(const TixChartItem& item) const;
  // A two-point kind's point (ckLine, ckRect, ckFramedRect, ckArrow...) by
  // PosMode: 0 both world; 1 both pixels; 2 first world, second pixels; 3
  // first pixels, second world; 4, 5 (arrows) x or y of both in pixels;
  // any other value world.
  TPoint TwoPoint(const TixChartItem& item, TItemPoint which) const;

 private:
  const TItemSpace* space_;
  TChartGeometry frame_;
  TPoint origin_;
};

}  // namespace zelk
