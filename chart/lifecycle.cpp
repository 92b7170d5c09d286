// Construction of the chart's owned parts and their wiring.
#include <string>

#include "chart/ixgraph.h"

namespace zelk {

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
      s->SetColorBackGnd(windColor_);
      s->SetTargetCanvas(&controlBitmap_.Canvas(), 0, 0);
      s->OnScaleTickDrawn = [token](TObject* Sender, TCanvas* Canvas, TScaleType Type, double Pos,
                                    int32_t X, int32_t Y) {
        auto self = token.lock();
        if (self && (*self)->OnScaleTickDrawn) (*self)->OnScaleTickDrawn(Sender, Canvas, Type, Pos, X, Y);
      };
      s->OnBeforeTickLabel = [token](TObject* Sender, TScaleType Type, double Pos, std::string& Label) {
        auto self = token.lock();
        if (self && (*self)->OnBeforeTickLabel) (*self)->OnBeforeTickLabel(Sender, Type, Pos, Label);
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
