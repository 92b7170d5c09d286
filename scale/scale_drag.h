// Turning a mouse drag along a scale into a new range. The stand-alone scale
// control uses it for its own pan and zoom; the chart uses it when the user
// drags one of its scales.
#pragma once

#include <cstdint>

#include "base/enums.h"

namespace zelk {

// New range of an axis dragged from (StartX, StartY) to (X, Y), both in the
// pixels of a control of Width x Height with the given margins around the
// axis. SavedLow/SavedHigh is the range at the drag start, RangeLow/RangeHigh
// the current one; the result is always computed from the saved range, so a
// drag that returns to its start restores it.
//
//   maPan       moves the content with the mouse;
//   maZoom      keeps the end of the range farther from the drag start fixed
//               and keeps the value under the start point under the mouse
//               (linear scales);
//   maZoomDrag  scales the saved range about its centre (its geometric
//               centre on logarithmic scales), narrowing it as the mouse
//               moves right or up.
//
// Returns false, leaving NewLow and NewHigh alone, for any other action and
// when the drag gives no finite range (a degenerate geometry or a
// logarithmic drag over a range that is not positive).
bool ScaleDragRange(int32_t X, int32_t Y, int32_t StartX, int32_t StartY, int32_t Width,
                    int32_t Height, int32_t MarginLeft, int32_t MarginRight, int32_t MarginTop,
                    int32_t MarginBottom, double SavedLow, double SavedHigh,
                    TMouseActMode Action, TScaleType Orientation, bool Logarithmic,
                    double RangeLow, double RangeHigh, double& NewLow, double& NewHigh);

}  // namespace zelk
