// Appending marks to a chart's data list. The visible capacity grows in
// AllocSize steps; the storage underneath must not make that quadratic.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "chart/ixgraph.h"

namespace {

void FillChart(int64_t count, int32_t allocSize) {
  zelk::TIxgraph chart;
  chart.SetAllocSize(allocSize);
  for (int64_t i = 0; i < count; ++i)
    chart.AddMark(static_cast<double>(i), static_cast<double>(i & 1023), 6);
  benchmark::DoNotOptimize(chart.DataItems().Data());
}

// Fresh memory for every list: includes the kernel's cost of handing out
// pages, which dominates on machines with expensive page faults.
void BM_AddMark(benchmark::State& state) {
  for (auto _ : state) FillChart(state.range(0), static_cast<int32_t>(state.range(1)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddMark)
    ->Args({10'000'000, 1000})
    ->Args({10'000'000, 1})
    ->Args({1'000'000, 1000})
    ->Unit(benchmark::kMillisecond);

// The same work with the C heap told to keep freed memory, so later
// iterations reuse pages already mapped: the cost of AddMark itself.
void BM_AddMark_WarmHeap(benchmark::State& state) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  FillChart(state.range(0), static_cast<int32_t>(state.range(1)));  // map the pages once
  for (auto _ : state) FillChart(state.range(0), static_cast<int32_t>(state.range(1)));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddMark_WarmHeap)
    ->Args({10'000'000, 1000})
    ->Args({1'000'000, 1000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
