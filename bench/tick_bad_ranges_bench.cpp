// Tick sequences over the worst ranges: a tick per integer far beyond the
// resolution of the range, and MinTicks/DecPlaces far outside what a scale
// stores. Each sequence must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>

#include "scale/ticks.h"

namespace zelk {
namespace {

class TCountingSink final : public TTickConsumer {
 public:
  void Tick(const TTickMark& m) override {
    ++count;
    recorded += m.Recorded ? 1 : 0;
  }
  int64_t count = 0;
  int64_t recorded = 0;
};

struct TBadRange {
  double Low, High;
  int32_t MinTicks, DecPlaces;
};

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr TBadRange kBadRanges[] = {
    {-1e308, 1e-15, 0, -2},       // 0: a tick per integer at 1e308, automatic decimals
    {-1e308, 1e-15, 0, 12},       // 1: ... labelled with twelve decimals
    {1e300, 1e300 * (1 + 1e-15), 0, 400},  // 2: four hundred decimals asked for
    {-1e308, 1e308, kIntMax, 12},  // 3: two billion intervals over the whole double range
    {1e20, 1e20 + 1e6, kIntMax, kIntMax},  // 4: steps below the resolution at 1e20
};

void BM_TicksOnBadRange(benchmark::State& state) {
  const TBadRange& r = kBadRanges[state.range(0)];
  TTickParams p;
  p.RangeLow = r.Low;
  p.RangeHigh = r.High;
  p.MinTicks = r.MinTicks;
  p.DecPlaces = r.DecPlaces;
  p.Vertical = state.range(1) != 0;
  TCountingSink last;
  for (auto _ : state) {
    TCountingSink sink;
    GenerateTicks(p, sink);
    benchmark::DoNotOptimize(sink.count);
    last = sink;
  }
  state.counters["ticks"] = static_cast<double>(last.count);
  state.counters["recorded"] = static_cast<double>(last.recorded);
}
BENCHMARK(BM_TicksOnBadRange)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zelk
