// Turning a mouse drag along a scale into a new range. The stand-alone scale
// control uses it for its own pan and zoom; the chart uses it when the user
// drags one of its scales. Both orientations go through one computation over
// the axis described by its pixels: along a horizontal axis the values grow
// to the right, along a vertical one upwards, as pixel rows grow downwards.
#pragma once

#include <cstdint>

#include "base/enums.h"

namespace zelk {

// One axis as a drag sees it. LowPixel and HighPixel are the pixel
// coordinates (x of a horizontal axis, y of a vertical one) of the ends of
// its area where RangeLow and RangeHigh lie, inside the control's margins;
// Length is the control's whole length along the axis. Inverted says that
// pixel coordinates grow against the values (a vertical axis: rows grow
// downwards, values upwards). RangeLow/RangeHigh is the range now,
// Logarithmic its kind.
struct TDragAxis {
  int64_t LowPixel = 0;
  int64_t HighPixel = 0;
  int64_t Length = 0;
  bool Inverted = false;
  double RangeLow = 0;
  double RangeHigh = 0;
  bool Logarithmic = false;
};

// The axis of a control of Width x Height with the given margins, a
// horizontal one for sctXB and sctXT, a vertical one otherwise.
TDragAxis DragAxisOfControl(TScaleType Orientation, int32_t Width, int32_t Height,
                            int32_t MarginLeft, int32_t MarginRight, int32_t MarginTop,
                            int32_t MarginBottom, double RangeLow, double RangeHigh,
                            bool Logarithmic);

// Where a drag started along the axis and the range saved there.
struct TDragStart {
  int32_t Pixel = 0;
  double SavedLow = 0;
  double SavedHigh = 0;
};

// New range of Axis dragged from Start to Pixel (both along the axis). The
// result is always computed from the saved range, so a drag that returns to
// its start restores it; the current range only sets the scale of a pan.
//
//   maPan       moves the content with the mouse;
//   maZoom      keeps the end of the range farther from the drag start fixed
//               and keeps the value under the start point under the mouse
//               (linear scales);
//   maZoomDrag  scales the saved range about its centre (its geometric
//               centre on logarithmic scales), narrowing it as the mouse
//               moves towards the high end.
//
// Returns false, leaving NewLow and NewHigh alone, for any other action and
// when the drag gives no finite range (a degenerate geometry or a
// logarithmic drag over a range that is not positive).
bool ScaleDragRange(const TDragAxis& Axis, const TDragStart& Start, int32_t Pixel,
                    TMouseActMode Action, double& NewLow, double& NewHigh);

}  // namespace zelk
