// The chart model: transforms over many points, layout changes and
// construction, without a window.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "chart/ixgraph.h"

namespace zelk {
namespace {

struct Point {
  double X;
  double Y;
  int32_t Layer;
};

std::vector<Point> RandomPoints(size_t n, double lo, double hi) {
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> d(lo, hi);
  std::vector<Point> p(n);
  for (Point& q : p) q = {d(rng), d(rng), 1};
  return p;
}

void SpanTransform(benchmark::State& state, bool log) {
  TIxgraph c;
  c.SetBounds(0, 0, 1600, 1000);
  if (log) {
    for (TScaleProps* s : {static_cast<TScaleProps*>(&c.ScalePropsX(1)), static_cast<TScaleProps*>(&c.ScalePropsY(1))}) {
      s->SetRangeHigh(1e4);
      s->SetRangeLow(1);
      s->SetLogarithmic(true);
    }
  } else {
    c.SetLayerRange(1, -3, -3, 1003, 1003, false, false);
  }
  const std::vector<Point> p = RandomPoints(static_cast<size_t>(state.range(0)), 0.5, 1000);
  std::vector<int32_t> px(p.size()), py(p.size());
  for (auto _ : state) {
    c.WorldToPixels(1, {&p[0].X, sizeof(Point)}, {&p[0].Y, sizeof(Point)}, p.size(), {px.data()},
                    {py.data()});
    benchmark::DoNotOptimize(px.data());
    benchmark::DoNotOptimize(py.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.size()));
}

// 1e6 points of a linear layer through the span form.
void BM_WorldToPixelsLinear(benchmark::State& state) { SpanTransform(state, false); }
// 1e6 points exceed the caches and measure memory; 1e4 measure the arithmetic.
BENCHMARK(BM_WorldToPixelsLinear)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WorldToPixelsLog(benchmark::State& state) { SpanTransform(state, true); }
BENCHMARK(BM_WorldToPixelsLog)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Series kept as two plain arrays.
void BM_WorldToPixelsLinearArrays(benchmark::State& state) {
  TIxgraph c;
  c.SetBounds(0, 0, 1600, 1000);
  c.SetLayerRange(1, -3, -3, 1003, 1003, false, false);
  const std::vector<Point> p = RandomPoints(static_cast<size_t>(state.range(0)), 0.5, 1000);
  std::vector<double> x(p.size()), y(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    x[i] = p[i].X;
    y[i] = p[i].Y;
  }
  std::vector<int32_t> px(p.size()), py(p.size());
  for (auto _ : state) {
    c.WorldToPixels(1, {x.data()}, {y.data()}, p.size(), {px.data()}, {py.data()});
    benchmark::DoNotOptimize(px.data());
    benchmark::DoNotOptimize(py.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.size()));
}
BENCHMARK(BM_WorldToPixelsLinearArrays)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same points one call each.
void BM_WorldToPixelPerPoint(benchmark::State& state) {
  TIxgraph c;
  c.SetBounds(0, 0, 1600, 1000);
  c.SetLayerRange(1, -3, -3, 1003, 1003, false, false);
  const std::vector<Point> p = RandomPoints(static_cast<size_t>(state.range(0)), 0.5, 1000);
  std::vector<int32_t> px(p.size()), py(p.size());
  for (auto _ : state) {
    for (size_t i = 0; i < p.size(); ++i) c.WorldToPixel(1, p[i].X, p[i].Y, px[i], py[i]);
    benchmark::DoNotOptimize(px.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.size()));
}
BENCHMARK(BM_WorldToPixelPerPoint)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void Resize(benchmark::State& state, bool isometric) {
  TIxgraph c;
  c.SetIsometric(isometric);
  int32_t w = 600;
  for (auto _ : state) {
    w = w == 600 ? 640 : 600;
    c.SetBounds(0, 0, w, 400);
  }
}

void BM_SetBounds(benchmark::State& state) { Resize(state, false); }
BENCHMARK(BM_SetBounds)->Unit(benchmark::kMicrosecond);

void BM_SetBoundsIsometric(benchmark::State& state) { Resize(state, true); }
BENCHMARK(BM_SetBoundsIsometric)->Unit(benchmark::kMicrosecond);

// The demo's chart: 720 x 489, its margins and axes, 140 marks; the scroll
// bar moves the bottom margin.
void BM_MarginBottomDemo(benchmark::State& state) {
  TIxgraph c;
  c.SetBounds(0, 0, 720, 489);
  c.SetMarginRight(16);
  c.SetMarginBottom(120);
  c.ScalePropsX(1).SetRangeHigh(75);
  c.ScalePropsY(1).SetRangeLow(-1.2);
  c.ScalePropsY(1).SetRangeHigh(1.2);
  for (int i = 1; i <= 70; ++i) c.AddMark(i, std::sin(0.1 * i), 6);
  for (int i = 1; i <= 70; ++i) c.AddMark(i, std::cos(0.21 * i), 9);
  int32_t mb = 120;
  for (auto _ : state) {
    mb = mb == 120 ? 121 : 120;
    c.SetMarginBottom(mb);
  }
}
BENCHMARK(BM_MarginBottomDemo)->Unit(benchmark::kMicrosecond);

void BM_StandardLayout(benchmark::State& state) {
  TIxgraph c;
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    c.SetStandardLayout(odd ? ixl_X2Both_Y2Both : ixl_X1Bottom_Y3Left);
  }
}
BENCHMARK(BM_StandardLayout)->Unit(benchmark::kMicrosecond);

void BM_Construction(benchmark::State& state) {
  for (auto _ : state) {
    TIxgraph c;
    benchmark::DoNotOptimize(&c);
  }
}
BENCHMARK(BM_Construction)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelk
