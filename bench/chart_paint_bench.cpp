// One full Paint of a 1000 x 700 chart (default layout, both scales) with
// the data set the chart is compared on: x = i, y = sin(0.001 i) + 0.1 (u_i
// - 0.5), u_i = fmix32(i) / 2^32, layer 1 fitted to the data.
// "_Plain" runs the same with the canvas's fast paths off (the reference).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/ixgraph.h"

namespace {

uint32_t Fmix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return h;
}

double DataY(int64_t i) {
  const double u = Fmix32(static_cast<uint32_t>(i)) / 4294967296.0;
  return std::sin(0.001 * static_cast<double>(i)) + 0.1 * (u - 0.5);
}

// Paint is the control's paint handler; the benchmark calls it directly.
struct BenchChart : zelk::TIxgraph {
  BenchChart() {
    SetBounds(0, 0, 1000, 700);
    SetAllocSize(1000000);
    SetPaintSuppressed(false);
    SetAutoRedraw(false);
  }
  void PaintNow() { Paint(); }
  void Fit(int64_t n) {
    double lo = 1e300, hi = -1e300;
    for (int64_t i = 0; i < n; ++i) {
      lo = std::min(lo, DataY(i));
      hi = std::max(hi, DataY(i));
    }
    SetLayerRange(1, 0, lo, static_cast<zelk::Extended>(n - 1), hi, false, false);
  }
  void FastPaths(bool on) { ChartAreaBitmap().Canvas().SetFastPaths(on); }
};

// kEmptyCrossHairs: no items, crosshair 1 across the whole area (both
// lines) and crosshair 2 as a cross with its double box, both inside.
enum Data : int { kMarks = 0, kFourColourMarks = 1, kPolyline = 2, kEmpty = 3, kEmptyCrossHairs = 4 };

void Fill(BenchChart& c, int64_t n, int data) {
  if (data == kPolyline) {
    c.AddMoveTo(0, DataY(0));
    for (int64_t i = 1; i < n; ++i) c.AddLineTo(static_cast<double>(i), DataY(i));
  } else if (data != kEmpty) {
    const zelk::TColor colours[4] = {zelk::clRed, zelk::clBlue, zelk::clGreen, zelk::clBlack};
    for (int64_t i = 0; i < n; ++i) {
      if (data == kFourColourMarks) c.SetDataColor(colours[Fmix32(static_cast<uint32_t>(i) ^ 0x9e37u) & 3]);
      c.AddMark(static_cast<double>(i), DataY(i), 6);
    }
  }
  c.Fit(std::max<int64_t>(n, 2));
  if (data == kEmptyCrossHairs) {
    // Fit(2) spans x 0..1 and y between the first two data values.
    const double y0 = std::min(DataY(0), DataY(1)), y1 = std::max(DataY(0), DataY(1));
    zelk::TCrossHair& one = c.CrossHair(1);
    one.SetLayer(1);
    one.SetPosX(0.5);
    one.SetPosY(0.5 * (y0 + y1));
    one.SetMode(zelk::chBoth);
    zelk::TCrossHair& two = c.CrossHair(2);
    two.SetLayer(1);
    two.SetPosX(0.25);
    two.SetPosY(0.25 * y0 + 0.75 * y1);
    two.SetMode(zelk::chCrossBox);
  }
}

void RunPaint(benchmark::State& state, bool fast) {
  BenchChart chart;
  const int64_t n = state.range(0);
  Fill(chart, n, static_cast<int>(state.range(1)));
  chart.FastPaths(fast);
  chart.PaintNow();  // warm the bitmaps and the tick lists
  for (auto _ : state) {
    chart.PaintNow();
    benchmark::ClobberMemory();
  }
  state.counters["items"] = static_cast<double>(n);
}

void BM_ChartPaint(benchmark::State& state) { RunPaint(state, true); }
void BM_ChartPaint_Plain(benchmark::State& state) { RunPaint(state, false); }

BENCHMARK(BM_ChartPaint)
    ->Args({1'000'000, kMarks})
    ->Args({1'000'000, kFourColourMarks})
    ->Args({1'000'000, kPolyline})
    ->Args({10'000'000, kPolyline})
    ->Args({0, kEmpty})
    ->Args({0, kEmptyCrossHairs})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPaint_Plain)
    ->Args({1'000'000, kMarks})
    ->Args({1'000'000, kFourColourMarks})
    ->Args({1'000'000, kPolyline})
    ->Unit(benchmark::kMillisecond);

// PaintTo into a caller's bitmap of the control's size: the whole picture
// (chart area, both scales, margins) painted afresh and put on the
// caller's canvas, for an empty chart (the cost of the frame around data).
void BM_PaintTo(benchmark::State& state) {
  BenchChart chart;
  Fill(chart, 0, kEmpty);
  zelk::TBitmap target(chart.Width(), chart.Height());
  chart.PaintTo(target.Canvas());
  for (auto _ : state) {
    chart.PaintTo(target.Canvas());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintTo)->Unit(benchmark::kMillisecond);

}  // namespace
