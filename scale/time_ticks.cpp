#include <algorithm>
#include <cmath>

#include "scale/tick_internal.h"
#include "scale/tick_math.h"

namespace zelk {

using namespace ticks;

namespace {

struct TTimeStep {
  Extended Seconds;
  int ShortIntervals;
};

// Index 0 stands for "below a millisecond"; index 28 (a day) for "too wide".
constexpr TTimeStep kTimeSteps[29] = {
    {0, 1},        {0.001L, 5}, {0.002L, 4}, {0.005L, 5}, {0.01L, 5},  {0.02L, 4},
    {0.05L, 5},    {0.1L, 5},   {0.2L, 4},   {0.5L, 5},   {1, 5},      {2, 4},
    {5, 5},        {10, 5},     {20, 4},     {30, 6},     {60, 6},     {120, 6},
    {180, 6},      {300, 5},    {600, 5},    {1200, 6},   {1800, 6},   {3600, 6},
    {7200, 4},     {14400, 4},  {21600, 6},  {43200, 6},  {86400, 6}};

// Steps up to half a second are labelled with milliseconds.
constexpr int kLastMilliSecondIndex = 9;

}  // namespace

bool TimeOfDayTicks(const TTickParams& p, TTickConsumer& out, TTickSummary& sum) {
  const Extended low = p.RangeLow;
  const Extended high = p.RangeHigh;
  if (!Finite(low) || !Finite(high) || low == high) return false;
  const Extended perInterval = std::fabs(high - low) / CalendarMinTicks(p);
  int index = 28;
  while (index > 0 && perInterval < kTimeSteps[index].Seconds) --index;
  if (index == 28 || index == 0) return false;
  // A step below the resolution of the range's position (a millisecond grid
  // at 1e17 s) would give the same position over and over.
  const Extended far = std::max(std::fabs(low), std::fabs(high));
  const Extended shortStep = kTimeSteps[index].Seconds / kTimeSteps[index].ShortIntervals;
  if (!(ToDouble(far + shortStep) > ToDouble(far))) return false;

  sum.Source = tsTimeOfDay;
  out.Begin(tsTimeOfDay, dtrNone);
  const Extended e = high > low ? 1 : -1;
  const int shorts = kTimeSteps[index].ShortIntervals;
  const Extended major = e * kTimeSteps[index].Seconds;
  const Extended step = major / shorts;
  // The first grid point can lie up to a whole major step before the start
  // (descending ranges, negative starts); one extra major step of positions
  // keeps the tick at the far end from being cut off.
  const int64_t candidates = Trunc64((high - low) / step) + 5 + shorts;
  const int count = static_cast<int>(std::min<int64_t>(candidates, kMaxTicksPerPass));
  // std::floor: the grid index of a far-away range does not fit 32 bits.
  const Extended first = std::floor(low / major / kEndTolerance) * major;

  // Accept positions a relative 1e-9 beyond either end, whichever way the
  // scale runs.
  Extended wlo = std::min(low, high);
  Extended whi = std::max(low, high);
  wlo = wlo >= 0 ? wlo * kEndTolerance : wlo / kEndTolerance;
  whi = whi > 0 ? whi / kEndTolerance : whi * kEndTolerance;
  auto inside = [&](Extended pos) { return pos >= wlo && pos <= whi; };
  // Capped before the far end: the passes below show only part of the range.
  sum.Truncated = candidates > count && inside(first + (count + 1) * step);

  TTickMark m;
  if (p.ShortTicks) {
    m.Recorded = RecordsTick(trShortPass, p.Vertical, p.ShortTicks);
    for (int k = 0; k <= count; ++k) {
      const Extended pos = first + k * step;
      if (!inside(pos)) continue;
      m.Pos = ToDouble(pos);
      out.Tick(m);
      ++sum.Count;
    }
  }
  const bool withMs = index <= kLastMilliSecondIndex;
  m = TTickMark{};
  m.Long = true;
  m.HasLabel = true;
  m.Recorded = RecordsTick(trMajorPass, p.Vertical, p.ShortTicks);
  for (int k = 0; k <= count; ++k) {
    const Extended pos = first + k * step;
    const Extended q = pos / major;
    const Extended r = q >= 0 ? q + 0.5L : q - 0.5L;
    if (!(std::fabs(q - Int(r)) < 0.01L) || !inside(pos)) continue;
    m.Pos = ToDouble(pos);
    m.Label = TimeOfDayLabel(pos, withMs);
    out.Tick(m);
    ++sum.Count;
  }
  return true;
}

}  // namespace zelk
