/*
 * Builds the stb_image decoder privately into this source, with PNG support alone, and turns a
 * decoded file into a row by row TColor image.
 */
#include "tests/platform/raster/png_test_util.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace zelk::testing_png {

TPngImage ReadPngFile(const std::string& path) {
  TPngImage image;
  int w = 0, h = 0, n = 0;
  // The final 3 makes stb_image deliver three bytes per pixel whatever the file holds, which the 3
  // * i indexing below relies on; n receives the file's own channel count.
  unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &n, 3);
  if (rgb == nullptr) return image;
  image.Width = w;
  image.Height = h;
  image.Pixels.resize(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < image.Pixels.size(); ++i)
    image.Pixels[i] = RGB(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
  stbi_image_free(rgb);
  return image;
}

}  // namespace zelk::testing_png
