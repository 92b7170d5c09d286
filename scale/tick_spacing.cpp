#include "scale/tick_spacing.h"

#include <cmath>

#include "scale/tick_math.h"
#include "scale/tick_params.h"

namespace zelk {

namespace {

constexpr Extended kLog2 = 0.3010299956639812L;
constexpr Extended kLog5 = 0.6989700043360189L;
constexpr Extended kSnap = 1e-10L;

// Moves the first tick forward by whole distances until it lies no more than
// a thousandth of a distance before Low in the running direction s. The
// start is at most two distances early, so the loop is short; the bound only
// protects against distances lost in the rounding of a huge Low.
Extended AdvanceFirstTick(Extended first, Extended distance, Extended low, Extended s) {
  for (int i = 0; i < 64 && s * (low - first) > 0.001L * std::fabs(distance); ++i)
    first += distance;
  return first;
}

}  // namespace

TTickSpacing CalcTickSpacing(int32_t Count, Extended Low, Extended High) {
  TTickSpacing r;
  r.FirstTick = Low;
  if (Low == High || !Finite(Low) || !Finite(High)) return r;
  // A count no scale could store reads as the one it would store: one
  // interval over the whole double range would be a distance beyond the
  // largest double.
  Count = StoredMinTicks(Count);
  const Extended s = Low < High ? 1 : -1;

  if (Count == 0) {
    // A tick at every integer. The step follows the running direction: with
    // a fixed +1 a descending range would walk away from its end for ever.
    r.Distance = s;
    r.FirstTick = AdvanceFirstTick(Int(Low) - s, r.Distance, Low, s);
    r.SubTicks = std::fabs(High - Low) <= 10 ? 5 : 1;
    return r;
  }

  Extended g = Log10(std::fabs(High - Low) / Count);
  Extended h = g - Int(g);
  if (std::fabs(h) < kSnap || std::fabs(h) > 1 - kSnap) {
    h = 0;
    g = RoundX(g);
  }
  if (g < 0 && h != 0) g -= 1;
  if (h < 0) h += 1;

  const Extended n = Int(g);
  if (h < kLog2 + kSnap) {
    g = n;
    r.SubTicks = 5;
  } else if (h < kLog5 + kSnap) {
    g = n + kLog2;
    r.SubTicks = 4;
  } else {
    g = n + kLog5;
    r.SubTicks = 5;
  }
  r.Distance = s * Pow10(g);
  if (r.Distance == 0 || !Finite(r.Distance)) {
    r.Distance = 0;
    r.SubTicks = 1;
    return r;
  }
  r.FirstTick = AdvanceFirstTick((Int(Low / r.Distance) - 1) * r.Distance, r.Distance, Low, s);
  return r;
}

}  // namespace zelk
