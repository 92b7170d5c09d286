// A chart drawn without any window and written to a PNG file.
//
//   headless_chart [FILE.png]      (default: chart.png)
#include <cmath>
#include <cstdio>
#include <exception>

#include <zelk/chart/ixgraph.h>

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "chart.png";
  try {
    zelk::TIxgraph chart;
    chart.SetBounds(0, 0, 640, 400);
    chart.SetDataColor(zelk::clRed);
    for (int i = 0; i < 60; ++i) chart.AddMark(i * 100.0 / 60, 50 + 40 * std::sin(i / 6.0), 6);
    chart.SaveToPng(path);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "headless_chart: %s\n", e.what());
    return 1;
  }
  std::printf("%s\n", path);
  return 0;
}
