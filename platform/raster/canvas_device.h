// The seam between TCanvas and a drawing device other than a bitmap's
// pixels (a vector page).
//
// The canvas keeps the drawing state (pen, brush, font, pen position, clip
// rectangle, text alignment) and does what does not depend on the device:
// corners put in order, text measured and aligned with the raster font's
// metrics, the pen position moved. The device draws each operation with the
// canvas's state, in the canvas's coordinates shifted by its DeviceArea's
// top-left corner, inside the canvas's clip rectangle and its device area.
// So a picture follows the raster geometry (same text cells, same shapes)
// while the device decides how to draw it.
#pragma once

#include <span>
#include <string_view>

#include "platform/color.h"
#include "platform/geometry.h"

namespace zelk {

class TBitmap;
class TCanvas;

class TCanvasDevice {
 public:
  virtual ~TCanvasDevice() = default;

  // The segments joining the points in turn (and the last to the first when
  // closed) with the pen; the dash pattern runs on along the chain.
  virtual void Lines(const TCanvas& c, std::span<const TPoint> points, bool closed) = 0;
  // Interior with the brush (alternate rule), outline with the pen.
  virtual void Polygon(const TCanvas& c, std::span<const TPoint> points) = 0;
  // r has its corners in order and is not empty.
  virtual void Rectangle(const TCanvas& c, const TRect& r) = 0;
  virtual void Ellipse(const TCanvas& c, const TRect& r) = 0;
  // Counter-clockwise from the ray through `from` to the ray through `to`.
  virtual void Arc(const TCanvas& c, const TRect& r, TPoint from, TPoint to) = 0;
  // The brush over r (corners in order), without the part inside `hole`
  // when one is given; the pen mode does not apply.
  virtual void FillRect(const TCanvas& c, const TRect& r, const TRect* hole) = 0;
  // UTF-8 text in the canvas's font, its cell's top-left corner at `cell`.
  virtual void Text(const TCanvas& c, TPoint cell, std::string_view text) = 0;
  // One pixel at origin + offset for every origin and offset, in one colour.
  virtual void Pixels(const TCanvas& c, std::span<const TPoint> origins,
                      std::span<const TPoint> offsets, TColor color) = 0;
  // The part `from` of a picture scaled onto `to` (either may be mirrored);
  // parts of `from` outside the picture leave the page alone.
  virtual void Picture(const TCanvas& c, const TRect& to, const TBitmap& picture,
                       const TRect& from) = 0;
};

}  // namespace zelk
