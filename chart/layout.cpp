// The chart's layout: margins, shadow, caption and grid settings, size
// limits, isometric mode and the standard layouts.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/chart_internals.h"
#include "chart/ixgraph.h"
#include "platform/model/setting.h"

namespace zelk {

namespace {

// Keeps margins, caption, grid, control size and y ranges consistent with one another. Setters
// store a value through WriteSetting and hand it the follow-up work: a repaint for looks alone, a
// new layout for whatever changes the chart area. In isometric mode the y ranges follow from the x
// ranges and the shape of the area, so margin changes and resizing refit them before scale factors
// are calculated. A standard layout runs through these same setters with painting held back until
// the end.
void ApplyAxisLayout(TScaleProps& p, const TAxisLayout& a) {
  p.SetCaptionPosX(a.CaptionPosX);
  p.SetCaptionPosY(a.CaptionPosY);
  p.SetCaptionAlignment(a.CaptionAlignment);
  p.SetCaptionAnchor(a.CaptionAnchor);
  p.SetScalePos(a.ScalePos);
  p.SetVisible(a.Visible);
}

}  // namespace

void TCustomIxgraph::LayoutChanged() {
  // The refit comes first because it rewrites y ranges; the scale factors calculated below must be
  // based on the corrected ones.
  if (settings_.Isometric) IsometricCorrection();
  SizeChartArea();
  CopySettingsToScales();
  CalcScaleFactors();
  RepaintIfAuto();
}

void TCustomIxgraph::SetMarginLeft(int32_t v) {
  WriteSetting(settings_.MarginLeft, v, Clamped(0, kMaxChartMargin), TOnWrite::IfChanged,
               [this] { LayoutChanged(); });
}

void TCustomIxgraph::SetMarginRight(int32_t v) {
  WriteSetting(settings_.MarginRight, v, Clamped(0, kMaxChartMargin), TOnWrite::IfChanged,
               [this] { LayoutChanged(); });
}

void TCustomIxgraph::SetMarginTop(int32_t v) {
  WriteSetting(settings_.MarginTop, v, Clamped(0, kMaxChartMargin), TOnWrite::IfChanged,
               [this] { LayoutChanged(); });
}

void TCustomIxgraph::SetMarginBottom(int32_t v) {
  WriteSetting(settings_.MarginBottom, v, Clamped(0, kMaxChartMargin), TOnWrite::IfChanged,
               [this] { LayoutChanged(); });
}

void TCustomIxgraph::SetShadowWidth(int32_t v) {
  WriteSetting(settings_.ShadowWidth, v, Clamped(0, kMaxShadowWidth), TOnWrite::IfChanged, [this] {
    // The shadow narrows the chart area without refitting isometric ranges.
    SizeChartArea();
    CopySettingsToScales();
    CalcScaleFactors();
    RepaintIfAuto();
  });
}

void TCustomIxgraph::SetShadowStyle(TShadowStyle v) {
  WriteSetting(settings_.ShadowStyle, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetCaption(const std::string& v) {
  WriteSetting(settings_.Caption, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetCaptionPosX(int32_t v) {
  WriteSetting(settings_.CaptionPosX, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetCaptionPosY(int32_t v) {
  WriteSetting(settings_.CaptionPosY, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetCaptionAlignment(TAlignment v) {
  WriteSetting(settings_.CaptionAlignment, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetCaptionAnchorHoriz(TCaptionAnchorHoriz v) {
  WriteSetting(settings_.CaptionAnchorHoriz, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetCaptionAnchorVert(TCaptionAnchorVert v) {
  WriteSetting(settings_.CaptionAnchorVert, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetGridStyle(GridStyleType v) {
  WriteSetting(settings_.GridStyle, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}

void TCustomIxgraph::SetCaptionTrim(int32_t v) {
  // Zero is kept as a value of its own, and anything else is brought into 5 to 100: 3 and -7
  // become 5, 250 becomes 100.
  WriteSetting(settings_.CaptionTrim, v == 0 ? 0 : std::clamp(v, 5, 100), TOnWrite::IfChanged,
               [this] { RepaintIfAuto(); });
}

void TCustomIxgraph::SetGridDx(double v) {
  // NaN, infinities and values below -3 leave the old setting untouched; -3 itself is accepted.
  if (!std::isfinite(v) || v < -3) return;
  WriteSetting(settings_.GridDx, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}

void TCustomIxgraph::SetGridDy(double v) {
  if (!std::isfinite(v) || v < -3) return;
  WriteSetting(settings_.GridDy, v, TOnWrite::IfChanged, [this] { RepaintIfAuto(); });
}

void TCustomIxgraph::IsometricCorrection(int32_t Layer) {
  const TChartGeometry g = Geometry();
  // Without a chart area there is no ratio to keep.
  if (!g.HasArea() || ax_ <= 0 || ay_ <= 0) return;
  // Worked example: with a = 200, b = 400, ax_ equal to ay_ and x running from 0 to 10, the half
  // span is 10 * 200 / 400 / 2 = 2.5. A y range of 2 to 4 keeps its middle, 3, and becomes 0.5 to
  // 5.5.
  const Extended a = static_cast<Extended>(g.AreaHeight() + 1);
  const Extended b = static_cast<Extended>(g.AreaWidth() + 1);
  const TScalePropsHoriz& x = ScalePropsX(Layer);
  TScalePropsVert& y = ScalePropsY(Layer);
  // Halving before adding keeps the middle of two very large limits from overflowing.
  const double c = y.RangeHigh() / 2 + y.RangeLow() / 2;
  // The half span; y keeps its own direction whichever way x runs.
  const double d = ToDouble(std::fabs((static_cast<Extended>(x.RangeHigh()) - x.RangeLow()) * a / b *
                                      ay_ / ax_ / 2));
  // An empty x range gives a half span of 0, which would collapse y to a point, so y keeps its
  // range.
  if (!std::isfinite(d) || d == 0) return;
  const bool up = y.RangeHigh() >= y.RangeLow();
  y.SetRangeHigh(up ? c + d : c - d);
  y.SetRangeLow(up ? c - d : c + d);
}

void TCustomIxgraph::IsometricCorrection() {
  TSyncDeferral defer(*this);
  for (int32_t l = 1; l <= kLayerCount; ++l) IsometricCorrection(l);
}

void TCustomIxgraph::SetIsometric(bool v) {
  WriteSetting(settings_.Isometric, v, TOnWrite::IfChanged, [this, v] {
    if (!v) return;
    // Switching it on is one step the user can undo, like a zoom; a form
    // being read builds the chart and records nothing.
    const bool userStep = !ComponentState().Contains(csLoading);
    // The bracket makes the refit of all layers and the history entry one user action.
    if (userStep) internals_->Mouse->BeginUserAction();
    IsometricCorrection();
    PushRangeHistory();
    if (userStep) internals_->Mouse->EndUserAction();
    RepaintIfAuto();
  });
}

void TCustomIxgraph::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  const TChartGeometry g = Geometry();
  // The minimum is applied in 64 bits and the result limited to what int32_t holds: a width of 50
  // with a minimum of 120 becomes 120.
  const int32_t w = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(AWidth, g.MinWidth()), 0, INT32_MAX));
  const int32_t h = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(AHeight, g.MinHeight()), 0, INT32_MAX));
  const TRect old = BoundsRect();
  // The earlier state is saved, not assumed to be false, so a caller that already holds back
  // painting still does so afterwards.
  const bool saved = paintSuppressed_;
  paintSuppressed_ = true;
  try {
    TCustomControl::SetBounds(ALeft, ATop, w, h);
    // The refit reads the scales of every layer, so it waits until layersReady_ is set.
    if (settings_.Isometric && layersReady_) IsometricCorrection();
    CopySettingsToScales();
    CalcScaleFactors();
  } catch (...) {
    // On failure the control gets its old bounds back before the exception goes on to the caller.
    TCustomControl::SetBounds(old.Left, old.Top, old.Width(), old.Height());
    paintSuppressed_ = saved;
    throw;
  }
  // The framework repaints a resized control itself.
  paintSuppressed_ = saved;
}

void TCustomIxgraph::SetStandardLayout(TixLayout v) {
  const bool saved = paintSuppressed_;
  SetPaintSuppressed(true);
  {
    TSyncDeferral defer(*this);
    // Written directly, without a test for change, so choosing the current layout again restores
    // margins and axes altered since.
    settings_.StandardLayout = v;
    const TStandardLayout& l = StandardLayoutData(v);
    SetMarginLeft(l.MarginLeft);
    SetMarginRight(l.MarginRight);
    SetMarginTop(l.MarginTop);
    SetMarginBottom(l.MarginBottom);
    SetCaptionPosX(l.CaptionPosX);
    SetCaptionPosY(l.CaptionPosY);
    SetCaptionAlignment(l.CaptionAlignment);
    SetCaptionAnchorHoriz(l.CaptionAnchorHoriz);
    SetCaptionAnchorVert(l.CaptionAnchorVert);
    for (int32_t i = 1; i <= 4; ++i) {
      const TAxisLayout& h = l.Horizontal[static_cast<size_t>(i - 1)];
      const TAxisLayout& w = l.Vertical[static_cast<size_t>(i - 1)];
      TScalePropsHoriz& x = ScalePropsX(i);
      TScalePropsVert& y = ScalePropsY(i);
      x.SetScaleLocation(static_cast<TScaleLocationHoriz>(h.ScaleLocation));
      ApplyAxisLayout(x, h);
      y.SetScaleLocation(static_cast<TScaleLocationVert>(w.ScaleLocation));
      ApplyAxisLayout(y, w);
    }
    // A layout describes four axis pairs; the axes of higher layers are hidden so that none remain
    // from earlier settings.
    for (int32_t i = 5; i <= kLayerCount; ++i) {
      ScalePropsX(i).SetVisible(false);
      ScalePropsY(i).SetVisible(false);
    }
  }
  // The inner block has ended the deferral by now, so painting resumes with the scales already
  // settled.
  SetPaintSuppressed(saved);
}

}  // namespace zelk
