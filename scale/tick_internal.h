// Pieces the tick generators share; not part of the scale's interface.
#pragma once

#include <algorithm>

#include "scale/ticks.h"

namespace zelk::ticks {

inline const TFormatSettings& LocaleOf(const TTickParams& p) {
  return p.Locale ? *p.Locale : FormatSettings();
}

// The linear sequence with the label decimals chosen by the caller; fills
// the summary (Source tsLinear) and calls Begin.
void LinearSequence(const TTickParams& p, TTickConsumer& out, TTickSummary& sum,
                    int32_t decimals);

// Decimals of the labels of a linear sequence on this scale: a logarithmic
// scale spanning less than a decade labels its linear ticks with the
// logarithmic rule, except that decade exponents (-3) make no sense there.
int32_t LinearSequenceDecimals(const TTickParams& p);

// Time and date loops divide by MinTicks; 0 (integer ticks, meaningful only
// for numbers) counts as 2, the smallest stored count.
inline int32_t CalendarMinTicks(const TTickParams& p) {
  return std::max(StoredMinTicks(p.MinTicks), 2);
}

}  // namespace zelk::ticks
