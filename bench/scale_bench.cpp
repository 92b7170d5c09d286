// Ticks and labels of a scale, as every drawing of a scale computes them.
#include <benchmark/benchmark.h>

#include "platform/datetime.h"
#include "scale/ticks.h"

namespace zelk {
namespace {

// Consumes the sequence the way a drawing does: one pass, nothing stored.
class TSink final : public TTickConsumer {
 public:
  void Tick(const TTickMark& m) override {
    ++count;
    // Adding up the text lengths makes the result depend on both strings of every tick.
    bytes += m.Label.size() + m.DateLine.size();
  }
  size_t count = 0;
  size_t bytes = 0;
};

void RunTicks(benchmark::State& state, const TTickParams& p) {
  for (auto _ : state) {
    // A fresh sink per iteration, so the totals cover a single pass.
    TSink sink;
    GenerateTicks(p, sink);
    benchmark::DoNotOptimize(sink.bytes);
  }
}

void BM_LinearNumericScale(benchmark::State& state) {
  TTickParams p;
  // Neither end is a round number and the range crosses zero, so ticks fall inside the ends and
  // labels take both signs.
  p.RangeLow = -12.5;
  p.RangeHigh = 87.25;
  p.MinTicks = 10;
  RunTicks(state, p);
}
BENCHMARK(BM_LinearNumericScale);

void BM_DateTimeScaleOverAYear(benchmark::State& state) {
  TTickParams p;
  // 2024 is a leap year, so the range spans 366 days.
  p.RangeLow = EncodeDate(2024, 1, 1);
  p.RangeHigh = EncodeDate(2025, 1, 1);
  p.MinTicks = 3;
  p.LabelType = ftDateTime;
  RunTicks(state, p);
}
BENCHMARK(BM_DateTimeScaleOverAYear);

void BM_DateTimeScaleOverADayWithDateLines(benchmark::State& state) {
  TTickParams p;
  p.RangeLow = EncodeDate(2024, 3, 5);
  // Date values count in days, so adding 1 ends the range at the next midnight.
  p.RangeHigh = p.RangeLow + 1;
  p.MinTicks = 10;
  p.LabelType = ftDateTime;
  p.DateFormat.DateForTime = dtAllTicks;
  RunTicks(state, p);
}
BENCHMARK(BM_DateTimeScaleOverADayWithDateLines);

void BM_LogarithmicScale(benchmark::State& state) {
  TTickParams p;
  // Both ends are positive, as a logarithm requires; 0.01 to 1e5 covers seven decades.
  p.RangeLow = 0.01;
  p.RangeHigh = 1e5;
  p.MinTicks = 10;
  p.Logarithmic = true;
  RunTicks(state, p);
}
BENCHMARK(BM_LogarithmicScale);

}  // namespace
}  // namespace zelk
