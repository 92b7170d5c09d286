// Text at large font sizes on a 400 x 300 bitmap (fonts and glyphs cached
// between iterations as in a running program):
//  - BM_TextExtentLarge: measuring the 95 printable ASCII characters at
//    a size in pixels (Font.Height = -size); a new size each iteration, so
//    every iteration meets glyphs it has not seen;
//  - BM_TextOutLarge: drawing them at the top-left corner, again a new size
//    each iteration (what a form of many large captions costs).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"

namespace {

std::string Printable() {
  std::string s;
  for (char c = 32; c < 127; ++c) s += c;
  return s;
}

void BM_TextExtentLarge(benchmark::State& state) {
  const std::string text = Printable();
  zelk::TBitmap paper(400, 300);
  int32_t size = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    paper.Canvas().Font().SetHeight(-(size++));
    benchmark::DoNotOptimize(paper.Canvas().TextExtent(text));
  }
}
BENCHMARK(BM_TextExtentLarge)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_TextOutLarge(benchmark::State& state) {
  const std::string text = Printable();
  zelk::TBitmap paper(400, 300);
  int32_t size = static_cast<int32_t>(state.range(0)) + 500;
  for (auto _ : state) {
    paper.Canvas().Font().SetHeight(-(size++));
    paper.Canvas().TextOut(0, 0, text);
    benchmark::DoNotOptimize(paper.ScanLine(0)[0]);
  }
}
BENCHMARK(BM_TextOutLarge)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
