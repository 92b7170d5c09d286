// The chart's mouse handling where it runs on every move: a move without a
// button (no repaint may happen) and the crosshair and label picks.
#include <benchmark/benchmark.h>

#include <array>

#include "chart/ixgraph.h"
#include "chart/mouse_modes.h"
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

}  // namespace
