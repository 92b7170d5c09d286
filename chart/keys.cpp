// The keys of a focused chart: pan, zoom, fit and undo without the mouse.
#include <algorithm>
#include <optional>
#include <utility>

#include "chart/chart_internals.h"
#include "chart/ixgraph.h"
#include "chart/mouse/mouse_modes.h"
#include "platform/fire.h"

namespace zelk {

namespace {

// The key moves each axis whose range it can move; the other stays.
void TakeAxis(const std::optional<std::pair<double, double>>& r, Extended& low, Extended& high) {
  if (!r) return;
  low = r->first;
  high = r->second;
}

}  // namespace

void TCustomIxgraph::PanByFraction(double FractionX, double FractionY) {
  internals_->Mouse->BeginUserAction();
  {
    TQuietPaint quiet(*this);
    for (int32_t l = 1; l <= kLayerCount; ++l) {
      if (!LayerMouseActive(l)) continue;
      const TScaleProps& px = ScalePropsX(l);
      const TScaleProps& py = ScalePropsY(l);
      Extended xl = px.RangeLow(), xh = px.RangeHigh(), yl = py.RangeLow(), yh = py.RangeHigh();
      TakeAxis(ShiftAxis(px.RangeLow(), px.RangeHigh(), FractionX, px.Logarithmic()), xl, xh);
      TakeAxis(ShiftAxis(py.RangeLow(), py.RangeHigh(), FractionY, py.Logarithmic()), yl, yh);
      // A pan that meets a limit stops there with its span, whatever the
      // mouse action makes of limits.
      if (limits_.XActive()) ApplyAxisLimits(xl, xh, limits_.XMin, limits_.XMax, /*KeepSpan=*/true);
      if (limits_.YActive()) ApplyAxisLimits(yl, yh, limits_.YMin, limits_.YMax, /*KeepSpan=*/true);
      SetJointRange(l, xl, yl, xh, yh, /*PushHistory=*/false, /*ApplyLimits=*/true);
    }
  }
  internals_->Mouse->EndUserAction();
  Repaint();
  Fire(OnZoomPan, this);
}

void TCustomIxgraph::ZoomAboutCentre(int32_t Notches) {
  // Far beyond any range a double can zoom to, and safe to multiply.
  const int32_t notches = std::clamp(Notches, -1000000, 1000000);
  const double factor = WheelZoomFactor(settings_.WheelZoomStep, notches * WHEEL_DELTA);
  if (factor == 1.0) return;
  internals_->Mouse->BeginUserAction();
  {
    TQuietPaint quiet(*this);
    for (int32_t l = 1; l <= kLayerCount; ++l) {
      if (!LayerMouseActive(l)) continue;
      const TScaleProps& px = ScalePropsX(l);
      const TScaleProps& py = ScalePropsY(l);
      const double x0 = px.RangeLow(), x1 = px.RangeHigh(), y0 = py.RangeLow(), y1 = py.RangeHigh();
      Extended xl = x0, xh = x1, yl = y0, yh = y1;
      TakeAxis(ZoomAxisAbout(x0, x1, AxisMiddle(x0, x1, px.Logarithmic()), factor, px.Logarithmic()), xl, xh);
      TakeAxis(ZoomAxisAbout(y0, y1, AxisMiddle(y0, y1, py.Logarithmic()), factor, py.Logarithmic()), yl, yh);
      SetJointRange(l, xl, yl, xh, yh, /*PushHistory=*/false, /*ApplyLimits=*/true);
    }
  }
  internals_->Mouse->EndUserAction();
  Repaint();
  Fire(OnZoomPan, this);
}

void TCustomIxgraph::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key == 0) return;
  const bool plain = !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  const bool ctrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt) && !Shift.Contains(ssShift);
  if (plain && Key == VK_LEFT) PanByFraction(-KeyPanFraction, 0);
  else if (plain && Key == VK_RIGHT) PanByFraction(KeyPanFraction, 0);
  else if (plain && Key == VK_UP) PanByFraction(0, KeyPanFraction);
  else if (plain && Key == VK_DOWN) PanByFraction(0, -KeyPanFraction);
  else if (plain && Key == VK_HOME) FitToData(settings_.ActiveLayer);
  else if ((plain && Key == VK_BACK) || (ctrlOnly && Key == 'Z')) UndoZoom();
  else return;
  Key = 0;
}

void TCustomIxgraph::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  // The characters, not the keys: '+' is a shifted key on many layouts.
  if (Key == '+') ZoomAboutCentre(1);
  else if (Key == '-') ZoomAboutCentre(-1);
  else return;
  Key = 0;
}

}  // namespace zelk
