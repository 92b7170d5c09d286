// Picture files: any bytes loaded as a Windows bitmap, and what loads
// written as PNG.
//
// Promises checked besides the sanitizers:
//  - a file that cannot be loaded raises EInvalidGraphic and nothing else,
//    and leaves the bitmap exactly as it was (size, format, pixels);
//  - a loaded bitmap stays within the bitmap limits;
//  - the PNG written from it decodes to the same pixels.
#include <cstring>
#include <vector>

#include "platform/exception.h"
#include "platform/raster/bitmap.h"
#include "tests/fuzz/fuzz_support.h"

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>
#pragma clang diagnostic pop

namespace zelk::fuzz {
namespace {

struct TSnapshot {
  int32_t Width, Height;
  TPixelFormat Format;
  std::vector<uint32_t> Pixels;
  explicit TSnapshot(const TBitmap& b)
      : Width(b.Width()), Height(b.Height()), Format(b.PixelFormat()),
        Pixels(b.Bits(), b.Bits() + static_cast<size_t>(b.Width()) * b.Height()) {}
  bool operator==(const TSnapshot&) const = default;
};

void CheckPngReadsBack(const TBitmap& bitmap) {
  TTempFile png(".png");
  bitmap.SaveToPngFile(png.Path());
  int w = 0, h = 0, n = 0;
  unsigned char* rgb = stbi_load(png.Path().c_str(), &w, &h, &n, 3);
  if (!rgb) Broken("the written PNG does not decode");
  if (w != bitmap.Width() || h != bitmap.Height()) Broken("the written PNG has another size");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const unsigned char* p = rgb + (static_cast<size_t>(y) * w + x) * 3;
      const uint32_t want = bitmap.ScanLine(y)[x] & 0xFFFFFF;
      const uint32_t got = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      if (want != got) Broken("the written PNG has other pixels");
    }
  stbi_image_free(rgb);
}

}  // namespace
}  // namespace zelk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  using namespace zelk::fuzz;
  TTempFile file(".bmp");
  file.Write(data, size);
  // A bitmap with content of its own, so that a change would show.
  TBitmap bitmap(3, 2);
  bitmap.SetPixelFormat(pf24bit);
  for (int i = 0; i < 6; ++i) bitmap.Bits()[i] = 0xFF000000u | (0x123456u * (i + 1) & 0xFFFFFF);
  const TSnapshot before(bitmap);
  try {
    bitmap.LoadFromFile(file.Path());
  } catch (const EInvalidGraphic&) {
    if (!(TSnapshot(bitmap) == before)) Broken("a refused file changed the bitmap");
    return 0;
  }
  if (bitmap.Width() <= 0 || bitmap.Height() <= 0 || bitmap.Width() > TBitmap::kMaxSide ||
      bitmap.Height() > TBitmap::kMaxSide ||
      int64_t{bitmap.Width()} * bitmap.Height() > TBitmap::kMaxPixels)
    Broken("a loaded bitmap is outside the bitmap limits");
  CheckPngReadsBack(bitmap);
  return 0;
}
