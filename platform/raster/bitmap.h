// Off-screen 32-bit bitmaps, and picture files (BMP in, PNG out).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/color.h"

namespace zelk {

class TCanvas;
struct TTextStroke;
class TTextStrokes;

enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

// A bitmap keeps 32 bits per pixel whatever PixelFormat says (the format is
// remembered for callers that ask). A pixel is stored as 0xFFRRGGBB, the
// layout of a Qt RGB32 image, so a host can show the bitmap without copying.
// Its canvas draws directly into the pixels.
class TBitmap {
 public:
  // Largest width or height and largest pixel count a bitmap accepts; a
  // picture file that claims more is refused instead of allocating gigabytes.
  static constexpr int32_t kMaxSide = 32768;
  static constexpr int64_t kMaxPixels = int64_t{1} << 28;

  TBitmap();
  TBitmap(int32_t width, int32_t height);
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetWidth(int32_t w) { SetSize(w, height_); }
  void SetHeight(int32_t h) { SetSize(width_, h); }
  // Negative sizes count as 0; sizes beyond the limits raise EInvalidGraphic.
  // Existing pixels keep their place; new pixels are white.
  void SetSize(int32_t w, int32_t h);
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TPixelFormat PixelFormat() const { return format_; }
  void SetPixelFormat(TPixelFormat f) { format_ = f; }

  TCanvas& Canvas() { return *canvas_; }

  // Raw access for fast paths and hosts. Row y starts Stride() pixels after
  // row y - 1: the width for a bitmap with pixels of its own, the other
  // bitmap's width for one that shows part of another.
  uint32_t* ScanLine(int32_t y) { return const_cast<uint32_t*>(std::as_const(*this).ScanLine(y)); }
  const uint32_t* ScanLine(int32_t y) const {
    return host_ != nullptr ? host_->ScanLine(y + hostY_) + hostX_ : pixels_.get() + static_cast<size_t>(y) * width_;
  }
  uint32_t* Bits() { return ScanLine(0); }
  const uint32_t* Bits() const { return ScanLine(0); }
  int32_t Stride() const { return host_ != nullptr ? host_->Stride() : width_; }

  // Shows the rectangle of `host` at (x, y) of this bitmap's size instead of
  // pixels of its own: drawing on this bitmap (its own coordinates, clipped
  // to its own size) draws into that part of the host, and reading reads it.
  // A chart renders its chart area this way straight into its whole
  // picture, without a copy. Refused (false, nothing changes) unless the
  // rectangle lies inside the host and the host has pixels of its own. The
  // host must keep its size while it is shown (ExchangePixels is fine);
  // SetSize, Assign and loading a file give this bitmap pixels of its own
  // again.
  bool ShowPartOf(TBitmap& host, int32_t x, int32_t y);
  // Pixels of its own again, as they were before ShowPartOf.
  void ShowOwnPixels() { host_ = nullptr; }
  bool ShowsPartOf(const TBitmap& host) const { return host_ == &host; }
  // Whether drawing on one may change the pixels of the other.
  bool SharesPixelsWith(const TBitmap& other) const { return &Owner() == &other.Owner(); }

  // Swaps the pixels of two bitmaps of equal size with pixels of their own,
  // without copying any: a finished picture drawn off-screen becomes the
  // shown one in no time, and the other bitmap gets the old one (to be drawn
  // over). False, and nothing changes, otherwise.
  bool ExchangePixels(TBitmap& other);

  // The text drawn on the pixels, kept while TTextStrokes::Keeping() (see
  // platform/raster/text_strokes.h); a bitmap that shows part of another
  // keeps its text with that one's. Exchanging pixels exchanges the text;
  // Assign and loading a file forget it. nullptr when none was kept.
  TTextStrokes* TextStrokes() { return Owner().strokes_.get(); }
  // The strokes of a bitmap with pixels of its own (nullptr otherwise).
  const TTextStrokes* OwnTextStrokes() const { return host_ == nullptr ? strokes_.get() : nullptr; }
  // Keeps a stroke drawn on this bitmap (its coordinates).
  void KeepTextStroke(TTextStroke stroke);

  // Pixel as an RGB TColor; outside the bitmap gives clBlack... callers that
  // care test bounds first.
  TColor PixelColor(int32_t x, int32_t y) const;

  // Makes this bitmap a copy of another's size, format and pixels.
  void Assign(const TBitmap& other);
  // Every pixel white, as a bitmap of this size starts, and no text kept
  // for sharper screens: a bitmap reused for one picture after another.
  void ClearToWhite();

  // Reads a Windows bitmap file. Anything else (another format, a truncated
  // or corrupt file, a missing file, an absurd size) raises EInvalidGraphic
  // with a message naming the file and the problem; the bitmap is unchanged.
  // A caller that shows the picture in a smaller space passes the most
  // pixels it takes (at most kMaxPixels count): a larger picture is refused
  // from its header, before its rows are read.
  void LoadFromFile(const std::string& path, int64_t maxPixels = kMaxPixels);
  // Writes the bitmap as a PNG file; raises EFileError when it cannot. A
  // link is followed; a device or pipe at the path is written through; a
  // regular file is replaced only by the complete new picture.
  void SaveToPngFile(const std::string& path) const;

  // The pixel value stored for an RGB colour (system colours resolved).
  static uint32_t ToPixel(TColor c);
  static TColor FromPixel(uint32_t p) {
    return static_cast<TColor>(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16));
  }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  TPixelFormat format_ = pfDevice;
  const TBitmap& Owner() const { return host_ != nullptr ? *host_ : *this; }
  // The pixels are one malloc block: a decoded picture becomes the bitmap's
  // pixels where the decoder left them, without a second copy of the size.
  struct TFreePixels {
    void operator()(uint32_t* p) const;
  };
  using TPixels = std::unique_ptr<uint32_t[], TFreePixels>;
  // Room for count pixels, not initialised; std::bad_alloc when there is none.
  static TPixels NewPixels(size_t count);
  TPixels pixels_;
  TBitmap& Owner() { return host_ != nullptr ? *host_ : *this; }
  std::unique_ptr<TTextStrokes> strokes_;
  TBitmap* host_ = nullptr;  // set while showing part of it
  int32_t hostX_ = 0, hostY_ = 0;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace zelk
