#include "scale/scale_drag.h"

#include <cmath>

#include "platform/numeric.h"

namespace zelk {

TDragAxis DragAxisOfControl(TScaleType Orientation, int32_t Width, int32_t Height,
                            int32_t MarginLeft, int32_t MarginRight, int32_t MarginTop,
                            int32_t MarginBottom, double RangeLow, double RangeHigh,
                            bool Logarithmic) {
  TDragAxis a;
  if (Orientation == sctXB || Orientation == sctXT) {
    a.LowPixel = MarginLeft;
    a.HighPixel = int64_t{Width} - MarginRight;
    a.Length = Width;
  } else {
    a.LowPixel = int64_t{Height} - MarginBottom;
    a.HighPixel = MarginTop;
    a.Length = Height;
    a.Inverted = true;
  }
  a.RangeLow = RangeLow;
  a.RangeHigh = RangeHigh;
  a.Logarithmic = Logarithmic;
  return a;
}

namespace {

// The drag in extended precision, with pixel coordinates turned to grow
// with the values (negated on an inverted axis; negation is exact, so both
// orientations give the same numbers). Pixel values go to extended before
// any arithmetic: differences of extreme coordinates must not overflow.
struct TDrag {
  Extended p, sp;      // the mouse and the drag start
  Extended low, high;  // the ends of the axis area
  Extended span;       // high - low
  Extended length;     // the control's length
  Extended l0, h0;     // the saved range
  Extended lc, hc;     // the current range
  bool log;
};

TDrag MakeDrag(const TDragAxis& Axis, const TDragStart& Start, int32_t Pixel) {
  const Extended sign = Axis.Inverted ? -1 : 1;
  TDrag d;
  d.p = sign * Pixel;
  d.sp = sign * Start.Pixel;
  d.low = sign * static_cast<Extended>(Axis.LowPixel);
  d.high = sign * static_cast<Extended>(Axis.HighPixel);
  d.span = d.high - d.low;
  d.length = static_cast<Extended>(Axis.Length);
  d.l0 = Start.SavedLow;
  d.h0 = Start.SavedHigh;
  d.lc = Axis.RangeLow;
  d.hc = Axis.RangeHigh;
  d.log = Axis.Logarithmic;
  return d;
}

struct TRange {
  Extended lo, hi;
};

TRange Pan(const TDrag& d) {
  if (d.log) {
    const Extended f = std::exp(std::log(d.hc / d.lc) * (d.sp - d.p) / d.span);
    return {d.l0 * f, d.h0 * f};
  }
  const Extended shift = (d.hc - d.lc) * (d.p - d.sp) / d.span;
  return {d.l0 - shift, d.h0 - shift};
}

TRange ZoomDrag(const TDrag& d) {
  const Extended k = 1 - (d.p - d.sp) / d.length;
  if (d.log) {
    const Extended gm = std::sqrt(d.h0 * d.l0);  // geometric centre of the saved range
    const Extended f = std::exp(std::log(d.h0 / gm) * k);
    return {gm / f, gm * f};
  }
  const Extended c = (d.h0 + d.l0) / 2;
  return {c - (d.h0 - d.l0) * k / 2, c + (d.h0 - d.l0) * k / 2};
}

// Started in the low half: the high end stays; otherwise the low end stays.
TRange Zoom(const TDrag& d) {
  const Extended gm = std::sqrt(d.h0 * d.l0);
  TRange r{d.l0, d.h0};
  if (d.sp < d.low + d.span / 2) {
    if (d.log) {
      const Extended k = 1 + (d.p - d.sp) / d.span;
      r.lo = gm / std::exp(std::log(d.h0 / gm) * k);
    } else {
      r.lo = d.h0 - (d.h0 - d.l0) / ((d.high - d.p) / (d.high - d.sp));
    }
  } else {
    if (d.log) {
      const Extended k = 1 + (d.sp - d.p) / d.span;
      r.hi = gm * std::exp(std::log(d.h0 / gm) * k);
    } else {
      r.hi = d.l0 + (d.h0 - d.l0) / ((d.p - d.low) / (d.sp - d.low));
    }
  }
  return r;
}

}  // namespace

bool ScaleDragRange(const TDragAxis& Axis, const TDragStart& Start, int32_t Pixel,
                    TMouseActMode Action, double& NewLow, double& NewHigh) {
  const TDrag d = MakeDrag(Axis, Start, Pixel);
  TRange r;
  switch (Action) {
    case maPan: r = Pan(d); break;
    case maZoom: r = Zoom(d); break;
    case maZoomDrag: r = ZoomDrag(d); break;
    default: return false;
  }
  // A drag that produced no usable range is not reported as a zoom.
  const double newLow = ToDouble(r.lo);
  const double newHigh = ToDouble(r.hi);
  if (!std::isfinite(newLow) || !std::isfinite(newHigh)) return false;
  NewLow = newLow;
  NewHigh = newHigh;
  return true;
}

}  // namespace zelk
