/*
 * Turns mouse positions, axis ranges and figure state into new ranges, XOR commands and picked
 * numbers. The pan, zoom and shift functions work in Extended, narrow to double at the end and
 * return nothing when the narrowed result is not finite, so a caller can keep the ranges it has.
 * The figure and box functions keep their state in a struct the caller passes in and expect press,
 * then moves, then release; a call that does not fit the current state changes nothing. The picks
 * scan their spots once and return 1-based numbers.
 */
#include "chart/mouse/mouse_modes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/numeric.h"

namespace zelk {

double SnapToGrid(double v, double D, double O) {
  // The negated test also sends a NaN step back as the plain value. With D = 2 and O = 0.5, 7.3
  // gives 3 * 2 + 0.5 = 6.5, and -7.3 gives -5.5.
  if (!(D > 0)) return v;
  return ToDouble(Int(static_cast<Extended>(v) / D) * D + O);
}

namespace {

bool AllFinite(const TLayerRanges& r) {
  return std::isfinite(r.XLow) && std::isfinite(r.XHigh) && std::isfinite(r.YLow) &&
         std::isfinite(r.YHigh);
}

}  // namespace

// The shift is measured from the drag start and applied to `saved`, so repeated moves do not add
// up; `current` supplies the span and the choice of linear or logarithmic.
std::optional<TLayerRanges> PanRanges(TMouseActMode action, const TChartGeometry& frame, int32_t sx,
                                    int32_t sy, int32_t x, int32_t y, const TAxisRanges& saved,
                                    const TAxisRanges& current, const TPanGrid& grid) {
  if (!frame.HasArea()) return std::nullopt;
  if (action == maPanGrid && (current.XLog || current.YLog)) return std::nullopt;
  const Extended aw = frame.AreaWidth(), ah = frame.AreaHeight();
  // Pixel differences in extended: extreme coordinates must not overflow.
  const Extended ddx = static_cast<Extended>(x) - sx;
  const Extended ddy = static_cast<Extended>(y) - sy;

  Extended xl, xh, yl, yh;
  Extended dx = 0, dy = 0;
  if (current.XLog) {
    // On a logarithmic axis the shift is a common factor for both ends, which keeps their ratio.
    // For 1..100 dragged right by half the area, fx = exp(ln 100 * -0.5) = 0.1, giving 0.1..10.
    const Extended fx = std::exp(std::log(static_cast<Extended>(current.XHigh) / current.XLow) * -ddx / aw);
    xl = saved.XLow * fx;
    xh = saved.XHigh * fx;
  } else {
    // A span of 10 over 500 pixels with a drag of 50 gives dx = 1, so 0..10 becomes -1..9 and the
    // picture follows the mouse.
    dx = (static_cast<Extended>(current.XHigh) - current.XLow) * ddx / aw;
    xl = saved.XLow - dx;
    xh = saved.XHigh - dx;
  }
  // The signs are opposite to those of x because pixel y grows downwards while values grow
  // upwards.
  if (current.YLog) {
    const Extended fy = std::exp(std::log(static_cast<Extended>(current.YHigh) / current.YLow) * ddy / ah);
    yl = saved.YLow * fy;
    yh = saved.YHigh * fy;
  } else {
    dy = (static_cast<Extended>(current.YHigh) - current.YLow) * ddy / ah;
    yl = saved.YLow + dy;
    yh = saved.YHigh + dy;
  }

  TLayerRanges r;
  switch (action) {
    case maPan:
      r = {.XLow = ToDouble(xl), .XHigh = ToDouble(xh), .YLow = ToDouble(yl), .YHigh = ToDouble(yh)};
      break;
    case maPanHoriz:
      r = {.XLow = ToDouble(xl), .XHigh = ToDouble(xh), .YLow = current.YLow, .YHigh = current.YHigh};
      break;
    case maPanVert:
      r = {.XLow = current.XLow, .XHigh = current.XHigh, .YLow = ToDouble(yl), .YHigh = ToDouble(yh)};
      break;
    case maPanGrid: {
      // Only the low end snaps; the span stays that of the drag start.
      const double gx = SnapToGrid(ToDouble(saved.XLow - dx), grid.Dx, grid.OffsX);
      const double gy = SnapToGrid(ToDouble(saved.YLow + dy), grid.Dy, grid.OffsY);
      // The high end moves by the same amount as the snapped low end. For 0..10 with dx = -2.7 and
      // a grid of 1, gx is 2 and the high end is 10 - (0 - 2) = 12.
      r = {.XLow = gx,
           .XHigh = saved.XHigh - (saved.XLow - gx),
           .YLow = gy,
           .YHigh = saved.YHigh - (saved.YLow - gy)};
      break;
    }
    default:
      return std::nullopt;
  }
  // Tests only the ranges chosen above, so a non-finite value on an axis this action leaves alone
  // does not stop the pan.
  if (!AllFinite(r)) return std::nullopt;
  return r;
}

std::optional<TLayerRanges> ZoomDragRanges(const TChartGeometry& frame, int32_t sx, int32_t sy,
                                         int32_t x, int32_t y, const TAxisRanges& saved,
                                         bool isometric) {
  if (frame.Width <= 0 || frame.Height <= 0 || !frame.HasArea()) return std::nullopt;
  // The factor is relative to the full frame width, not the chart area. Moving 100 right in a
  // width of 400 gives 0.75, so 0..10 becomes 1.25..8.75 about its centre 5.
  const Extended kx = 1 - (static_cast<Extended>(x) - sx) / frame.Width;
  // Sharing kx scales both spans alike, which keeps their ratio.
  const Extended ky = isometric ? kx : 1 + (static_cast<Extended>(y) - sy) / frame.Height;
  const Extended cx = (static_cast<Extended>(saved.XHigh) + saved.XLow) / 2;
  const Extended hx = (static_cast<Extended>(saved.XHigh) - saved.XLow) * kx / 2;
  const Extended cy = (static_cast<Extended>(saved.YHigh) + saved.YLow) / 2;
  const Extended hy = (static_cast<Extended>(saved.YHigh) - saved.YLow) * ky / 2;
  const TLayerRanges r{.XLow = ToDouble(cx - hx), .XHigh = ToDouble(cx + hx), .YLow = ToDouble(cy - hy),
                       .YHigh = ToDouble(cy + hy)};
  if (!AllFinite(r)) return std::nullopt;
  return r;
}

// Each end's distance to `at` is scaled, so `at` keeps its relative place: 0..10 about 2 with
// factor 0.5 gives 1..6, where 2 is still a fifth of the way along.
std::optional<std::pair<double, double>> ZoomAxisAbout(double low, double high, double at,
                                                       double factor, bool logarithmic) {
  Extended lo, hi;
  if (logarithmic) {
    if (!(low > 0 && high > 0 && at > 0)) return std::nullopt;
    const Extended la = std::log(static_cast<Extended>(at));
    lo = std::exp(la + (std::log(static_cast<Extended>(low)) - la) * factor);
    hi = std::exp(la + (std::log(static_cast<Extended>(high)) - la) * factor);
  } else {
    lo = at + (static_cast<Extended>(low) - at) * factor;
    hi = at + (static_cast<Extended>(high) - at) * factor;
  }
  const double l = ToDouble(lo), h = ToDouble(hi);
  if (!std::isfinite(l) || !std::isfinite(h)) return std::nullopt;
  // A tiny result can round to zero in double, which is finite but has no logarithm.
  if (logarithmic && !(l > 0 && h > 0)) return std::nullopt;
  return std::pair{l, h};
}

std::optional<std::pair<double, double>> ShiftAxis(double low, double high, double fraction,
                                                   bool logarithmic) {
  Extended lo, hi;
  if (logarithmic) {
    if (!(low > 0 && high > 0)) return std::nullopt;
    // Both ends take the same factor: 1..100 with fraction 0.5 gives f = 10, hence 10..1000.
    const Extended f = std::exp(std::log(static_cast<Extended>(high) / low) * fraction);
    lo = low * f;
    hi = high * f;
  } else {
    const Extended d = (static_cast<Extended>(high) - low) * fraction;
    lo = low + d;
    hi = high + d;
  }
  const double l = ToDouble(lo), h = ToDouble(hi);
  if (!std::isfinite(l) || !std::isfinite(h)) return std::nullopt;
  if (logarithmic && !(l > 0 && h > 0)) return std::nullopt;
  return std::pair{l, h};
}

double AxisMiddle(double low, double high, bool logarithmic) {
  if (!logarithmic) return ToDouble((static_cast<Extended>(low) + high) / 2);
  if (!(low > 0 && high > 0)) return std::numeric_limits<double>::quiet_NaN();
  // Averaging the logarithms gives the geometric mean, 10 for 1..100.
  return ToDouble(std::exp((std::log(static_cast<Extended>(low)) + std::log(static_cast<Extended>(high))) / 2));
}

double WheelZoomFactor(double step, int32_t delta) {
  if (!(step > 1) || !std::isfinite(step)) return 1.0;
  // With step 1.25, a delta of 120 gives 0.8 and -120 gives 1.25, so opposite turns cancel;
  // smaller deltas give a proportional part of the exponent.
  return ToDouble(std::pow(static_cast<Extended>(step), -static_cast<Extended>(delta) / 120));
}

// --- Feedback figures -------------------------------------------------------------

bool IsFigureAction(TMouseActMode action) {
  return action == maRubberBand || action == maZoomWind || action == maZoomWindPos ||
         action == maSelectRect;
}

bool FigurePress(TFigureState& s, TMouseActMode action, TMouseButton button, int32_t x,
                 int32_t y, const TChartGeometry& frame) {
  if (!IsFigureAction(action) || s.State != zsNormal || button != mbLeft ||
      !frame.Contains(x, y))
    return false;
  s.State = zsDrawWin;
  s.Action = action;
  // Both corners start at the press point, so a release without a move has no extent and is
  // dropped.
  s.RectStart = s.RectEnd = {x, y};
  s.Drawn = false;
  return true;
}

TXorCommands FigureMove(TFigureState& s, int32_t x, int32_t y, const TChartGeometry& frame,
                        bool isometric) {
  TXorCommands out;
  if (s.State != zsDrawWin) return out;
  // x is limited first because the square below takes its y extent from it; only X of the result
  // is used.
  x = frame.Clamp(x, frame.MarginTop).X;
  if (isometric && (s.Action == maZoomWind || s.Action == maZoomWindPos)) {
    // A square: the y extent follows the x extent, on the side the mouse is.
    const int64_t ex = static_cast<int64_t>(x) - s.RectStart.X;
    const int64_t ey = static_cast<int64_t>(y) - s.RectStart.Y;
    // Equal signs of ex and ey put the corner on the falling diagonal. From (100, 100) with the
    // mouse at (130, 90), ex = 30 and ey = -10, so y becomes 70.
    y = static_cast<int32_t>(ey * ex > 0 ? s.RectStart.Y + ex : s.RectStart.Y - ex);
  }
  y = frame.Clamp(frame.MarginLeft, y).Y;
  // The erase must be queued before RectEnd changes, since XOR removes a figure only when the same
  // corners are drawn again.
  if (s.Drawn) out.Add(s.Figure());
  s.RectEnd = {x, y};
  out.Add(s.Figure());
  s.Drawn = true;
  return out;
}

TFigureOutcome FigureRelease(TFigureState& s, TMouseButton button, TXorCommands& commands) {
  if (s.State != zsDrawWin) return TFigureOutcome::None;
  s.State = zsNormal;
  const bool drawn = s.Drawn;
  s.Drawn = false;
  if (button == mbRight) {
    if (drawn) commands.Add(s.Figure());
    return TFigureOutcome::Cancelled;
  }
  // RectStart and RectEnd are left in place, so the caller can still read the rectangle after the
  // state is back to normal.
  if (button == mbLeft && s.RectStart.X != s.RectEnd.X && s.RectStart.Y != s.RectEnd.Y)
    return TFigureOutcome::Apply;
  return TFigureOutcome::Dropped;
}

void OrderLikeAxis(double& a, double& b, double rangeLow, double rangeHigh) {
  // For a range of 0..10 the pair 7, 3 becomes 3, 7; for 10..0 the pair 3, 7 becomes 7, 3. Equal
  // range ends leave the pair as it is.
  if ((rangeLow < rangeHigh && b < a) || (rangeLow > rangeHigh && b > a)) std::swap(a, b);
}

void BoxArm(TBoxPick& b) { b.State = msFirstCorner; }

TXorCommands BoxCancel(TBoxPick& b) {
  TXorCommands out;
  if (b.State == msRectDraw && b.Drawn) out.Add(b.Figure());
  b.State = msNormal;
  b.Drawn = false;
  return out;
}

void BoxPress(TBoxPick& b, TMouseButton button, int32_t x, int32_t y) {
  if (b.State != msFirstCorner) return;
  // Nothing has been drawn before the first corner, so a right press needs no erase.
  if (button == mbRight) {
    b.State = msNormal;
    return;
  }
  b.Start = b.Corner = {x, y};
  b.State = msRectDraw;
  b.Drawn = false;
}

TXorCommands BoxMove(TBoxPick& b, int32_t x, int32_t y) {
  TXorCommands out;
  if (b.State != msRectDraw) return out;
  if (b.Drawn) out.Add(b.Figure());
  b.Corner = {x, y};
  out.Add(b.Figure());
  b.Drawn = true;
  return out;
}

TXorCommands BoxRelease(TBoxPick& b, TMouseButton button, int32_t x, int32_t y) {
  TXorCommands out;
  if (b.State != msRectDraw) return out;
  // The rectangle is erased for either outcome, at its last Corner, which may differ from the
  // release point stored in End.
  if (b.Drawn) out.Add(b.Figure());
  b.Drawn = false;
  if (button == mbRight) {
    b.State = msNormal;
  } else {
    b.End = {x, y};
    b.State = msFinished;
  }
  return out;
}

// --- Picks ----------------------------------------------------------------------------

int32_t PickCrossHair(std::span<const TCrossHairSpot> spots, int32_t x, int32_t y) {
  int32_t picked = 1;
  double best = 1.7e308;
  for (size_t n = 0; n < spots.size(); ++n) {
    const TCrossHairSpot& c = spots[n];
    const bool vertical = c.Mode == chVert || c.Mode == chBoth || c.Mode == chCrossBox ||
                          c.Mode == chBox;
    const bool horizontal = c.Mode == chHoriz || c.Mode == chBoth || c.Mode == chCrossBox ||
                            c.Mode == chBox;
    if (vertical) {
      // Each line competes by its own squared distance, so a crosshair with two lines counts by
      // the nearer one. With the mouse at (100, 100), one at (90, 300) with both lines scores 100
      // and loses to a horizontal line at y = 95, which scores 25.
      const double d = std::pow(static_cast<double>(c.Px) - x, 2);
      if (d < best) {
        best = d;
        picked = static_cast<int32_t>(n + 1);
      }
    }
    if (horizontal) {
      const double d = std::pow(static_cast<double>(c.Py) - y, 2);
      if (d < best) {
        best = d;
        picked = static_cast<int32_t>(n + 1);
      }
    }
  }
  return picked;
}

int32_t PickLabel(std::span<const TLabelSpot> spots, int32_t x, int32_t y) {
  int32_t picked = 1;
  double best = 1.7e308;
  for (size_t n = 0; n < spots.size(); ++n) {
    const TLabelSpot& l = spots[n];
    if (!l.Eligible) continue;
    // Converting before subtracting avoids integer overflow for far-off points; the squared
    // distance orders labels just as the distance would, without a root.
    const double dx = static_cast<double>(l.Ax) - x, dy = static_cast<double>(l.Ay) - y;
    const double d = dx * dx + dy * dy;
    if (d < best) {
      best = d;
      picked = static_cast<int32_t>(n + 1);
    }
  }
  return picked;
}

}  // namespace zelk
