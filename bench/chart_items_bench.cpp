// Appending marks to a chart's data list. The visible capacity grows in
// AllocSize steps; the storage underneath must not make that quadratic.
#include <benchmark/benchmark.h>

#include "chart/ixgraph.h"

namespace {

void BM_AddMark(benchmark::State& state) {
  const int64_t count = state.range(0);
  const int32_t allocSize = static_cast<int32_t>(state.range(1));
  for (auto _ : state) {
    zelk::TIxgraph chart;
    chart.SetAllocSize(allocSize);
    for (int64_t i = 0; i < count; ++i)
      chart.AddMark(static_cast<double>(i), static_cast<double>(i & 1023), 6);
    benchmark::DoNotOptimize(chart.DataItems().Data());
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AddMark)
    ->Args({10'000'000, 1000})
    ->Args({10'000'000, 1})
    ->Args({1'000'000, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
