// Reads PNG files back in tests, with a decoder independent of the writer's.
#pragma once

#include <string>
#include <vector>

#include "platform/color.h"

namespace zelk::testing_png {

struct TPngImage {
  int Width = 0;
  int Height = 0;
  std::vector<TColor> Pixels;  // row by row
  bool Loaded() const { return Width > 0 && Height > 0; }
  TColor At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// An image with no pixels when the file cannot be decoded.
TPngImage ReadPngFile(const std::string& path);

}  // namespace zelk::testing_png
