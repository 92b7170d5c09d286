// Appending marks to a chart's data list. The visible capacity grows in
// AllocSize steps; the storage underneath must not make that quadratic.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>

#include "chart/ixgraph.h"
#include "platform/huge_pages.h"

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


// The floor under BM_AddMark: the same memory had the same way (a block
// mapped in huge pages, grown in place) and every record's bytes written
// once, with nothing else an item needs. What this takes, the kernel's
// clearing of fresh pages and the writing of 104 bytes an item, no append
// path can go below on this machine.
void BM_AddMark_MemoryFloor(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    bool zeroed = false;
    size_t bytes = 0;
    void* block = nullptr;
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
      if ((used + 1) * sizeof(zelk::TixChartItem) > bytes) {
        const size_t grown = std::max<size_t>(bytes * 2, size_t{1} << 21);
        block = zelk::TBigBlock::Resize(block, bytes, grown, zeroed);
        if (block == nullptr) state.SkipWithError("out of memory");
        bytes = grown;
      }
      zelk::TixChartItem item{};
      item.PosX = static_cast<double>(i);
      item.PosY = static_cast<double>(i & 1023);
      item.MarkNum = 6;
      std::memcpy(static_cast<char*>(block) + used * sizeof item, &item, sizeof item);
      ++used;
    }
    benchmark::DoNotOptimize(block);
    zelk::TBigBlock::Free(block, bytes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddMark_MemoryFloor)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
}  // namespace
