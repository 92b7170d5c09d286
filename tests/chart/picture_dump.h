// Pictures of a test for a person to look at.
//
// Set ZELK_PICTURE_DIR to a folder and the tests that call DumpPicture
// write their pictures there as PNG files; without it nothing is written,
// so the ordinary run stays free of files.
#pragma once

#include <cstdlib>
#include <string>

#include "platform/raster/bitmap.h"

namespace zelk {

inline void DumpPicture(const TBitmap& picture, const std::string& name) {
  const char* dir = std::getenv("ZELK_PICTURE_DIR");
  if (!dir || !*dir) return;
  picture.SaveToPngFile(std::string(dir) + "/" + name + ".png");
}

// A colour inverted in every channel, as an XOR figure in white draws it.
inline TColor Inverted(TColor c) { return static_cast<TColor>(~static_cast<uint32_t>(c) & 0xFFFFFF); }

}  // namespace zelk
