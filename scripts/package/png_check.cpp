// png_check FILE WIDTH HEIGHT [MIN_COLOURS]
// Exits 0 when FILE is a PNG picture of WIDTH x HEIGHT pixels with at least
// MIN_COLOURS (default 3) different colours, so something was drawn on it.
#include <cstdio>
#include <cstdlib>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT [MIN_COLOURS]\n");
    return 2;
  }
  const int wantW = std::atoi(argv[2]), wantH = std::atoi(argv[3]);
  const size_t minColours = argc > 4 ? static_cast<size_t>(std::atoi(argv[4])) : 3;
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(argv[1], &w, &h, &n, 3);
  if (!pixels) {
    std::fprintf(stderr, "png_check: %s is not a readable PNG: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  std::set<unsigned long> colours;
  for (long i = 0; i < static_cast<long>(w) * h; ++i)
    colours.insert((pixels[i * 3] << 16) | (pixels[i * 3 + 1] << 8) | pixels[i * 3 + 2]);
  stbi_image_free(pixels);
  if (w != wantW || h != wantH) {
    std::fprintf(stderr, "png_check: %s is %d x %d, not %d x %d\n", argv[1], w, h, wantW, wantH);
    return 1;
  }
  if (colours.size() < minColours) {
    std::fprintf(stderr, "png_check: %s has %zu colours: nothing drawn\n", argv[1], colours.size());
    return 1;
  }
  std::printf("png_check: %s: %d x %d, %zu colours\n", argv[1], w, h, colours.size());
  return 0;
}
