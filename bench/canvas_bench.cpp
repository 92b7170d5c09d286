// Raster canvas hot paths on a chart-sized bitmap: clearing it (compared
// with a memset of the same bytes, which is the memory-speed bound), lines
// at random positions, single pixels and a text label.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"

namespace {

constexpr int kW = 1000, kH = 700;

void BM_FillRect(benchmark::State& state) {
  zelk::TBitmap bmp(kW, kH);
  zelk::TCanvas& c = bmp.Canvas();
  uint8_t shade = 0;
  for (auto _ : state) {
    c.Brush().SetColor(zelk::RGB(shade, shade, 255));
    ++shade;
    c.FillRect(zelk::Rect(0, 0, kW, kH));
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(bmp.Bits());
  state.SetBytesProcessed(state.iterations() * int64_t{kW} * kH * 4);
}
BENCHMARK(BM_FillRect);

// The same bytes through memset: FillRect should come close to this.
void BM_MemsetSameBytes(benchmark::State& state) {
  std::vector<uint32_t> pixels(size_t{kW} * kH);
  uint8_t shade = 0;
  for (auto _ : state) {
    std::memset(pixels.data(), shade++, pixels.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(pixels.data());
  state.SetBytesProcessed(state.iterations() * int64_t{kW} * kH * 4);
}
BENCHMARK(BM_MemsetSameBytes);

std::vector<zelk::TPoint> RandomPoints(int n, int margin) {
  std::mt19937 rng(7);
  std::vector<zelk::TPoint> pts(static_cast<size_t>(n));
  for (auto& p : pts)
    p = {static_cast<int32_t>(rng() % (kW + 2 * margin)) - margin,
         static_cast<int32_t>(rng() % (kH + 2 * margin)) - margin};
  return pts;
}

// 1-pixel solid lines between random points; the argument is the margin
// outside the bitmap the points may fall in (clipping).
void BM_LineTo(benchmark::State& state) {
  zelk::TBitmap bmp(kW, kH);
  zelk::TCanvas& c = bmp.Canvas();
  const auto pts = RandomPoints(4096, static_cast<int>(state.range(0)));
  size_t i = 0;
  int64_t pixels = 0;
  for (auto _ : state) {
    const zelk::TPoint& a = pts[i++ & 4095];
    const zelk::TPoint& b = pts[i & 4095];
    c.MoveTo(a.X, a.Y);
    c.LineTo(b.X, b.Y);
    pixels += std::max(std::abs(b.X - a.X), std::abs(b.Y - a.Y));
  }
  benchmark::DoNotOptimize(bmp.Bits());
  state.SetItemsProcessed(state.iterations());
  state.counters["px/line"] = benchmark::Counter(static_cast<double>(pixels) / state.iterations());
}
BENCHMARK(BM_LineTo)->Arg(0)->Arg(2000);

// Runs one drawing operation per iteration at random points of a fresh
// chart-sized bitmap.
template <typename Draw>
void AtRandomPoints(benchmark::State& state, Draw draw) {
  zelk::TBitmap bmp(kW, kH);
  zelk::TCanvas& c = bmp.Canvas();
  const auto pts = RandomPoints(4096, 0);
  size_t i = 0;
  for (auto _ : state) draw(c, pts[i++ & 4095]);
  benchmark::DoNotOptimize(bmp.Bits());
  state.SetItemsProcessed(state.iterations());
}

// Short lines (10 pixels), the usual segment of a data polyline.
void BM_ShortLineTo(benchmark::State& state) {
  AtRandomPoints(state, [](zelk::TCanvas& c, zelk::TPoint a) {
    c.MoveTo(a.X, a.Y);
    c.LineTo(a.X + 10, a.Y + 3);
  });
}
BENCHMARK(BM_ShortLineTo);

void BM_SetPixels(benchmark::State& state) {
  AtRandomPoints(state, [](zelk::TCanvas& c, zelk::TPoint a) { c.SetPixels(a.X, a.Y, zelk::clRed); });
}
BENCHMARK(BM_SetPixels);

void BM_TextOut(benchmark::State& state) {
  AtRandomPoints(state, [](zelk::TCanvas& c, zelk::TPoint a) { c.TextOut(a.X, a.Y, "-12.5E3"); });
}
BENCHMARK(BM_TextOut);

}  // namespace
