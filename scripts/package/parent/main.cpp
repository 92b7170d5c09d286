// Uses zelk through add_subdirectory with the include paths a consumer
// writes: a scale made in code, painted to a PNG file.
#include <cstdio>

#include <zelk/scale/scale.h>

int main(int argc, char** argv) {
  zelk::TScale scale;
  scale.SetBounds(0, 0, 400, 60);
  scale.SetRange(0, 250);
  scale.SaveToPng(argc > 1 ? argv[1] : "scale.png");
  return 0;
}
