#include <algorithm>
#include <cmath>

#include "scale/tick_internal.h"
#include "scale/tick_math.h"

namespace zelk {

using namespace ticks;

namespace {

// Far more decades than a double range holds; only a guard.
constexpr int kMaxDecades = 2000;

}  // namespace

TTickSummary LogarithmicTicks(const TTickParams& p, TTickConsumer& out) {
  TTickSummary sum;
  const Extended low = p.RangeLow;
  const Extended high = p.RangeHigh;
  // Decades need two positive ends; a logarithmic scale whose range was
  // later moved to zero or below is ticked linearly rather than not at all.
  if (!(low > 0 && high > 0) || !Finite(low) || !Finite(high)) {
    LinearSequence(p, out, sum, LinearSequenceDecimals(p));
    return sum;
  }
  const Extended dec = Log10(high / low);
  if (std::fabs(dec) < 1) {
    LinearSequence(p, out, sum, LinearSequenceDecimals(p));
    return sum;
  }
  sum.Source = tsLogarithmic;
  out.Begin(tsLogarithmic, dtrNone);

  const bool intermediates = StoredMinTicks(p.MinTicks) > std::fabs(dec) + 0.5L;
  const Extended lo = std::min(low, high);
  const Extended hi = std::max(low, high);
  const Extended d0 = Pow10(Floor(Log10(lo * kEndTolerance)));
  const int32_t decimals = EffectiveDecimalsLog(p.DecPlaces, p.RangeLow, p.RangeHigh);
  int32_t counter = 0;

  TTickMark m;
  auto offer = [&](int i, Extended mult) {
    const bool labelled = i == 1 || i == 2 || i == 5;
    // Vertical scales do not even visit short multiples they will not draw.
    if (!labelled && p.Vertical && !p.ShortTicks) return;
    const Extended pos = i * d0 * mult;
    if (!(pos / kEndTolerance > lo && kEndTolerance * pos < hi)) return;
    m.Pos = ToDouble(pos);
    m.Long = labelled;
    m.DrawLine = labelled || p.ShortTicks;
    m.Recorded = RecordsTick(labelled ? trLogLabelled : trLogShort, p.Vertical, p.ShortTicks);
    m.Multiple = static_cast<int8_t>(i);
    m.HasLabel = labelled && p.LabelType != ftNoFigs;
    m.LabelCounter = 0;
    m.Label.clear();
    if (m.HasLabel) {
      ++counter;
      m.LabelCounter = counter;
      m.Label = LogTickLabel(p, pos, i, decimals, counter);
    }
    out.Tick(m);
    ++sum.Count;
  };

  Extended mult = 1;
  for (int decade = 0;; ++decade) {
    if (decade >= kMaxDecades) {
      sum.Truncated = true;
      break;
    }
    offer(1, mult);
    if (intermediates)
      for (int i = 2; i <= 9; ++i) offer(i, mult);
    mult *= 10;
    if (!(hi >= kEndTolerance * d0 * mult)) break;
  }
  return sum;
}

}  // namespace zelk
