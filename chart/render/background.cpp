#include "chart/render/background.h"

#include <algorithm>

#include "chart/model/geometry.h"
#include "chart/render/item_coords.h"
#include "platform/exception.h"
#include "platform/raster/canvas.h"

namespace zelk {

bool TBackgroundPainter::LoadPicture(const std::string& name) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(name, ec);
  const auto time = ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(name, ec);
  if (ec) {
    cached_ = false;
    return false;
  }
  if (cached_ && name == cachedName_ && size == cachedSize_ && time == cachedTime_) return true;
  cached_ = false;
  ++loads_;
  try {
    // The chart area is at most kMaxChartBitmapPixels: a larger picture
    // could only be shown shrunk, and would cost its full size to read.
    picture_.LoadFromFile(name, kMaxChartBitmapPixels);
  } catch (const Exception&) {
    return false;
  }
  if (picture_.Empty()) return false;  // a 0-pixel picture counts as a failed load
  cachedName_ = name;
  cachedSize_ = size;
  cachedTime_ = time;
  cached_ = true;
  return true;
}

bool TBackgroundPainter::Draw(TCanvas& c, int32_t left, int32_t top, int32_t width, int32_t height,
                              const TBackgroundInput& in) {
  const int32_t right = SaturatingAdd(left, width), bottom = SaturatingAdd(top, height);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetMode(pmCopy);
  c.Pen().SetWidth(1);
  c.Brush().SetColor(in.ChartColor);
  // A brush left clear by a caption or a hollow item would let the previous
  // picture show through.
  c.Brush().SetStyle(bsSolid);
  c.Pen().SetColor(in.ChartFrameColor);
  if (!in.Name.empty()) {
    if (!LoadPicture(in.Name)) {
      c.Rectangle(left, top, right, bottom);
      return false;
    }
    const int32_t pw = picture_.Width(), ph = picture_.Height();
    switch (in.FillMode) {
      case bfSimple:
        c.Rectangle(left, top, right, bottom);
        c.StretchDraw(Rect(left, top, SaturatingAdd(left, pw), SaturatingAdd(top, ph)), picture_);
        break;
      case bfTile: {
        // nx x ny whole copies from the top-left corner; those reaching past
        // the canvas are cut off by it.
        const int64_t nx = (int64_t{width} - 1) / pw + 1, ny = (int64_t{height} - 1) / ph + 1;
        c.TileDraw(Rect(left, top, SaturatingAdd(left, nx * pw), SaturatingAdd(top, ny * ph)), picture_);
        break;
      }
      default: c.StretchDraw(Rect(left, top, right, bottom), picture_); break;
    }
    return true;
  }
  c.Rectangle(left, top, right, bottom);
  c.Brush().SetColor(in.AreaColor);
  c.Pen().SetColor(in.AreaColor);
  // Corners far outside stay far outside; the canvas clips exactly.
  const TPoint c1{SaturatingAdd(int64_t{left} + in.Corner1.X, -int64_t{in.MarginLeft}),
                  SaturatingAdd(int64_t{top} + in.Corner1.Y, -int64_t{in.MarginTop})};
  const TPoint c2{SaturatingAdd(int64_t{left} + in.Corner2.X, -int64_t{in.MarginLeft}),
                  SaturatingAdd(int64_t{top} + in.Corner2.Y, -int64_t{in.MarginTop})};
  const auto box = [&](int32_t l, int32_t t, int32_t r, int32_t b) { c.Rectangle(l, t, r, b); };
  switch (in.AreaMode) {
    case bamLeft: box(left, top, c1.X, bottom); break;
    case bamRight: box(c2.X, top, right, bottom); break;
    case bamTop: box(left, top, right, c1.Y); break;
    case bamBottom: box(left, c2.Y, right, bottom); break;
    case bamVStripe: box(c1.X, top, c2.X, bottom); break;
    case bamHStripe: box(left, c1.Y, right, c2.Y); break;
    case bamRect: box(c1.X, c1.Y, c2.X, c2.Y); break;
    case bamRectInv:
      box(left, top, right, c1.Y);
      box(left, c2.Y, right, bottom);
      box(left, top, c1.X, bottom);
      box(c2.X, top, right, bottom);
      break;
    case bamVStripeInv:
      box(left, top, c1.X, bottom);
      box(c2.X, top, right, bottom);
      break;
    case bamHStripeInv:
      box(left, top, right, c1.Y);
      box(left, c2.Y, right, bottom);
      break;
    default: break;
  }
  return true;
}

}  // namespace zelk
