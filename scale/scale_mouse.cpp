// Pan and zoom of the stand-alone scale with the mouse.
//
// The drag starts at the first move with the left button held inside the
// scale's active area, not at the button press: a press outside followed by
// a move inside still drags, and the first move only records the start.
// Every later active move computes the range afresh from the start and the
// range saved there, so rounding never accumulates.
#include <cstdint>

#include "scale/scale.h"
#include "scale/scale_drag.h"

namespace zelk {

bool TScale::DragMoveActive(TShiftState Shift, int X, int Y) const {
  if (!Shift.Contains(ssLeft)) return false;
  const int64_t x = X, y = Y, w = Width(), h = Height();
  // Along the axis only the part between the margins counts; across it the
  // whole control. All limits are exclusive.
  if (Vertical()) return 0 < x && x < w && MarginTop() < y && y < h - MarginBottom();
  return MarginLeft() < x && x < w - MarginRight() && 0 < y && y < h;
}

void TScale::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!DragMoveActive(Shift, X, Y)) return;  // the drag waits for the mouse to return

  if (drag_.DragActive) {
    double lo = 0, hi = 0;
    const TDragAxis axis =
        DragAxisOfControl(ScaleType(), Width(), Height(), MarginLeft(), MarginRight(), MarginTop(),
                          MarginBottom(), RangeLow(), RangeHigh(), Logarithmic());
    const TDragStart start{Vertical() ? drag_.StartY : drag_.StartX, drag_.SavedLow,
                           drag_.SavedHigh};
    if (ScaleDragRange(axis, start, Vertical() ? Y : X, MouseAction(), lo, hi)) {
      // One redraw for both ends, when painting is allowed at all.
      const bool suspended = paintSuspended_;
      SetPaintSuspended(true);
      SetRange(lo, hi);
      SetPaintSuspended(suspended);
      Fire(OnZoomPan, this);
    }
  } else {
    drag_.StartX = X;
    drag_.StartY = Y;
    drag_.SavedLow = RangeLow();
    drag_.SavedHigh = RangeHigh();
  }
  drag_.DragActive = true;
}

void TScale::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  drag_.DragActive = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

}  // namespace zelk
