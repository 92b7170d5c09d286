// The chart's layout: standard layouts.
#include <algorithm>
#include <cstdint>

#include "chart/ixgraph.h"

namespace zelk {

namespace {

template <class T>
bool Store(T& field, T v) {
  if (field == v) return false;
  field = v;
  return true;
}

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
  SizeChartArea();
  CopySettingsToScales();
  CalcScaleFactors();
  RepaintIfAuto();
}

void TCustomIxgraph::SetMarginLeft(int32_t v) {
  if (!Store(marginLeft_, std::clamp(v, 0, kMaxChartMargin))) return;
  LayoutChanged();
}

void TCustomIxgraph::SetMarginRight(int32_t v) {
  if (!Store(marginRight_, std::clamp(v, 0, kMaxChartMargin))) return;
  LayoutChanged();
}

void TCustomIxgraph::SetMarginTop(int32_t v) {
  if (!Store(marginTop_, std::clamp(v, 0, kMaxChartMargin))) return;
  LayoutChanged();
}

void TCustomIxgraph::SetMarginBottom(int32_t v) {
  if (!Store(marginBottom_, std::clamp(v, 0, kMaxChartMargin))) return;
  LayoutChanged();
}

void TCustomIxgraph::SetShadowWidth(int32_t v) {
  if (!Store(shadowWidth_, std::clamp(v, 0, kMaxShadowWidth))) return;
  LayoutChanged();
}

void TCustomIxgraph::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  const TChartGeometry g = Geometry();
  const int32_t w = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(AWidth, g.MinWidth()), 0, INT32_MAX));
  const int32_t h = static_cast<int32_t>(std::clamp<int64_t>(std::max<int64_t>(AHeight, g.MinHeight()), 0, INT32_MAX));
  const TRect old = BoundsRect();
  const bool saved = paintSuppressed_;
  paintSuppressed_ = true;
  try {
    TCustomControl::SetBounds(ALeft, ATop, w, h);
    CopySettingsToScales();
    CalcScaleFactors();
  } catch (...) {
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
    standardLayout_ = v;
    const TStandardLayout& l = StandardLayoutData(v);
    SetMarginLeft(l.MarginLeft);
    SetMarginRight(l.MarginRight);
    SetMarginTop(l.MarginTop);
    SetMarginBottom(l.MarginBottom);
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
    for (int32_t i = 5; i <= kLayerCount; ++i) {
      ScalePropsX(i).SetVisible(false);
      ScalePropsY(i).SetVisible(false);
    }
  }
  SetPaintSuppressed(saved);
}

}  // namespace zelk
