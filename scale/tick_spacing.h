// Spacing of the major and short ticks of a linear numeric scale.
#pragma once

#include <cstdint>

#include "platform/numeric.h"

namespace zelk {

struct TTickSpacing {
  Extended FirstTick = 0;  // world value of the first major tick
  Extended Distance = 0;   // from one major tick to the next; negative on a descending range
  uint16_t SubTicks = 1;   // short-tick intervals per major interval: 1, 4 or 5
};

// Chooses a round major distance (1, 2 or 5 times a power of ten) that fits
// at least Count intervals into Low..High, the first major tick at or just
// before Low in the running direction, and the short subdivision. Count 0
// asks for a tick at every integer. Count below 0 is read as 2, the smallest
// count a scale stores. Equal or non-finite ends give Distance 0.
TTickSpacing CalcTickSpacing(int32_t Count, Extended RangeLow, Extended RangeHigh);

}  // namespace zelk
