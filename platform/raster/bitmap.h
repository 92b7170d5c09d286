// Off-screen 32-bit bitmaps, and picture files (BMP in, PNG out).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"

namespace zelk {

class TCanvas;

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

  // Raw access for fast paths and hosts.
  uint32_t* ScanLine(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* ScanLine(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t* Bits() { return pixels_.data(); }
  const uint32_t* Bits() const { return pixels_.data(); }

  // Pixel as an RGB TColor; outside the bitmap gives clBlack... callers that
  // care test bounds first.
  TColor PixelColor(int32_t x, int32_t y) const;

  // Makes this bitmap a copy of another's size, format and pixels.
  void Assign(const TBitmap& other);

  // Reads a Windows bitmap file. Anything else (another format, a truncated
  // or corrupt file, a missing file, an absurd size) raises EInvalidGraphic
  // with a message naming the file and the problem; the bitmap is unchanged.
  void LoadFromFile(const std::string& path);
  // Writes the bitmap as a PNG file; raises EFileError when it cannot.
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
  std::vector<uint32_t> pixels_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace zelk
