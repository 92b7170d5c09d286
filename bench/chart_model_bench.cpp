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

// Which axes of layer 1 are logarithmic.
enum class TAxes { Linear, Log, LinearXLogY };
// How the points are stored: as the X and Y fields of records (the Point
// struct, 24 bytes) or as two plain arrays of doubles.
enum class TLayout { Records, Arrays };

// WorldToPixels over n random points of layer 1 of a 1600 x 1000 chart:
// the span transform of both axes, from the world values in memory to the
// pixels in memory, nothing cached. Points lie in 0.5..1000, which the
// axes cover (-3..1003 linear, 1..1e4 logarithmic; values below 1 on a
// log axis still take the logarithm).
void SpanTransform(benchmark::State& state, TAxes axes, TLayout layout) {
  TIxgraph c;
  c.SetBounds(0, 0, 1600, 1000);
  c.SetLayerRange(1, -3, -3, 1003, 1003, false, false);
  std::vector<TScaleProps*> logAxes;
  if (axes != TAxes::Linear) logAxes.push_back(&c.ScalePropsY(1));
  if (axes == TAxes::Log) logAxes.push_back(&c.ScalePropsX(1));
  for (TScaleProps* s : logAxes) {
    s->SetRangeHigh(1e4);
    s->SetRangeLow(1);
    s->SetLogarithmic(true);
  }
  const std::vector<Point> p = RandomPoints(static_cast<size_t>(state.range(0)), 0.5, 1000);
  std::vector<double> x(p.size()), y(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    x[i] = p[i].X;
    y[i] = p[i].Y;
  }
  const bool records = layout == TLayout::Records;
  const TStrided<const double> xs =
      records ? TStrided<const double>{&p[0].X, sizeof(Point)} : TStrided<const double>{x.data()};
  const TStrided<const double> ys =
      records ? TStrided<const double>{&p[0].Y, sizeof(Point)} : TStrided<const double>{y.data()};
  std::vector<int32_t> px(p.size()), py(p.size());
  for (auto _ : state) {
    c.WorldToPixels(1, xs, ys, p.size(), {px.data()}, {py.data()});
    benchmark::DoNotOptimize(px.data());
    benchmark::DoNotOptimize(py.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(p.size()));
}

// 1e6 points exceed the caches and measure memory; 1e4 measure the arithmetic.
void BM_WorldToPixelsLinear(benchmark::State& state) {
  SpanTransform(state, TAxes::Linear, TLayout::Records);
}
BENCHMARK(BM_WorldToPixelsLinear)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WorldToPixelsLinearArrays(benchmark::State& state) {
  SpanTransform(state, TAxes::Linear, TLayout::Arrays);
}
BENCHMARK(BM_WorldToPixelsLinearArrays)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Both axes logarithmic: two logarithms a point.
void BM_WorldToPixelsLog(benchmark::State& state) {
  SpanTransform(state, TAxes::Log, TLayout::Records);
}
BENCHMARK(BM_WorldToPixelsLog)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WorldToPixelsLogArrays(benchmark::State& state) {
  SpanTransform(state, TAxes::Log, TLayout::Arrays);
}
BENCHMARK(BM_WorldToPixelsLogArrays)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A linear x and a logarithmic y, the usual log chart.
void BM_WorldToPixelsLinearLog(benchmark::State& state) {
  SpanTransform(state, TAxes::LinearXLogY, TLayout::Records);
}
BENCHMARK(BM_WorldToPixelsLinearLog)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WorldToPixelsLinearLogArrays(benchmark::State& state) {
  SpanTransform(state, TAxes::LinearXLogY, TLayout::Arrays);
}
BENCHMARK(BM_WorldToPixelsLinearLogArrays)->Arg(1000000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
