// Data series against the display-list records, on the work users wait for
// (1000 x 700 chart, default layout with both scales, Release):
//  - adding points (a series from two arrays; AddMark calls);
//  - the first paint after the data changed: margins, scales and the data
//    pass, every point mapped again (a series keeps no positions between
//    paints, so each of its paints is a first one; its item is rewritten
//    each time all the same; the records get a point that repeats the last
//    one, after which their run cache must map every point again);
//  - a pan frame: the range moves, then a paint;
//  - a live signal: 1000 points appended to a series at its maximum count,
//    then a paint;
//  - fitting the axes to 10^7 points.
// Data: x = i, y = sin(0.001 i) + 0.1 (u_i - 0.5), u_i = fmix32(i) / 2^32
// (a sampled signal: x increasing), marks with glyph 6.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "chart/chart_internals.h"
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

struct Columns {
  std::vector<double> x, y;
  explicit Columns(int64_t n, int64_t from = 0) : x(static_cast<size_t>(n)), y(static_cast<size_t>(n)) {
    for (int64_t i = 0; i < n; ++i) {
      x[static_cast<size_t>(i)] = static_cast<double>(from + i);
      y[static_cast<size_t>(i)] = DataY(from + i);
    }
  }
};

struct BenchChart : zelk::TIxgraph {
  BenchChart() {
    SetBounds(0, 0, 1000, 700);
    SetAllocSize(1000000);
    SetPaintSuppressed(false);
    SetAutoRedraw(false);
  }
  void PaintNow() { Paint(); }
};

void Report(benchmark::State& state, int64_t n) {
  state.counters["points"] = static_cast<double>(n);
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Adding 10^6 points to a series: the copy of two arrays, the bounds, the
// block summaries and the order check.
void BM_SeriesAdd(benchmark::State& state) {
  const Columns d(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto chart = std::make_unique<zelk::TIxgraph>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(&chart->AddSeries(d.x, d.y, zelk::sdMarks, 6));
    state.PauseTiming();
    chart.reset();
    state.ResumeTiming();
  }
  Report(state, state.range(0));
}
BENCHMARK(BM_SeriesAdd)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The first paint after the data changed. range(1): 0 marks as a series,
// 1 a line as a series, 2 marks as AddMark records.
enum Shape : int { kSeriesMarks = 0, kSeriesLine = 1, kRecordMarks = 2 };

void BM_FirstPaint(benchmark::State& state) {
  const int64_t n = state.range(0);
  const int shape = static_cast<int>(state.range(1));
  BenchChart chart;
  zelk::TDataSeries* series = nullptr;
  {
    const Columns d(n);
    if (shape == kRecordMarks) {
      for (int64_t i = 0; i < n; ++i) chart.AddMark(d.x[static_cast<size_t>(i)], d.y[static_cast<size_t>(i)], 6);
    } else {
      series = &chart.AddSeries(d.x, d.y, shape == kSeriesMarks ? zelk::sdMarks : zelk::sdLine, 6);
    }
  }
  chart.FitToData(1, 0.02);
  chart.PaintNow();
  const double lastX = static_cast<double>(n - 1), lastY = DataY(n - 1);
  for (auto _ : state) {
    // A change of the data that leaves the picture as it is.
    if (series != nullptr) chart.SetSeriesStyle(*series, chart.SeriesStyle(*series));
    else chart.AddMark(lastX, lastY, 6);
    chart.PaintNow();
    benchmark::ClobberMemory();
  }
  state.counters["mapped"] = static_cast<double>(zelk::TChartInternals::Of(chart).SeriesPainter.LastStats().MappedPoints);
  state.counters["columns"] = static_cast<double>(zelk::TChartInternals::Of(chart).SeriesPainter.LastStats().Columns);
  Report(state, n);
}
BENCHMARK(BM_FirstPaint)
    ->Args({1'000'000, kSeriesMarks})
    ->Args({1'000'000, kRecordMarks})
    ->Args({1'000'000, kSeriesLine})
    ->Args({10'000'000, kSeriesLine})
    ->Unit(benchmark::kMillisecond);
// 10^8 points (1.6 GB of columns): run on its own.
BENCHMARK(BM_FirstPaint)->Name("BM_FirstPaint_Huge")->Args({100'000'000, kSeriesLine})->Unit(benchmark::kMillisecond);

// A pan frame: the x range moves by 1/700 of its span, then a paint.
// range(1): 0 series marks on a logarithmic y axis, 1 records (AddMark) on
// a logarithmic y axis, 2 a line series zoomed to range(2) per mille of
// its x span.
void BM_PanFrame(benchmark::State& state) {
  const int64_t n = state.range(0);
  const int kind = static_cast<int>(state.range(1));
  BenchChart chart;
  {
    Columns d(n);
    if (kind != 2)
      for (double& y : d.y) y += 1.5;  // positive: a logarithmic axis shows all
    if (kind == 1) {
      for (int64_t i = 0; i < n; ++i) chart.AddMark(d.x[static_cast<size_t>(i)], d.y[static_cast<size_t>(i)], 6);
    } else {
      chart.AddSeries(d.x, d.y, kind == 0 ? zelk::sdMarks : zelk::sdLine, 6);
    }
  }
  chart.FitToData(1, 0.02);
  if (kind != 2) chart.ScalePropsY(1).SetLogarithmic(true);
  double lo = chart.ScalePropsX(1).RangeLow(), hi = chart.ScalePropsX(1).RangeHigh();
  if (kind == 2) hi = lo + (hi - lo) * static_cast<double>(state.range(2)) / 1000;
  const double ylo = chart.ScalePropsY(1).RangeLow(), yhi = chart.ScalePropsY(1).RangeHigh();
  chart.SetLayerRange(1, lo, ylo, hi, yhi, false, false);
  chart.PaintNow();
  double step = (hi - lo) / 700;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 200 == 0) step = -step;  // back and forth over the data
    lo += step;
    hi += step;
    chart.SetLayerRange(1, lo, ylo, hi, yhi, false, false);
    chart.PaintNow();
    benchmark::ClobberMemory();
  }
  state.counters["mapped"] = static_cast<double>(zelk::TChartInternals::Of(chart).SeriesPainter.LastStats().MappedPoints);
  Report(state, n);
}
BENCHMARK(BM_PanFrame)->Args({1'000'000, 0, 0})->Args({1'000'000, 1, 0})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanFrame)->Name("BM_PanFrame_Huge")->Args({100'000'000, 2, 10})->Unit(benchmark::kMillisecond);

// A live signal at 1000 points a second: each frame appends 1000 points to
// a 10^6-point series holding its maximum count (the oldest drop), moves
// the x range along and paints.
void BM_LiveSignal(benchmark::State& state) {
  const int64_t n = state.range(0);
  BenchChart chart;
  zelk::TDataSeries* series;
  {
    const Columns d(n);
    series = &chart.AddSeries(d.x, d.y, zelk::sdLine);
  }
  series->SetMaxCount(static_cast<size_t>(n));
  chart.FitToData(1, 0.02);
  const double ylo = chart.ScalePropsY(1).RangeLow(), yhi = chart.ScalePropsY(1).RangeHigh();
  chart.PaintNow();
  int64_t next = n;
  for (auto _ : state) {
    state.PauseTiming();
    const Columns block(1000, next);
    state.ResumeTiming();
    series->Append(block.x, block.y);
    next += 1000;
    chart.SetLayerRange(1, static_cast<double>(next - n), ylo, static_cast<double>(next - 1), yhi, false, false);
    chart.PaintNow();
    benchmark::ClobberMemory();
  }
  Report(state, n);
}
BENCHMARK(BM_LiveSignal)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Fitting layer 1 to a series of 10^7 points: ranges set and the chart
// repainted would add a paint; the ranges alone are timed (painting is
// suppressed).
void BM_FitToData(benchmark::State& state) {
  zelk::TIxgraph chart;
  chart.SetBounds(0, 0, 1000, 700);
  {
    const Columns d(state.range(0));
    chart.AddSeries(d.x, d.y, zelk::sdLine);
  }
  for (auto _ : state) {
    chart.FitToData(1, 0.02);
    benchmark::ClobberMemory();
  }
  Report(state, state.range(0));
}
BENCHMARK(BM_FitToData)->Arg(10'000'000)->Unit(benchmark::kMicrosecond);

// The memory of a process that shows a series: points, summaries, bitmaps
// and one paint. The points arrive in blocks of 65536, as from a file or a
// device, into a series that reserved room for them. Run alone
// (--benchmark_filter=BM_SeriesMemory/...) so the peak is this benchmark's.
void BM_SeriesMemory(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    BenchChart chart;
    zelk::TDataSeries& series =
        chart.AddSeries(std::span<const double>{}, std::span<const double>{},
                        state.range(1) == 0 ? zelk::sdMarks : zelk::sdLine, 6);
    series.Reserve(static_cast<size_t>(n));
    for (int64_t from = 0; from < n; from += 65536) {
      const Columns block(std::min<int64_t>(65536, n - from), from);
      series.Append(block.x, block.y);
    }
    chart.FitToData(1, 0.02);
    chart.PaintNow();
  }
  Report(state, state.range(0));
}
BENCHMARK(BM_SeriesMemory)->Args({1'000'000, 0})->Args({10'000'000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
