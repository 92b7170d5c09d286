// TBitmap: size, pixels and copying. Picture files are in image_files.cpp.
#include "platform/raster/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/raster/canvas.h"
#include "platform/exception.h"
#include "platform/raster/raster.h"
#include "platform/raster/text_strokes.h"

namespace zelk {

namespace {
constexpr uint32_t kWhitePixel = 0xFFFFFFFFu;
}

// Must match the malloc in NewPixels; delete[] would not.
void TBitmap::TFreePixels::operator()(uint32_t* p) const { std::free(p); }

// The pixels come back uninitialised, so the caller has to write each one. A count of 0 gives
// nullptr, and a count whose byte size would overflow size_t throws before malloc sees it.
TBitmap::TPixels TBitmap::NewPixels(size_t count) {
  if (count == 0) return nullptr;
  if (count > SIZE_MAX / sizeof(uint32_t)) throw std::bad_alloc();
  auto* block = static_cast<uint32_t*>(std::malloc(count * sizeof(uint32_t)));
  if (block == nullptr) throw std::bad_alloc();
  return TPixels(block);
}

TBitmap::TBitmap() : canvas_(std::make_unique<TCanvas>(this)) {}

TBitmap::TBitmap(int32_t width, int32_t height) : TBitmap() { SetSize(width, height); }

TBitmap::~TBitmap() = default;

// Negative sides count as 0. The top left part both sizes share is kept and the rest is white:
// going from 10 x 5 to 6 x 8 keeps 6 x 5 pixels and adds three white rows.
void TBitmap::SetSize(int32_t w, int32_t h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (w == width_ && h == height_) return;
  // The product is taken in 64 bits, as two int32_t sides could overflow before the comparison.
  if (w > kMaxSide || h > kMaxSide || static_cast<int64_t>(w) * h > kMaxPixels)
    throw EInvalidGraphic("Bitmap size " + std::to_string(w) + " x " + std::to_string(h) +
                          " exceeds the limit of " + std::to_string(kMaxSide) + " pixels per side and " +
                          std::to_string(kMaxPixels) + " pixels in all");
  // A fresh buffer: shrinking gives the memory back (a printer page is large).
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  TPixels pixels = NewPixels(count);
  std::fill_n(pixels.get(), count, kWhitePixel);
  const int32_t keepW = std::min(w, width_), keepH = std::min(h, height_);
  // Has to run before the members change, because ScanLine still has to find the old picture. A
  // throw up to here leaves the bitmap as it was.
  for (int32_t y = 0; y < keepH; ++y) std::copy_n(ScanLine(y), keepW, pixels.get() + static_cast<size_t>(y) * w);
  pixels_ = std::move(pixels);
  host_ = nullptr;
  width_ = w;
  height_ = h;
}

// Coordinates outside the bitmap read as black instead of failing.
TColor TBitmap::PixelColor(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clBlack;
  return FromPixel(ScanLine(y)[x]);
}

void TBitmap::ClearToWhite() {
  for (int32_t y = 0; y < height_; ++y) std::fill_n(ScanLine(y), width_, kWhitePixel);
  // While this bitmap shows part of a host, its strokes are kept by the host.
  if (host_ == nullptr) strokes_.reset();
}

// Copies row by row into a buffer of its own, so the result stands alone even if other shows part
// of a host. Text strokes are not carried over.
void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  TPixels pixels = NewPixels(static_cast<size_t>(other.width_) * static_cast<size_t>(other.height_));
  for (int32_t y = 0; y < other.height_; ++y)
    std::copy_n(other.ScanLine(y), other.width_, pixels.get() + static_cast<size_t>(y) * other.width_);
  pixels_ = std::move(pixels);
  strokes_.reset();
  host_ = nullptr;
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
}

// Keeps a bare pointer, so host must outlive the link. Refuses itself, a host that is itself a
// part, and an area not fully inside; the 64-bit sums keep a large x from wrapping round.
bool TBitmap::ShowPartOf(TBitmap& host, int32_t x, int32_t y) {
  if (&host == this || host.host_ != nullptr || x < 0 || y < 0 || int64_t{x} + width_ > host.width_ ||
      int64_t{y} + height_ > host.height_)
    return false;
  host_ = &host;
  hostX_ = x;
  hostY_ = y;
  return true;
}

// Strokes travel with the pixels they describe. Both bitmaps must have their own pixels and equal
// sizes.
bool TBitmap::ExchangePixels(TBitmap& other) {
  if (&other == this || host_ != nullptr || other.host_ != nullptr || width_ != other.width_ ||
      height_ != other.height_)
    return false;
  pixels_.swap(other.pixels_);
  strokes_.swap(other.strokes_);
  return true;
}

// Moves the stroke into the host's coordinates: with hostX_ 100, a box from 5 to 25 becomes 105 to
// 125.
void TBitmap::KeepTextStroke(TTextStroke stroke) {
  if (host_ != nullptr) {
    stroke.Box = TRect{stroke.Box.Left + hostX_, stroke.Box.Top + hostY_, stroke.Box.Right + hostX_,
                       stroke.Box.Bottom + hostY_};
    stroke.RefX += hostX_;
    stroke.RefY += hostY_;
  }
  TBitmap& owner = Owner();
  if (!owner.strokes_) owner.strokes_ = std::make_unique<TTextStrokes>();
  owner.strokes_->Add(std::move(stroke));
}

uint32_t TBitmap::ToPixel(TColor c) { return raster::PixelOf(c); }

}  // namespace zelk
