// Picture files: Windows bitmaps in, PNG out.
//
// Decoding and encoding are stb's. A picture file is outside input, so the
// header is checked here before stb sees it: the signature, a sane header,
// a size within the bitmap limits (a header claiming 100000 x 100000 pixels
// must not make us allocate 40 GB) and enough bytes for the pixel rows (stb
// reads missing bytes as zeros instead of failing).
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/text_strokes.h"
#include "platform/exception.h"
#include "platform/output_file.h"
#include "platform/raster/bitmap.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Private copies: tests link their own stb with more formats.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 32768
// The decoded picture is adopted as a bitmap's pixels, which are freed with
// std::free: the decoder must allocate with the matching functions.
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_REALLOC(block, size) std::realloc(block, size)
#define STBI_FREE(block) std::free(block)
#include <stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace zelk {

namespace {

uint32_t U16(const std::vector<unsigned char>& d, size_t at) { return d[at] | (d[at + 1] << 8); }
uint32_t U32(const std::vector<unsigned char>& d, size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<uint32_t>(d[at + 3]) << 24);
}

[[noreturn]] void Refuse(const std::string& path, const std::string& why) {
  throw EInvalidGraphic("Cannot load picture '" + path + "': " + why);
}

TPixelFormat FormatOfDepth(uint32_t bits) {
  switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfDevice;
  }
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& path, int64_t maxPixels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Refuse(path, "the file cannot be opened (missing or not readable)");
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0, std::ios::beg);
  if (fileSize < 0) Refuse(path, "the file cannot be read");

  // Headers first: file header (14 bytes) and the start of the info header.
  std::vector<unsigned char> data(static_cast<size_t>(std::min<std::streamoff>(fileSize, 54)));
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!in) Refuse(path, "the file cannot be read");
  if (data.size() < 2 || data[0] != 'B' || data[1] != 'M')
    Refuse(path, "not a Windows bitmap (BMP) file");
  if (data.size() < 26) Refuse(path, "the file is truncated (incomplete header)");

  const uint32_t pixelOffset = U32(data, 10);
  const uint32_t infoSize = U32(data, 14);
  int64_t width, height;
  uint32_t depth, compression = 0;
  if (infoSize == 12) {
    width = U16(data, 18);
    height = U16(data, 20);
    depth = U16(data, 24);
  } else if (infoSize >= 40 && infoSize <= 124) {
    if (data.size() < 54) Refuse(path, "the file is truncated (incomplete header)");
    width = static_cast<int32_t>(U32(data, 18));
    height = static_cast<int32_t>(U32(data, 22));
    if (height < 0) height = -height;  // top-down rows
    depth = U16(data, 28);
    compression = U32(data, 30);
  } else {
    Refuse(path, "corrupt bitmap header");
  }
  if (width <= 0 || height <= 0) Refuse(path, "corrupt bitmap header (empty or negative size)");
  if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    Refuse(path, "the header claims " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels, more than a bitmap may have");
  if (width * height > maxPixels)
    Refuse(path, "the header claims " + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels, more than the " + std::to_string(maxPixels) + " allowed here");
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
    Refuse(path, "unsupported colour depth " + std::to_string(depth));

  // Only plain rows and bit fields (16 and 32 bits) are decoded. Every other
  // compression value is refused here: the decoder reads the field as a
  // signed number and would take values from 0x80000000 up for plain rows.
  if (compression != 0 && !(compression == 3 && (depth == 16 || depth == 32)))
    Refuse(path, "unsupported compression " + std::to_string(compression));

  // Every pixel row must be in the file before anything is allocated for it.
  const int64_t rowBytes = (width * depth + 31) / 32 * 4;
  const std::streamoff needed = static_cast<std::streamoff>(pixelOffset) + rowBytes * height;
  if (needed > fileSize) Refuse(path, "the file is truncated (pixel data incomplete)");

  data.resize(static_cast<size_t>(needed));
  in.seekg(0, std::ios::beg);
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  if (!in) Refuse(path, "the file cannot be read");

  int w = 0, h = 0, channels = 0;
  unsigned char* rgba = stbi_load_from_memory(data.data(), static_cast<int>(std::min<size_t>(data.size(), INT32_MAX)),
                                              &w, &h, &channels, 4);
  // The file's bytes are not needed any more: only the decoded picture and
  // nothing of its size besides is held from here on.
  std::vector<unsigned char>().swap(data);
  if (rgba == nullptr) Refuse(path, std::string("corrupt bitmap (") + stbi_failure_reason() + ")");
  // The decoder's buffer (stb allocates with malloc) becomes the pixels:
  // each RGBA quadruple is rewritten in place as the 0xFFRRGGBB it stands for.
  TPixels pixels(reinterpret_cast<uint32_t*>(rgba));
  if (w != width || h != height) Refuse(path, "corrupt bitmap header");
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* p = rgba + i * 4;
    const uint32_t pixel = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    std::memcpy(rgba + i * 4, &pixel, sizeof pixel);
  }

  // Only now, with everything decoded, does the bitmap change.
  pixels_ = std::move(pixels);
  strokes_.reset();
  host_ = nullptr;
  width_ = w;
  height_ = h;
  format_ = FormatOfDepth(depth);
}

void TBitmap::SaveToPngFile(const std::string& path) const {
  if (Empty()) throw EFileError("Cannot write '" + path + "': the bitmap is empty");
  std::vector<unsigned char> rgb(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 3);
  unsigned char* at = rgb.data();
  for (int32_t y = 0; y < height_; ++y) {
    const uint32_t* row = ScanLine(y);
    for (int32_t x = 0; x < width_; ++x, at += 3) {
      at[0] = static_cast<unsigned char>(row[x] >> 16);
      at[1] = static_cast<unsigned char>(row[x] >> 8);
      at[2] = static_cast<unsigned char>(row[x]);
    }
  }
  int length = 0;
  const std::unique_ptr<unsigned char, void (*)(void*)> png(
      stbi_write_png_to_mem(rgb.data(), width_ * 3, width_, height_, 3, &length),
      [](void* p) { STBIW_FREE(p); });
  if (!png) throw EFileError("Cannot write '" + path + "': PNG encoding failed");
  // Whole or not at all: a link is followed, a device written through, a
  // regular file replaced only once the picture is complete.
  TOutputFile out(path);
  out.Write(png.get(), static_cast<size_t>(length));
  out.Commit();
}

}  // namespace zelk
