// The chart's life: construction with its defaults, loading, copying, and
// the owned settings objects.
#include <cmath>
#include <string>

#include "chart/chart_internals.h"
#include "chart/ixgraph.h"
#include "platform/raster/canvas.h"

namespace zelk {

namespace {

template <size_t N, class T>
T& Nearest(std::array<std::unique_ptr<T>, N>& a, int32_t n) {
  return *a[static_cast<size_t>(std::clamp<int32_t>(n, 1, static_cast<int32_t>(N)) - 1)];
}

}  // namespace

void TCustomIxgraph::ApplyDefaults() {
  std::weak_ptr<TCustomIxgraph*> token = aliveToken_;
  const auto repaint = [token] {
    if (auto self = token.lock()) (*self)->RepaintIfAuto();
  };
  // Every plain setting back to its default. Nothing repaints while the
  // defaults go in; AutoRedraw is on at the end.
  const TChartSettings kept = settings_;
  settings_ = TChartSettings{};
  settings_.AutoRedraw = false;
  // Not among the defaults: the mouse trace's look and the wheel's step.
  settings_.MouseTraceColor = kept.MouseTraceColor;
  settings_.MouseTraceInvert = kept.MouseTraceInvert;
  settings_.WheelZoomStep = kept.WheelZoomStep;
  for (auto& c : crossHairs_) c = std::make_unique<TCrossHair>();
  for (auto& l : textLabels_) l = std::make_unique<TTextLabel>();
  backGround_ = std::make_unique<TBakGndImg>();
  legend_ = std::make_unique<TLegend>();
  CreateLayers();
  SetBounds(Left(), Top(), 280, 200);
  textFont_.Assign(Font());

  // The defaults proper.
  paintSuppressed_ = true;
  for (int32_t n = 1; n <= 4; ++n) {
    TCrossHair& c = CrossHair(n);
    c.BindOwner(aliveToken_, repaint);
    c.SetPosX(0);
    c.SetPosY(0);
    c.SetLayer(n);
    c.SetHomeLayer(n);
    c.SetColor(clRed);
    c.SetMode(chOff);
    c.SetLineType(psDashDotDot);
    c.SetLineWid(1);
  }
  for (int32_t n = 1; n <= 50; ++n) {
    TTextLabel& l = TextLabel(n);
    l.BindOwner(aliveToken_, repaint);
    l.SetPosX(0);
    l.SetPosY(0);
    l.SetLayer(1);
    l.SetAttachToData(tlamBoth);
    l.SetAlignment(taCenter);
    l.SetVerticalAlignment(vaBottom);
    l.SetColorBkg(clWhite);
    l.SetColorBorder(clBlack);
    l.SetShadowDx(3);
    l.SetShadowDy(3);
    l.SetColorShadow(8421504);
    l.SetTransparent(false);
    l.SetCaption("");
    l.SetFont(Font());
    l.SetVisible(false);
    l.SetMode(tlOff);
  }
  annotations_.LongTexts.Clear();
  DataLongTexts().Clear();
  backGround_->BindOwner(aliveToken_, repaint);
  backGround_->SetName("");
  legend_->BindOwner(aliveToken_, repaint);
  legend_->Font().Assign(Font());
  chartArea_.SetPixelFormat(pf32bit);
  {
    // The screen's pixel aspect, for isometric ranges.
    TBitmap probe(10, 10);
    ax_ = GetDeviceCaps(probe.Canvas().Handle(), ASPECTX);
    ay_ = GetDeviceCaps(probe.Canvas().Handle(), ASPECTY);
    if (ax_ <= 0 || ay_ <= 0) ax_ = ay_ = 1;
  }
  SetStandardLayout(ixl_X1Bottom_Y1Left);
  SizeChartArea();
  CopySettingsToScales();
  CalcScaleFactors();
  history_.Clear();
  PushRangeHistory();
  limits_ = TPanZoomLimits{};
  internals_->Mouse->Reset();
  settings_.AutoRedraw = true;
  // What forms compare the axis settings with: these axes as built.
  for (size_t i = 0; i < propsX_.size(); ++i) {
    auto x = std::make_shared<TScalePropsHoriz>();
    x->Assign(*propsX_[i]);
    propsX_[i]->SetStorageReference(std::move(x));
    auto y = std::make_shared<TScalePropsVert>();
    y->Assign(*propsY_[i]);
    propsY_[i]->SetStorageReference(std::move(y));
  }
}

TCrossHair& TCustomIxgraph::CrossHair(int32_t n) { return Nearest(crossHairs_, n); }
const TCrossHair& TCustomIxgraph::CrossHair(int32_t n) const {
  return *crossHairs_[static_cast<size_t>(std::clamp(n, 1, 4) - 1)];
}
TTextLabel& TCustomIxgraph::TextLabel(int32_t n) { return Nearest(textLabels_, n); }
const TTextLabel& TCustomIxgraph::TextLabel(int32_t n) const {
  return *textLabels_[static_cast<size_t>(std::clamp(n, 1, 50) - 1)];
}

void TCustomIxgraph::SetBackGroundImg(const TBakGndImg& v) {
  backGround_->Assign(v);
  RepaintIfAuto();
}

// Pan grid steps and offsets: non-finite values are ignored.
void TCustomIxgraph::SetPanGridDx(double v) { if (std::isfinite(v)) settings_.PanGridDx = v; }
void TCustomIxgraph::SetPanGridDy(double v) { if (std::isfinite(v)) settings_.PanGridDy = v; }
void TCustomIxgraph::SetPanGridOffsX(double v) { if (std::isfinite(v)) settings_.PanGridOffsX = v; }
void TCustomIxgraph::SetPanGridOffsY(double v) { if (std::isfinite(v)) settings_.PanGridOffsY = v; }

void TCustomIxgraph::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TCustomIxgraph*>(&Source);
  if (!s) {
    TCustomControl::Assign(Source);
    return;
  }
  if (s == this) return;
  const bool saved = paintSuppressed_;
  paintSuppressed_ = true;
  {
    TSyncDeferral defer(*this);
    SetTag(s->Tag());
    // Every plain setting at once (chart/model/chart_settings.h).
    settings_ = s->settings_;
    ax_ = s->ax_;
    ay_ = s->ay_;

    // Items are copied, never the links of data sharing: this chart leaves
    // its group, takes a copy of the source's data list (with its texts) and
    // joins the source's master, if any (chart/data_sharing.h).
    sharing_.AssignFrom(s->sharing_, settings_.AllocSize);
    CopyChartDataInto(annotations_, s->annotations_, CopiedListCapacity(s->annotations_.Items.Count(), settings_.AllocSize));
    // A gesture under way belongs to the source's window: this chart's own
    // drag, figure and box pick end here instead of taking the source's.
    internals_->Mouse->Reset();
    internals_->Mouse->CopyHistoryFrom(*s->internals_->Mouse);
    for (int32_t l = 1; l <= kLayerCount; ++l)
      internals_->Mouse->SetLayerMouseActive(l, s->internals_->Mouse->LayerMouseActive(l));

    // Layers: the settings (which stay bound to this chart), visibility,
    // transforms and history. The internal scales follow from the settings.
    for (size_t i = 0; i < propsX_.size(); ++i) {
      propsX_[i]->Assign(*s->propsX_[i]);
      propsY_[i]->Assign(*s->propsY_[i]);
      maps_[i] = s->maps_[i];
    }
    history_ = s->history_;
    limits_ = s->limits_;

    backGround_->Assign(*s->backGround_);
    legend_->Assign(*s->legend_);
    for (size_t i = 0; i < crossHairs_.size(); ++i) crossHairs_[i]->Assign(*s->crossHairs_[i]);
    for (size_t i = 0; i < textLabels_.size(); ++i) textLabels_[i]->Assign(*s->textLabels_[i]);
    joint_->Assign(*s->joint_);
    textFont_.Assign(s->textFont_);

    // A copy behaves as its source: the chart's own events go with it
    // (OnBeforeRenderText and the framework's events stay the control's).
    OnMouseMoveInChart = s->OnMouseMoveInChart;
    OnZoomPan = s->OnZoomPan;
    OnSelectRect = s->OnSelectRect;
    OnRubberBand = s->OnRubberBand;
    OnScaleTickDrawn = s->OnScaleTickDrawn;
    OnBeforeTickLabel = s->OnBeforeTickLabel;
    OnBeforeRenderChartItem = s->OnBeforeRenderChartItem;
    OnDataRendered = s->OnDataRendered;
    OnBeforeRenderData = s->OnBeforeRenderData;
    OnBeforeCrossHairMove = s->OnBeforeCrossHairMove;
    OnScalesRendered = s->OnScalesRendered;
    OnCrossHairMove = s->OnCrossHairMove;
    OnTextLabelMove = s->OnTextLabelMove;
    OnMouseLeave = s->OnMouseLeave;
    OnMouseEnter = s->OnMouseEnter;
    SizeChartArea();
    syncPending_ = true;
  }
  CalcScaleFactors();
  // Painting stays as this control's own window allows.
  paintSuppressed_ = saved;
  RepaintIfAuto();
}


void TCustomIxgraph::CreateLayers() {
  std::weak_ptr<TCustomIxgraph*> token = aliveToken_;
  const auto sync = [token] {
    if (auto self = token.lock()) (*self)->SyncScales();
  };
  for (size_t i = 0; i < propsX_.size(); ++i) {
    const int32_t layer = static_cast<int32_t>(i + 1);
    propsX_[i] = std::make_unique<TScalePropsHoriz>();
    propsY_[i] = std::make_unique<TScalePropsVert>();
    scalesX_[i] = std::make_unique<TScale>();
    scalesY_[i] = std::make_unique<TScale>();
    const bool odd = layer % 2 == 1;
    TScalePropsHoriz& x = *propsX_[i];
    TScalePropsVert& y = *propsY_[i];
    x.SetScaleLocation(odd ? slBottom : slTop);
    y.SetScaleLocation(odd ? slLeft : slRight);
    x.SetScalePos((layer - 1) / 2 * 30);
    y.SetScalePos((layer - 1) / 2 * 50);
    x.SetColorScale(LayerScaleColor(layer));
    y.SetColorScale(LayerScaleColor(layer));
    x.BindOwner(this, aliveToken_, sync);
    y.BindOwner(this, aliveToken_, sync);
    for (TScale* s : {scalesX_[i].get(), scalesY_[i].get()}) {
      const bool horiz = s == scalesX_[i].get();
      s->SetName((horiz ? "IX_FScale_X_" : "IX_FScale_Y_") + std::to_string(layer));
      s->SetPaintSuspended(true);
      s->SetEmbedded(true);
      s->SetTransparent(true);
      s->SetFrameStyle(fsNone);
      s->SetColorBackGnd(settings_.WindColor);
      s->SetTargetCanvas(&controlBitmap_.Canvas(), 0, 0);
      s->OnScaleTickDrawn = [token](TObject* Sender, TCanvas* Canvas, TScaleType Type, double Pos,
                                    int32_t X, int32_t Y) {
        auto self = token.lock();
        if (self) Fire((*self)->OnScaleTickDrawn, Sender, Canvas, Type, Pos, X, Y);
      };
      s->OnBeforeTickLabel = [token](TObject* Sender, TScaleType Type, double Pos, std::string& Label) {
        auto self = token.lock();
        if (self) Fire((*self)->OnBeforeTickLabel, Sender, Type, Pos, Label);
      };
      s->OnZoomPan = [sync](TObject*) { sync(); };
    }
  }
  joint_ = std::make_unique<TJointLayers>();
  joint_->BindOwner(
      aliveToken_,
      [token](int32_t Layer, bool XAxis) {
        auto self = token.lock();
        if (!self) return;
        TCustomIxgraph& c = **self;
        const TJointLayers& j = c.JointLayers();
        // The controller's range on the joined axis, the layer's own on the other.
        const TScaleProps& x = c.ScalePropsX(XAxis ? j.XControlledBy(Layer) : Layer);
        const TScaleProps& y = c.ScalePropsY(XAxis ? Layer : j.YControlledBy(Layer));
        c.SetLayerRange(Layer, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(), false, false);
      },
      [token] {
        if (auto self = token.lock()) (*self)->RepaintIfAuto();
      });
  layersReady_ = true;
}

void TCustomIxgraph::Loaded() {
  TCustomControl::Loaded();
  // Geometry and transforms settle once, now that every value is read.
  SizeChartArea();
  SyncScales();
  CalcScaleFactors();
  RepaintIfAuto();
}

}  // namespace zelk
