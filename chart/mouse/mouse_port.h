// The chart as its mouse handlers see it: TChartMouse reaches the layers,
// scales, crosshairs, labels, painting and events of a TCustomIxgraph
// through this port.
#pragma once

#include "chart/mouse/mouse.h"

namespace zelk {

class TCustomIxgraph;

// Keeps nothing of its own but the chart reference: queries read the chart anew at each call and
// commands go straight on to it, so there is no cached state to keep in step.
class TIxgraphMousePort final : public TMousePort {
 public:
  explicit TIxgraphMousePort(TCustomIxgraph& chart) : c_(chart) {}

  TMouseSettings MouseSettings() const override;
  TChartGeometry Frame() const override;
  TAxisRanges LayerRanges(int32_t layer) const override;
  void SetLayerRanges(int32_t layer, const TLayerRanges& r, bool applyLimits,
                      bool pushHistory) override;
  void PushRangeHistory() override;
  void PixelToWorld(int32_t layer, int32_t x, int32_t y, double& wx, double& wy) const override;
  TPoint WorldToPixel(int32_t layer, double wx, double wy) const override;
  TScaleBand ScaleAxis(int32_t layer, bool horizontal) const override;
  void SetScaleAxisAction(int32_t layer, bool horizontal, TMouseActMode action) override;
  // The spot is in pixels, converted through the crosshair's own layer, while MoveCrossHair takes
  // world coordinates of that layer. CrossHairLayer tells which layer to convert with.
  TCrossHairSpot CrossHair(int32_t n) const override;
  int32_t CrossHairLayer(int32_t n) const override;
  void MoveCrossHair(int32_t n, double wx, double wy) override;
  TLabelSpot Label(int32_t n) const override;
  TLabelPlace LabelPlace(int32_t n) const override;
  // x and y are stored as the label's position unchanged, so they must already be in its units:
  // world values on an axis attached to data, pixels on the other. LabelPlace tells which applies.
  void MoveLabel(int32_t n, double x, double y) override;
  bool PaintSuppressed() const override;
  void SetPaintSuppressed(bool value) override;
  void RepaintNow() override;
  void DrawXor(const TXorCommands& figures) override;
  void DrawTraceSegment(TPoint from, TPoint to, TColor color, bool invert) override;
  void SetScreenCursor(TCursor cursor) override;
  void FireZoomPan() override;
  void FireRubberBand(int32_t layer, double x1, double y1, double x2, double y2) override;
  void FireSelectRect(int32_t layer, double x1, double y1, double x2, double y2) override;
  bool FireBeforeCrossHairMove(int32_t n, int32_t dx, int32_t dy) override;
  void FireCrossHairMove(int32_t n) override;
  void FireTextLabelMove(int32_t n) override;
  void FireMouseMoveInChart(bool inChart, TShiftState shift, double wx, double wy) override;
  void DoubleClickInArea() override;

 private:
  // Not owned. The chart must outlive the port, which holds because the port lives in the chart's
  // internals.
  TCustomIxgraph& c_;
};

}  // namespace zelk
