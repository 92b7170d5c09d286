// TCanvas: pixels, rectangle fills, bitmap copies and the device facts.
// Lines and shapes are in canvas_shapes.cpp, text in raster_text.cpp.
#include "platform/raster/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas_device.h"
#include "platform/raster/raster.h"
#include "platform/raster/text_strokes.h"

namespace zelk {

TCanvas::TCanvas(TBitmap* target, int32_t pixelsPerInch)
    : target_(target), ppi_(pixelsPerInch > 0 ? pixelsPerInch : TFont::kScreenPixelsPerInch) {
  font_.SetPixelsPerInch(ppi_);
}

TCanvas::TCanvas(TCanvasDevice& device, const TRect& area, int32_t pixelsPerInch)
    : TCanvas(nullptr, pixelsPerInch) {
  SetDevice(&device, area);
}

TCanvas::TCanvas(const TCanvas& page, const TRect& part) : TCanvas(nullptr, page.ppi_) {
  if (page.device_ == nullptr) return;
  // Edges far out saturate rather than wrap; the part is cut to the page's
  // clip anyway.
  const auto shift = [](int32_t v, int32_t by) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{v} + by, INT32_MIN, INT32_MAX));
  };
  const TRect& a = page.deviceArea_;
  SetDevice(page.device_, TRect{shift(part.Left, a.Left), shift(part.Top, a.Top),
                                shift(part.Right, a.Left), shift(part.Bottom, a.Top)});
  if (page.clip_) {
    const TRect& c = *page.clip_;
    clip_ = TRect{shift(c.Left, -part.Left), shift(c.Top, -part.Top), shift(c.Right, -part.Left),
                  shift(c.Bottom, -part.Top)};
  }
}

TCanvas::~TCanvas() = default;

raster::Surface TCanvas::DrawSurface() const {
  return clip_ ? raster::SurfaceOf(target_, *clip_) : raster::SurfaceOf(target_);
}

TRect TCanvas::ClipRect() const {
  if (clip_) return *clip_;
  if (device_ != nullptr) return TRect{0, 0, deviceArea_.Width(), deviceArea_.Height()};
  return target_ != nullptr ? TRect{0, 0, target_->Width(), target_->Height()} : TRect{};
}

TClipScope::TClipScope(TCanvas& canvas, const TRect& r) : canvas_(canvas) {
  if (canvas.HasClipRect()) previous_ = canvas.ClipRect();
  TRect narrowed = r;
  if (previous_) {
    narrowed.Left = std::max(r.Left, previous_->Left);
    narrowed.Top = std::max(r.Top, previous_->Top);
    narrowed.Right = std::min(r.Right, previous_->Right);
    narrowed.Bottom = std::min(r.Bottom, previous_->Bottom);
  }
  canvas.SetClipRect(narrowed);
}

TClipScope::~TClipScope() {
  if (previous_) canvas_.SetClipRect(*previous_);
  else canvas_.ClearClipRect();
}

TColor TCanvas::Pixels(int32_t x, int32_t y) const {
  if (target_ == nullptr || device_ != nullptr || x < 0 || y < 0 || x >= target_->Width() ||
      y >= target_->Height())
    return -1;
  return TBitmap::FromPixel(target_->ScanLine(y)[x]);
}

void TCanvas::SetPixels(int32_t x, int32_t y, TColor color) {
  if (device_ != nullptr) {
    const TPoint origin{x, y}, none{};
    device_->Pixels(*this, {&origin, 1}, {&none, 1}, color);
    Changed();
    return;
  }
  const raster::Surface s = DrawSurface();
  if (s.Contains(x, y)) s.Row(y)[x] = raster::PixelOf(color);
  Changed();
}

void TCanvas::SetPixels(TPoint origin, std::span<const TPoint> offsets, TColor color) {
  if (device_ != nullptr) {
    device_->Pixels(*this, {&origin, 1}, offsets, color);
    Changed();
    return;
  }
  const raster::Surface s = DrawSurface();
  if (!s.Empty()) {
    const uint32_t pixel = raster::PixelOf(color);
    for (const TPoint& o : offsets) {
      const int64_t x = int64_t{origin.X} + o.X, y = int64_t{origin.Y} + o.Y;
      if (s.Contains(x, y)) s.Row(static_cast<int32_t>(y))[x] = pixel;
    }
  }
  Changed();
}

void TCanvas::StampPixels(std::span<const TPoint> origins, std::span<const TPoint> offsets, TColor color) {
  if (device_ != nullptr) {
    device_->Pixels(*this, origins, offsets, color);
    Changed();
    return;
  }
  if (!fastPaths_) {
    for (const TPoint& o : origins) SetPixels(o, offsets, color);
    return;
  }
  const raster::Surface s = DrawSurface();
  if (raster::StampPattern(s, origins, offsets, raster::PixelOf(color)) == raster::StampPath::Masked)
    ++fastCounts_.maskedStamps;
  ++fastCounts_.stamps;
  Changed();
}

// FillRect paints with the brush as a pattern copy: the pen mode does not
// take part, as on the classic device.
void TCanvas::FillRect(const TRect& r) {
  if (device_ != nullptr) {
    const TRect box{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                    std::max(r.Top, r.Bottom)};
    device_->FillRect(*this, box, nullptr);
    Changed();
    return;
  }
  const raster::Surface s = DrawSurface();
  const raster::Fill fill = raster::BrushFill(brush_, pmCopy);
  raster::FillBox(s, std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                  std::max(r.Top, r.Bottom), fill);
  Changed();
}

void TCanvas::FillRectAround(const TRect& r, const TRect& hole) {
  const TRect h{std::min(hole.Left, hole.Right), std::min(hole.Top, hole.Bottom), std::max(hole.Left, hole.Right),
                std::max(hole.Top, hole.Bottom)};
  if (device_ != nullptr) {
    const TRect box{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                    std::max(r.Top, r.Bottom)};
    device_->FillRect(*this, box, &h);
    Changed();
    return;
  }
  const raster::Surface s = DrawSurface();
  const raster::Fill fill = raster::BrushFill(brush_, pmCopy);
  raster::FillBoxAround(s, std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                        std::max(r.Top, r.Bottom), h, fill);
  Changed();
}

namespace {

// Nearest-neighbour copy of the source rectangle [sx1, sx2) x [sy1, sy2)
// onto the destination rectangle; either may be given mirrored (right left
// of left), which mirrors the picture. Source pixels outside the source
// bitmap leave the destination alone.
void ScaledCopy(const raster::Surface& dst, int64_t dx1, int64_t dy1, int64_t dx2, int64_t dy2,
                const TBitmap& src, int64_t sx1, int64_t sy1, int64_t sx2, int64_t sy2) {
  if (dst.Empty() || src.Empty()) return;
  const bool mirrorX = (dx2 < dx1) != (sx2 < sx1), mirrorY = (dy2 < dy1) != (sy2 < sy1);
  const int64_t dl = std::min(dx1, dx2), dt = std::min(dy1, dy2);
  const int64_t dw = std::max(dx1, dx2) - dl, dh = std::max(dy1, dy2) - dt;
  const int64_t sl = std::min(sx1, sx2), st = std::min(sy1, sy2);
  const int64_t sw = std::max(sx1, sx2) - sl, sh = std::max(sy1, sy2) - st;
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  if (!mirrorX && !mirrorY && dw == sw && dh == sh) {
    // One to one (the chart area onto the control): each row is one memory
    // copy, which runs with the widest stores the C library has.
    const int64_t shiftX = sl - dl, shiftY = st - dt;
    const int64_t x0 = std::max({dl, int64_t{dst.left}, -shiftX});
    const int64_t x1 = std::min({dl + dw, int64_t{dst.right}, int64_t{src.Width()} - shiftX});
    const int64_t y0 = std::max({dt, int64_t{dst.top}, -shiftY});
    const int64_t y1 = std::min({dt + dh, int64_t{dst.bottom}, int64_t{src.Height()} - shiftY});
    if (x0 < x1)
      for (int64_t y = y0; y < y1; ++y)
        std::memcpy(dst.Row(static_cast<int32_t>(y)) + x0, src.ScanLine(static_cast<int32_t>(y + shiftY)) + x0 + shiftX,
                    static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
    return;
  }

  // Source column and row of each visible destination column and row,
  // sampled at pixel centres; -1 where it falls outside the source bitmap.
  auto map = [](int64_t first, int64_t count, int64_t d0, int64_t dn, int64_t s0, int64_t sn, bool mirror,
                int32_t limit) {
    std::vector<int32_t> out(static_cast<size_t>(std::max<int64_t>(count, 0)));
    for (int64_t i = 0; i < count; ++i) {
      const int64_t u = first + i - d0;
      int64_t k = static_cast<int64_t>((raster::i128{2} * u + 1) * sn / (raster::i128{2} * dn));
      if (mirror) k = sn - 1 - k;
      const int64_t v = s0 + k;
      out[static_cast<size_t>(i)] = (v >= 0 && v < limit) ? static_cast<int32_t>(v) : -1;
    }
    return out;
  };
  const int64_t x0 = std::max<int64_t>(dl, dst.left), x1 = std::min<int64_t>(dl + dw, dst.right);
  const int64_t y0 = std::max<int64_t>(dt, dst.top), y1 = std::min<int64_t>(dt + dh, dst.bottom);
  if (x0 >= x1 || y0 >= y1) return;
  const std::vector<int32_t> cols = map(x0, x1 - x0, dl, dw, sl, sw, mirrorX, src.Width());
  const std::vector<int32_t> rows = map(y0, y1 - y0, dt, dh, st, sh, mirrorY, src.Height());
  for (int64_t y = y0; y < y1; ++y) {
    const int32_t sy = rows[static_cast<size_t>(y - y0)];
    if (sy < 0) continue;
    const uint32_t* in = src.ScanLine(sy);
    uint32_t* out = dst.Row(static_cast<int32_t>(y));
    for (int64_t x = x0; x < x1; ++x) {
      const int32_t sx = cols[static_cast<size_t>(x - x0)];
      if (sx >= 0) out[x] = in[sx];
    }
  }
}

// A copy of the source when it shares pixels with the target (the target
// itself, or one shows part of the other), so that overlapping copies read
// the original pixels.
const TBitmap& Snapshot(const TBitmap& source, const TBitmap* target, std::unique_ptr<TBitmap>& holder) {
  if (target == nullptr || !source.SharesPixelsWith(*target)) return source;
  holder = std::make_unique<TBitmap>();
  holder->Assign(source);
  return *holder;
}

}  // namespace

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& source) {
  if (device_ != nullptr) {
    const auto far = [](int32_t a, int32_t b) {
      return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
    };
    device_->Picture(*this, TRect{x, y, far(x, source.Width()), far(y, source.Height())}, source,
                     TRect{0, 0, source.Width(), source.Height()});
    Changed();
    return;
  }
  const raster::Surface s = DrawSurface();
  if (!s.Empty() && !source.Empty()) {
    std::unique_ptr<TBitmap> holder;
    const TBitmap& src = Snapshot(source, target_, holder);
    const int64_t x0 = std::max<int64_t>(x, s.left), x1 = std::min<int64_t>(int64_t{x} + src.Width(), s.right);
    const int64_t y0 = std::max<int64_t>(y, s.top), y1 = std::min<int64_t>(int64_t{y} + src.Height(), s.bottom);
    for (int64_t row = y0; row < y1; ++row)
      if (x0 < x1)
        std::memcpy(s.Row(static_cast<int32_t>(row)) + x0,
                    src.ScanLine(static_cast<int32_t>(row - y)) + (x0 - x),
                    static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
    // The text on the picture comes along (the chart area drawn into its
    // control's picture).
    if (const TTextStrokes* text = source.OwnTextStrokes(); text != nullptr && TTextStrokes::Keeping() &&
        x0 < x1 && y0 < y1 && !target_->SharesPixelsWith(source))
      text->CopyInto(source, *target_, x, y,
                     TRect{static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1),
                           static_cast<int32_t>(y1)});
  }
  Changed();
}

bool TCanvas::DrawMoving(TBitmap& source) {
  if (target_ == nullptr || device_ != nullptr || clip_ || !target_->ExchangePixels(source)) {
    Draw(0, 0, source);
    return false;
  }
  Changed();
  return true;
}

void TCanvas::StretchDraw(const TRect& dest, const TBitmap& source) {
  if (device_ != nullptr) {
    device_->Picture(*this, dest, source, TRect{0, 0, source.Width(), source.Height()});
    Changed();
    return;
  }
  std::unique_ptr<TBitmap> holder;
  const TBitmap& src = Snapshot(source, target_, holder);
  ScaledCopy(DrawSurface(), dest.Left, dest.Top, dest.Right, dest.Bottom, src, 0, 0, src.Width(),
             src.Height());
  Changed();
}

void TCanvas::TileDraw(const TRect& dest, const TBitmap& source) {
  const raster::Surface s = DrawSurface();
  if (!s.Empty() && !source.Empty()) {
    std::unique_ptr<TBitmap> holder;
    const TBitmap& src = Snapshot(source, target_, holder);
    const int64_t pw = src.Width(), ph = src.Height();
    const int64_t x0 = std::max<int64_t>(dest.Left, s.left), x1 = std::min<int64_t>(dest.Right, s.right);
    const int64_t y0 = std::max<int64_t>(dest.Top, s.top), y1 = std::min<int64_t>(dest.Bottom, s.bottom);
    const auto bytes = [](int64_t pixels) { return static_cast<size_t>(pixels) * sizeof(uint32_t); };
    for (int64_t y = y0; x0 < x1 && y < y1; ++y) {
      uint32_t* out = s.Row(static_cast<int32_t>(y));
      if (y - ph >= y0) {  // the row one picture height above is the same
        std::memcpy(out + x0, s.Row(static_cast<int32_t>(y - ph)) + x0, bytes(x1 - x0));
        continue;
      }
      const uint32_t* in = src.ScanLine(static_cast<int32_t>((y - dest.Top) % ph));
      // The cut first copy, then one whole copy, then the row doubles what
      // it already holds (a whole number of copies) until it is full.
      const int64_t phase = (x0 - dest.Left) % pw;
      int64_t x = x0 + std::min(pw - phase, x1 - x0);
      std::memcpy(out + x0, in + phase, bytes(x - x0));
      const int64_t start = x;
      const int64_t first = std::min(pw, x1 - x);
      std::memcpy(out + x, in, bytes(first));
      x += first;
      while (x < x1) {
        const int64_t n = std::min(x - start, x1 - x);
        std::memcpy(out + x, out + start, bytes(n));
        x += n;
      }
    }
  }
  Changed();
}

void TCanvas::CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) {
  if (device_ != nullptr) {
    if (source.Target() != nullptr) device_->Picture(*this, dest, *source.Target(), sourceRect);
    Changed();
    return;
  }
  if (source.Target() != nullptr) {
    std::unique_ptr<TBitmap> holder;
    const TBitmap& src = Snapshot(*source.Target(), target_, holder);
    ScaledCopy(DrawSurface(), dest.Left, dest.Top, dest.Right, dest.Bottom, src,
               sourceRect.Left, sourceRect.Top, sourceRect.Right, sourceRect.Bottom);
  }
  Changed();
}

namespace {
// The screen is a nominal full-HD desktop; only its resolution and pixel
// shape matter to the library.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
}  // namespace

int GetDeviceCaps(HDC dc, int index) {
  if (dc == nullptr) return 0;
  const TBitmap* bmp = dc->Target();
  const bool screen = dc == ScreenDC();
  // A device page answers with the part the canvas covers.
  const TRect page = dc->Device() != nullptr ? dc->DeviceArea() : TRect{};
  const int width = screen ? kScreenWidth : (bmp != nullptr ? bmp->Width() : page.Width());
  const int height = screen ? kScreenHeight : (bmp != nullptr ? bmp->Height() : page.Height());
  const int ppi = dc->PixelsPerInch();
  switch (index) {
    case HORZRES:
    case PHYSICALWIDTH: return width;
    case VERTRES:
    case PHYSICALHEIGHT: return height;
    case HORZSIZE: return static_cast<int>(std::llround(width * 25.4 / ppi));
    case VERTSIZE: return static_cast<int>(std::llround(height * 25.4 / ppi));
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    // Square pixels: the classic aspect triple 36, 36, 51 (51 ~ 36 * sqrt 2).
    case ASPECTX:
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return ppi;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY: return 0;
    default: return 0;
  }
}

uint32_t SetTextAlign(HDC dc, uint32_t flags) {
  if (dc == nullptr) return 0;
  const uint32_t previous = dc->TextAlign();
  dc->SetTextAlign(flags);
  return previous;
}

HDC ScreenDC() {
  // The screen has no pixels of its own here; its canvas measures text and
  // answers device questions.
  static TCanvas screen(nullptr, TFont::kScreenPixelsPerInch);
  return &screen;
}

}  // namespace zelk
