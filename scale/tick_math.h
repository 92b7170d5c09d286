// Small numeric helpers of the tick code: tolerances, loop caps and a
// conversion to double that cannot overflow. Rounding that keeps the
// extended type (RoundX) is in the shared numeric header: the 32-bit Round
// and Floor saturate, which is wrong for day counts in milliseconds or for
// tick indices of far-away ranges.
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/numeric.h"

namespace zelk::ticks {

// Relative tolerance with which tick loops accept positions at range ends.
inline constexpr Extended kEndTolerance = 0.999999999L;

// No drawing visits more positions than this in one pass; only degenerate
// settings (integer ticks over a huge range) come near it. It is about the
// widest page (A4 at 1200 dpi, 9921 pixels): more ticks than pixels only
// draw on top of each other, and every labelled tick costs a text; a
// hundred thousand per pass took a second for one small scale.
inline constexpr int kMaxTicksPerPass = 10000;

}  // namespace zelk::ticks
