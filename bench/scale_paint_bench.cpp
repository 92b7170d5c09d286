// Painting a stand-alone scale, measured against filling the bitmap it
// paints: a default horizontal scale with its labels should cost no more
// than three fills of its 400 x 400 pixels.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "scale/scale.h"

namespace {

constexpr int kSide = 400;

// Two ways of filling the bitmap: a rectangle outlined and filled in the
// background colour, and the canvas's plain fill (the faster of the two).
void RectangleOnce(zelk::TCanvas& c) {
  c.Pen().SetColor(zelk::clBtnFace);
  c.Brush().SetColor(zelk::clBtnFace);
  c.Rectangle(0, 0, kSide, kSide);
}

void FillOnce(zelk::TCanvas& c) {
  c.Brush().SetColor(zelk::clBtnFace);
  c.FillRect(zelk::TRect{0, 0, kSide, kSide});
}

void BM_FillScaleBitmapWithRectangle(benchmark::State& state) {
  zelk::TBitmap bmp(kSide, kSide);
  for (auto _ : state) {
    RectangleOnce(bmp.Canvas());
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(bmp.Bits());
}
BENCHMARK(BM_FillScaleBitmapWithRectangle);

void BM_FillScaleBitmap(benchmark::State& state) {
  zelk::TBitmap bmp(kSide, kSide);
  for (auto _ : state) {
    FillOnce(bmp.Canvas());
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(bmp.Bits());
}
BENCHMARK(BM_FillScaleBitmap);

// The whole paint onto the control's own surface: background, ticks,
// labels, base line and frame.
void BM_PaintDefaultHorizontalScale(benchmark::State& state) {
  zelk::TScale scale;
  scale.SetPaintSuspended(false);  // paints once here, warming the glyph cache
  for (auto _ : state) {
    scale.ForceRepaint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintDefaultHorizontalScale);

void BM_PaintDefaultVerticalScale(benchmark::State& state) {
  zelk::TScale scale;
  scale.SetScaleType(zelk::sctYL);
  scale.SetPaintSuspended(false);
  for (auto _ : state) {
    scale.ForceRepaint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintDefaultVerticalScale);

// Onto a foreign canvas: drawn into a bitmap of its own, then copied.
void BM_PaintDefaultHorizontalScaleOntoTarget(benchmark::State& state) {
  zelk::TBitmap target(kSide, kSide);
  zelk::TScale scale;
  scale.SetTargetCanvas(&target.Canvas(), 0, 0);
  scale.SetPaintSuspended(false);
  for (auto _ : state) {
    scale.ForceRepaint();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintDefaultHorizontalScaleOntoTarget);

// Only the drawing of ticks and labels, as a chart's scales use it.
void BM_DrawHorizScaleOnly(benchmark::State& state) {
  zelk::TScale scale;
  zelk::TBitmap bmp(kSide, kSide);
  for (auto _ : state) {
    scale.DrawHorizScale(bmp.Canvas(), kSide - 21);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawHorizScaleOnly);

// All three in one run, interleaved, reported as ratios of the paint to
// each way of filling.
void BM_PaintToFillRatio(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  zelk::TBitmap bmp(kSide, kSide);
  zelk::TScale scale;
  scale.SetPaintSuspended(false);
  Clock::duration fill{}, rectangle{}, paint{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    FillOnce(bmp.Canvas());
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    RectangleOnce(bmp.Canvas());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    scale.ForceRepaint();
    benchmark::ClobberMemory();
    const auto t3 = Clock::now();
    fill += t1 - t0;
    rectangle += t2 - t1;
    paint += t3 - t2;
  }
  auto ratio = [](Clock::duration a, Clock::duration b) {
    return static_cast<double>(a.count()) / static_cast<double>(b.count() ? b.count() : 1);
  };
  state.counters["paint/fill"] = ratio(paint, fill);
  state.counters["paint/rectangle"] = ratio(paint, rectangle);
}
BENCHMARK(BM_PaintToFillRatio);

}  // namespace
