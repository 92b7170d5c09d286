// The chart's mouse handling where it runs on every move: a move without a
// button (no repaint may happen), the crosshair and label picks, and whole
// frames on a 1000 x 700 chart with 1e6 glyph-6 marks: a pan step, a wheel
// step, a crosshair drag step and a label drag step, each from the headless
// move (or wheel) to the presented repaint.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <cmath>
#include <cstdint>

#include "chart/ixgraph.h"
#include "chart/mouse/mouse_modes.h"
#include "platform/model/forms.h"
#include "platform/model/headless_host.h"

namespace {

void BM_MoveWithoutButton(benchmark::State& state) {
  zelk::THeadlessHost host;
  zelk::SetHost(&host);
  {
    zelk::TForm form;
    form.SetBounds(0, 0, 1000, 700);
    auto* chart = form.CreateComponent<zelk::TIxgraph>();
    chart->SetParent(&form);
    chart->SetBounds(0, 0, 1000, 700);
    chart->SetMouseAction(zelk::maPan);
    form.Show();
    host.ProcessPaints();
    const int presents = host.PresentCount(*chart);
    int x = 100;
    for (auto _ : state) {
      host.SendMove(*chart, x, 300);
      x = x == 800 ? 100 : x + 1;
    }
    if (host.PresentCount(*chart) != presents) state.SkipWithError("a move without a button drew");
  }
  zelk::SetHost(nullptr);
}
BENCHMARK(BM_MoveWithoutButton);

void BM_PickCrossHair(benchmark::State& state) {
  const std::array<zelk::TCrossHairSpot, 4> spots = {
      zelk::TCrossHairSpot{zelk::chVert, 100, 0}, {zelk::chHoriz, 0, 200}, {zelk::chBoth, 400, 300},
      {zelk::chBox, 700, 500}};
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelk::PickCrossHair(spots, x, 250));
    x = (x + 7) & 1023;
  }
}
BENCHMARK(BM_PickCrossHair);

void BM_PickLabel(benchmark::State& state) {
  std::array<zelk::TLabelSpot, 50> spots{};
  for (int i = 0; i < 50; ++i) spots[static_cast<size_t>(i)] = {i % 3 != 0, i * 19 % 1000, i * 37 % 700};
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelk::PickLabel(spots, x, 250));
    x = (x + 7) & 1023;
  }
}
BENCHMARK(BM_PickLabel);

// The peers' data set: x = i, y = sin(0.001 i) + 0.1 (u_i - 0.5).
double DataY(int64_t i) {
  uint32_t h = static_cast<uint32_t>(i);
  h ^= h >> 16;
  h *= 0x85ebca6bu;
  h ^= h >> 13;
  h *= 0xc2b2ae35u;
  h ^= h >> 16;
  return std::sin(0.001 * static_cast<double>(i)) + 0.1 * (h / 4294967296.0 - 0.5);
}

// A shown 1000 x 700 chart with 1e6 marks, layer 1 fitted, painted once.
// With LogY the y axis is logarithmic and the marks lie at 10^y.
struct FrameChart {
  zelk::THeadlessHost host;
  std::unique_ptr<zelk::TForm> form;
  zelk::TIxgraph* chart = nullptr;
  explicit FrameChart(bool LogY = false) {
    zelk::SetHost(&host);
    form = std::make_unique<zelk::TForm>();
    form->SetBounds(0, 0, 1000, 700);
    chart = form->CreateComponent<zelk::TIxgraph>();
    chart->SetParent(form.get());
    chart->SetBounds(0, 0, 1000, 700);
    chart->SetAllocSize(1000000);
    double lo = 1e300, hi = -1e300;
    for (int64_t i = 0; i < 1000000; ++i) {
      const double y = LogY ? std::pow(10.0, DataY(i)) : DataY(i);
      lo = std::min(lo, y);
      hi = std::max(hi, y);
      chart->AddMark(static_cast<double>(i), y, 6);
    }
    chart->SetLayerRange(1, 0, lo, 999999, hi, false, false);
    chart->ScalePropsY(1).SetLogarithmic(LogY);
    form->Show();
    host.ProcessPaints();
  }
  ~FrameChart() {
    form.reset();
    zelk::SetHost(nullptr);
  }
  int Presents() const { return host.PresentCount(*chart); }
};

// Runs `step` (one user action) and the paints it asked for per iteration;
// reports how many pictures each frame presented.
template <class Step>
void RunFrames(benchmark::State& state, FrameChart& f, Step step) {
  const int before = f.Presents();
  int64_t frames = 0;
  for (auto _ : state) {
    step(frames);
    f.host.ProcessPaints();
    ++frames;
  }
  state.counters["presents_per_frame"] =
      frames > 0 ? static_cast<double>(f.Presents() - before) / static_cast<double>(frames) : 0;
}

// Pan steps of 7 and 3 pixels there and back, the button held.
void PanFrames(benchmark::State& state, bool logY) {
  FrameChart f(logY);
  f.chart->SetMouseAction(zelk::maPan);
  f.host.SendPress(*f.chart, 500, 350);
  RunFrames(state, f, [&](int64_t k) {
    f.host.SendMove(*f.chart, 500 + ((k & 1) ? 7 : -7), 350 + ((k & 1) ? 3 : -3));
  });
  f.host.SendRelease(*f.chart, 500, 350);
}

void BM_PanFrame(benchmark::State& state) { PanFrames(state, false); }
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond);

// The same pan over a logarithmic y axis: every frame maps the 1e6 marks
// through a logarithm again.
void BM_PanFrameLogY(benchmark::State& state) { PanFrames(state, true); }
BENCHMARK(BM_PanFrameLogY)->Unit(benchmark::kMillisecond);

void BM_WheelFrame(benchmark::State& state) {
  FrameChart f;
  f.chart->SetWheelZoom(true);
  RunFrames(state, f, [&](int64_t k) { f.host.SendWheel(*f.chart, 500, 350, (k & 1) ? -120 : 120); });
}
BENCHMARK(BM_WheelFrame)->Unit(benchmark::kMillisecond);

void BM_CrossHairDragFrame(benchmark::State& state) {
  FrameChart f;
  f.chart->SetMouseAction(zelk::maDragCrossH);
  f.chart->CrossHair(1).SetMode(zelk::chVert);
  f.chart->CrossHair(1).SetPosX(500000);
  f.chart->CrossHair(2).SetMode(zelk::chHoriz);
  f.chart->CrossHair(2).SetPosY(0);
  f.host.ProcessPaints();
  int32_t px = 0, py = 0;
  f.chart->WorldToPixel(1, 500000, 0, px, py);
  f.host.SendPress(*f.chart, px, 300);
  RunFrames(state, f, [&](int64_t k) { f.host.SendMove(*f.chart, px + ((k & 1) ? 5 : -5), 300); });
  f.host.SendRelease(*f.chart, px, 300);
}
BENCHMARK(BM_CrossHairDragFrame)->Unit(benchmark::kMillisecond);

void BM_LabelDragFrame(benchmark::State& state) {
  FrameChart f;
  f.chart->SetMouseAction(zelk::maDragLabel);
  zelk::TTextLabel& l = f.chart->TextLabel(1);
  l.SetMode(zelk::tlBox);
  l.SetVisible(true);
  l.SetPosX(400);
  l.SetPosY(300);
  f.host.ProcessPaints();
  f.host.SendPress(*f.chart, 405, 305);
  RunFrames(state, f, [&](int64_t k) { f.host.SendMove(*f.chart, 405 + ((k & 1) ? 6 : -6), 305); });
  f.host.SendRelease(*f.chart, 405, 305);
}
BENCHMARK(BM_LabelDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
