// TCustomIxgraph's layers: transforms, range changes, range history, the
// settings objects of the axes and their internal scales.
#include <cmath>

#include "chart/ixgraph.h"

namespace zelk {

namespace {

// Turns a layer number into an array index, layer 1 into 0. ClampLayer brings a number out of
// range to a valid layer first, so the arrays are never read outside.
size_t Index(int32_t Layer) { return static_cast<size_t>(ClampLayer(Layer) - 1); }
// Settings read layer 1 for a layer number out of range.
size_t SettingsIndex(int32_t Layer) { return ValidLayer(Layer) ? static_cast<size_t>(Layer - 1) : 0; }

// A working copy of one axis' settings: ApplyAxisRequest can change it while the settings keep
// their old range until StoreRange.
TAxisRange RangeOf(const TScaleProps& p) {
  return TAxisRange{p.RangeLow(), p.RangeHigh(), p.Logarithmic(), p.MinRange()};
}

}  // namespace

TChartGeometry TCustomIxgraph::Geometry() const {
  TChartGeometry g;
  g.Width = Width();
  g.Height = Height();
  g.MarginLeft = settings_.MarginLeft;
  g.MarginRight = settings_.MarginRight;
  g.MarginTop = settings_.MarginTop;
  g.MarginBottom = settings_.MarginBottom;
  g.Shadow = settings_.ShadowWidth;
  return g;
}

const TLayerMaps& TCustomIxgraph::LayerMaps(int32_t Layer) const { return maps_[Index(Layer)]; }

// Reads the maps as CalcScaleFactors last built them, so a changed range, size or margin shows
// here only after that has run again.
void TCustomIxgraph::WorldToPixel(int32_t Layer, double X, double Y, int32_t& PX, int32_t& PY) const {
  const TLayerMaps& m = maps_[Index(Layer)];
  PX = m.X.ToPixel(X);
  PY = m.Y.ToPixel(Y);
}

void TCustomIxgraph::WorldToPixels(int32_t Layer, TStrided<const double> X, TStrided<const double> Y,
                                   size_t n, TStrided<int32_t> PX, TStrided<int32_t> PY) const {
  const TLayerMaps& m = maps_[Index(Layer)];
  MapPoints(m.X, m.Y, X, Y, n, PX, PY);
}

void TCustomIxgraph::PixelToWorld(int32_t Layer, int32_t PX, int32_t PY, double& X, double& Y) const {
  const TLayerMaps& m = maps_[Index(Layer)];
  X = m.X.ToWorld(PX);
  Y = m.Y.ToWorld(PY);
}

// Rebuilds the maps of every layer from the current geometry and ranges; nothing happens during
// loading or before the layers exist. A logarithmic axis with a range that is not positive throws,
// and the layers before it then already have their new maps.
void TCustomIxgraph::CalcScaleFactors() {
  if (ComponentState().Contains(csLoading) || !layersReady_) return;
  const TChartGeometry g = Geometry();
  for (size_t i = 0; i < propsX_.size(); ++i) {
    const TScaleProps& x = *propsX_[i];
    const TScaleProps& y = *propsY_[i];
    const TAxisMapStatus sx = TAxisMap::Build(g.XAxis(x.RangeLow(), x.RangeHigh(), x.Logarithmic()), maps_[i].X);
    if (sx == amLogNonPositive) throw EZelkIxgraphError("Logarithmic axis must not be negative.");
    const TAxisMapStatus sy = TAxisMap::Build(g.YAxis(y.RangeLow(), y.RangeHigh(), y.Logarithmic()), maps_[i].Y);
    if (sy == amLogNonPositive) throw EZelkIxgraphError("Logarithmic axis must not be negative.");
  }
}

// Sets the range of this one layer, without regard to joint layers; SetJointRange adds those. The
// order matters: the request is limited, then checked against the axis' present settings, then
// stored, and only after that do the scales, the history and the maps read the stored values.
void TCustomIxgraph::SetLayerRange(int32_t Layer, Extended XLow, Extended YLow, Extended XHigh,
                                   Extended YHigh, bool PushHistory, bool ApplyLimits) {
  const size_t i = Index(Layer);
  if (ApplyLimits) {
    if (limits_.XActive())
      ApplyAxisLimits(XLow, XHigh, limits_.XMin, limits_.XMax, PansX(settings_.MouseAction));
    if (limits_.YActive())
      ApplyAxisLimits(YLow, YHigh, limits_.YMin, limits_.YMax, PansY(settings_.MouseAction));
  }
  TScaleProps& px = *propsX_[i];
  TScaleProps& py = *propsY_[i];
  TAxisRange x = RangeOf(px);
  TAxisRange y = RangeOf(py);
  // x and y go in with the old range and come out with the one to store, which need not be the one
  // asked for. The results tell whether the axis changed.
  const bool changedX = ApplyAxisRequest(x, XLow, XHigh);
  const bool changedY = ApplyAxisRequest(y, YLow, YHigh);
  px.StoreRange(x.Low, x.High);
  py.StoreRange(y.Low, y.High);
  CopySettingsToScales(static_cast<int32_t>(i + 1));
  // Pushed after StoreRange, so the entry holds the new ranges. A request that changes neither
  // axis adds no entry.
  if (PushHistory && (changedX || changedY)) PushRangeHistory();
  CalcScaleFactors();
}

TLayerRanges TCustomIxgraph::LayerRanges(int32_t Layer) const {
  const TScaleProps& x = ScalePropsX(Layer);
  const TScaleProps& y = ScalePropsY(Layer);
  return {.XLow = x.RangeLow(), .XHigh = x.RangeHigh(), .YLow = y.RangeLow(), .YHigh = y.RangeHigh()};
}

// One entry holds the ranges of all layers, not just of the one that changed, so it describes a
// complete state.
void TCustomIxgraph::PushRangeHistory() {
  if (ComponentState().Contains(csLoading) || !layersReady_) return;
  TRangeHistoryEntry s;
  for (size_t i = 0; i < s.size(); ++i) s[i] = LayerRanges(static_cast<int32_t>(i) + 1);
  history_.Push(s);
}

// One value that is not finite rejects the whole call and the old limits stay. Swapped bounds are
// put in order: XMin 10 with XMax 2 is kept as 2 to 10.
void TCustomIxgraph::SetPanZoomLimits(Extended XMin, Extended YMin, Extended XMax, Extended YMax) {
  if (!std::isfinite(XMin) || !std::isfinite(YMin) || !std::isfinite(XMax) || !std::isfinite(YMax))
    return;
  limits_ = TPanZoomLimits{std::min(XMin, XMax), std::min(YMin, YMax), std::max(XMin, XMax),
                           std::max(YMin, YMax)};
}

TScalePropsHoriz& TCustomIxgraph::ScalePropsX(int32_t Layer) { return *propsX_[SettingsIndex(Layer)]; }
TScalePropsVert& TCustomIxgraph::ScalePropsY(int32_t Layer) { return *propsY_[SettingsIndex(Layer)]; }
const TScalePropsHoriz& TCustomIxgraph::ScalePropsX(int32_t Layer) const { return *propsX_[SettingsIndex(Layer)]; }
const TScalePropsVert& TCustomIxgraph::ScalePropsY(int32_t Layer) const { return *propsY_[SettingsIndex(Layer)]; }
TScale& TCustomIxgraph::ScaleX(int32_t Layer) { return *scalesX_[SettingsIndex(Layer)]; }
TScale& TCustomIxgraph::ScaleY(int32_t Layer) { return *scalesY_[SettingsIndex(Layer)]; }

void TCustomIxgraph::CopySettingsToScales(int32_t Layer) {
  if (!layersReady_ || ComponentState().Contains(csLoading)) return;
  const size_t i = Index(Layer);
  const TChartGeometry g = Geometry();
  propsX_[i]->CopyToScale(*scalesX_[i], g);
  propsY_[i]->CopyToScale(*scalesY_[i], g);
}

void TCustomIxgraph::CopySettingsToScales() {
  for (int32_t l = 1; l <= kLayerCount; ++l) CopySettingsToScales(l);
}

// While syncs are deferred, a call only leaves a note in syncPending_. Otherwise each layer is set
// again to its own stored range through SetJointRange, which carries the ranges over to the layers
// it controls.
void TCustomIxgraph::SyncScales() {
  if (!layersReady_ || ComponentState().Contains(csLoading)) return;
  if (syncDeferred_ > 0) {
    syncPending_ = true;
    return;
  }
  // The former value is put back, not simply false, because a caller may already have painting
  // suppressed. The layers thus change without painting in between, and one repaint is asked for
  // at the end.
  const bool saved = paintSuppressed_;
  paintSuppressed_ = true;
  CopySettingsToScales();
  for (int32_t l = 1; l <= kLayerCount; ++l) {
    const TScaleProps& x = ScalePropsX(l);
    const TScaleProps& y = ScalePropsY(l);
    SetJointRange(l, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(), false, false);
  }
  paintSuppressed_ = saved;
  RepaintIfAuto();
}

void TCustomIxgraph::SetJointRange(int32_t Layer, Extended XLow, Extended YLow, Extended XHigh,
                                   Extended YHigh, bool PushHistory, bool ApplyLimits) {
  const int32_t layer = ClampLayer(Layer);
  const bool saved = paintSuppressed_;
  SetPaintSuppressed(true);
  {
    // The block ends the history group before painting is allowed again, so the pushes for the
    // layer and for those it controls all fall within one group.
    TRangeHistoryGroup group(history_);
    const TJointLayers& j = *joint_;
    // On a joined axis the request is replaced by the layer's present range, so this call leaves
    // that axis as it is while the other one can still change.
    if (j.XJoined(layer)) {
      XLow = ScalePropsX(layer).RangeLow();
      XHigh = ScalePropsX(layer).RangeHigh();
    }
    if (j.YJoined(layer)) {
      YLow = ScalePropsY(layer).RangeLow();
      YHigh = ScalePropsY(layer).RangeHigh();
    }
    SetLayerRange(layer, XLow, YLow, XHigh, YHigh, PushHistory, ApplyLimits);
    for (int32_t i = 1; i <= kLayerCount; ++i) {
      if (i == layer) continue;
      const int32_t cx = j.XControlledBy(i);
      const int32_t cy = j.YControlledBy(i);
      if (cx != layer && cy != layer) continue;
      // Each axis is read from its own controller, as only one of them may be the changed layer.
      // If layer 2 takes x from layer 1 and y from itself, a change of layer 1 gives it the new x
      // range and its own y range again. SetLayerRange does not come back here, so the changes are
      // passed on one level only.
      const TScaleProps& x = ScalePropsX(cx);
      const TScaleProps& y = ScalePropsY(cy);
      SetLayerRange(i, x.RangeLow(), y.RangeLow(), x.RangeHigh(), y.RangeHigh(), true, false);
    }
  }
  SetPaintSuppressed(saved);
}

void TCustomIxgraph::SetJointLayers(const TJointLayers& v) {
  // The new joints alone move no range; the sync gives the controlled layers the ranges of their
  // controllers at once.
  joint_->Assign(v);
  SyncScales();
}

}  // namespace zelk
