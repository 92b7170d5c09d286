// Fitting a layer's ranges to what it shows.
#include <cmath>
#include <limits>

#include "chart/chart_internals.h"
#include "chart/ixgraph.h"
#include "chart/model/item_extent.h"

namespace zelk {

namespace {

constexpr Extended kLargest = std::numeric_limits<double>::max();

// The new ends of one axis, or nothing when it shows nothing (then it keeps
// its range). A fit keeps the axis's direction.
bool FitAxis(const TAxisExtent& e, bool logarithmic, double padding, bool reversed, Extended& low, Extended& high) {
  Extended lo, hi;
  if (logarithmic) {
    if (!e.Any || !(e.Max > 0) || !std::isfinite(e.MinPositive)) return false;
    Extended a = std::log(static_cast<Extended>(e.MinPositive)), b = std::log(static_cast<Extended>(e.Max));
    // One value: a decade round it.
    if (a == b) {
      a -= std::log(10.0L) / 2;
      b += std::log(10.0L) / 2;
    }
    const Extended pad = (b - a) * padding;
    lo = std::exp(a - pad);
    hi = std::exp(b + pad);
    lo = std::clamp(lo, static_cast<Extended>(kLogFloor) * 10, kLargest);
    hi = std::clamp(hi, static_cast<Extended>(kLogFloor) * 10, kLargest);
  } else {
    if (!e.Any) return false;
    lo = e.Min;
    hi = e.Max;
    if (lo == hi) {
      // One value: a unit round it, or a tenth of its size.
      const Extended d = lo != 0 ? std::fabs(lo) / 10 : 1;
      lo -= d;
      hi += d;
    }
    const Extended pad = (hi - lo) * padding;
    lo = std::clamp(lo - pad, -kLargest, kLargest);
    hi = std::clamp(hi + pad, -kLargest, kLargest);
  }
  low = reversed ? hi : lo;
  high = reversed ? lo : hi;
  return true;
}

}  // namespace

void TCustomIxgraph::FitToData(int32_t Layer, double Padding) {
  const int32_t layer = Layer >= 1 && Layer <= kLayerCount ? Layer : settings_.ActiveLayer;
  const double padding = std::isfinite(Padding) && Padding > 0 ? Padding : 0;
  // The axis shows what its own layer and the layers joined to it show.
  const TJointLayers& joint = *joint_;
  const auto xOf = [&](int32_t l) { return l >= 1 && l <= kLayerCount && joint.XControlledBy(l) == layer; };
  const auto yOf = [&](int32_t l) { return l >= 1 && l <= kLayerCount && joint.YControlledBy(l) == layer; };
  TAxisExtent ex, ey;
  const auto measure = [&](const TChartData& data, const std::bitset<kClassCount>& shownClass) {
    const TIxItemContainer& items = data.Items;
    for (int32_t i = 0; i < items.Count(); ++i) {
      const TixChartItem& it = items[i];
      if (!shownClass[it.ItemClass] || !LayerVisible(it.Layer)) continue;
      const bool onX = xOf(it.Layer), onY = yOf(it.Layer);
      if (!onX && !onY) continue;
      if (it.Kind == ckSeries) {
        const std::shared_ptr<const TDataSeries> s = data.SeriesAt(it.ParamA);
        if (!s) continue;
        const TSeriesBounds b = s->Bounds();
        if (onX) ex.Merge(TAxisExtent::X(b));
        if (onY) ey.Merge(TAxisExtent::Y(b));
        continue;
      }
      ForEachWorldValue(
          it, [&](double v) { if (onX) ex.Add(v); }, [&](double v) { if (onY) ey.Add(v); });
    }
  };
  measure(sharing_.Data(), settings_.ShowDataClass);
  if (settings_.ShowAnnotations) measure(annotations_, settings_.ShowAnnotClass);

  const TScaleProps& px = ScalePropsX(layer);
  const TScaleProps& py = ScalePropsY(layer);
  Extended xLow = px.RangeLow(), xHigh = px.RangeHigh(), yLow = py.RangeLow(), yHigh = py.RangeHigh();
  const bool fitX = FitAxis(ex, px.Logarithmic(), padding, xLow > xHigh, xLow, xHigh);
  const bool fitY = FitAxis(ey, py.Logarithmic(), padding, yLow > yHigh, yLow, yHigh);
  if (!fitX && !fitY) return;
  // One step of zoom undo, as a zoom with the mouse is.
  internals_->Mouse->BeginUserAction();
  SetJointRange(layer, xLow, yLow, xHigh, yHigh, /*PushHistory=*/true, /*ApplyLimits=*/false);
  internals_->Mouse->EndUserAction();
}

}  // namespace zelk
