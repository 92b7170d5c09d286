// Cost of drawing one mark glyph at a random position of a chart-sized
// bitmap: the inner loop of rendering a data list.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "base/marks.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"

namespace {

void BM_DrawMark(benchmark::State& state) {
  const int glyph = static_cast<int>(state.range(0));
  zelk::TBitmap bmp(1000, 700);
  zelk::TCanvas& c = bmp.Canvas();
  c.Pen().SetColor(zelk::clRed);
  std::mt19937 rng(42);
  std::vector<zelk::TPoint> points(4096);
  for (auto& p : points) p = {int32_t(rng() % 1000), int32_t(rng() % 700)};
  size_t i = 0;
  for (auto _ : state) {
    const zelk::TPoint& p = points[i++ & 4095];
    zelk::DrawMark(c, glyph, p.X, p.Y);
  }
  benchmark::DoNotOptimize(bmp.Bits());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawMark)->Arg(6)->Arg(9)->Arg(17)->Arg(0);

}  // namespace
