#include <cmath>

#include "scale/tick_internal.h"
#include "scale/tick_math.h"
#include "scale/tick_spacing.h"

namespace zelk {

namespace ticks {

namespace {

// True when position k is the very value of position k - 1: a step below
// the resolution of a far-away range (a tick per integer at 1e308) would
// otherwise visit the same position until the loop cap. Extended positions
// still advance where their doubles merge in runs (steps of 5000 at 1e20);
// those ticks are kept.
bool StandsStill(Extended pos, int k, Extended& previous) {
  const bool still = k > 0 && pos == previous;
  previous = pos;
  return still;
}

}  // namespace

int32_t LinearSequenceDecimals(const TTickParams& p) {
  if (p.Logarithmic && p.RangeLow > 0 && p.RangeHigh > 0 && p.DecPlaces != -3)
    return EffectiveDecimalsLog(p.DecPlaces, p.RangeLow, p.RangeHigh);
  return EffectiveDecimalsLinear(p.DecPlaces, p.RangeLow, p.RangeHigh);
}

void LinearSequence(const TTickParams& p, TTickConsumer& out, TTickSummary& sum,
                    int32_t decimals) {
  sum.Source = tsLinear;
  out.Begin(tsLinear, dtrNone);
  const Extended low = p.RangeLow;
  const Extended high = p.RangeHigh;
  const TTickSpacing sp = CalcTickSpacing(p.MinTicks, low, high);
  const Extended first = sp.FirstTick;
  const Extended dist = sp.Distance;
  if (dist == 0 || !Finite(dist) || !Finite(first)) return;
  const Extended d = high > low ? 1 : -1;
  const Extended shortDist = dist / sp.SubTicks;

  TTickMark m;
  if (p.ShortTicks) {
    // Starts one major distance early so that the short ticks before the
    // first major tick are drawn; runs to a thousandth of a step past the end.
    // The first tick may land a few units in the last place outside the
    // range (a reversed range starts at 100 + 1e-15); it gets the tolerance
    // the range end gets.
    const Extended start = first - dist;
    const Extended slack = 0.001L * std::fabs(shortDist);
    m.Recorded = RecordsTick(trShortPass, p.Vertical, p.ShortTicks);
    Extended previous = 0;
    for (int k = 0;; ++k) {
      if (k >= kMaxTicksPerPass || StandsStill(start + k * shortDist, k, previous)) {
        sum.Truncated = true;
        break;
      }
      const Extended pos = start + k * shortDist;
      if (d * (low - pos) <= slack) {
        m.Pos = ToDouble(pos);
        out.Tick(m);
        ++sum.Count;
      }
      if (!(d * 0.001L * shortDist >= d * (start + (k + 1) * shortDist - high))) break;
    }
  }

  m = TTickMark{};
  m.Long = true;
  m.Recorded = RecordsTick(trMajorPass, p.Vertical, p.ShortTicks);
  m.HasLabel = p.LabelType != ftNoFigs;
  Extended previous = 0;
  for (int k = 0;; ++k) {
    if (k >= kMaxTicksPerPass || StandsStill(first + k * dist, k, previous)) {
      sum.Truncated = true;
      break;
    }
    const Extended pos = first + k * dist;
    m.Pos = ToDouble(pos);
    m.LabelCounter = k + 1;
    if (m.HasLabel) m.Label = LinearMajorLabel(p, pos, decimals, k + 1);
    out.Tick(m);
    ++sum.Count;
    if (!(d * 0.001L * dist >= d * (first + (k + 1) * dist - high))) break;
  }
}

}  // namespace ticks

TTickSummary LinearTicks(const TTickParams& p, TTickConsumer& out) {
  TTickSummary sum;
  ticks::LinearSequence(p, out, sum, ticks::LinearSequenceDecimals(p));
  return sum;
}

}  // namespace zelk
