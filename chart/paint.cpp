// The paint pipeline: margins, shadow and scales into the control bitmap,
// the chart area (background and data pass) into its own bitmap, the copy
// of one into the other and of the result onto the surface.
#include <algorithm>

#include "chart/ixgraph.h"

namespace zelk {

namespace {

class TPaintGuard {
 public:
  explicit TPaintGuard(bool& flag) : flag_(flag) { flag_ = true; }
  ~TPaintGuard() { flag_ = false; }
  TPaintGuard(const TPaintGuard&) = delete;
  TPaintGuard& operator=(const TPaintGuard&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void TCustomIxgraph::DrawBackground(TCanvas& canvas, const TRect& area) {
  TBackgroundInput in;
  in.ChartColor = chartColor_;
  in.ChartFrameColor = chartFrameColor_;
  in.MarginLeft = marginLeft_;
  in.MarginTop = marginTop_;
  background_.Draw(canvas, area.Left, area.Top, area.Width(), area.Height(), in);
}

void TCustomIxgraph::RenderChartArea() {
  SizeChartArea();
  DrawBackground(chartArea_.Canvas(), Rect(0, 0, chartArea_.Width(), chartArea_.Height()));
  RenderDataToBitmap(chartArea_, 0, 0, false, 0);
}

void TCustomIxgraph::DrawMarginsAndScales(TCanvas& c) {
  const int32_t W = Width(), H = Height(), S = shadowWidth_;
  const TSize32 cs = Geometry().ControlBitmap();
  controlBitmap_.SetSize(cs.Width, cs.Height);
  c.Pen().SetStyle(psSolid);
  c.Pen().SetMode(pmCopy);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(windColor_);
  c.Brush().SetColor(windColor_);
  // A brush left clear by the caption of the last repaint would let the old
  // picture (tick labels before a pan) show through.
  c.Brush().SetStyle(bsSolid);
  c.Rectangle(0, 0, W, H);
  if (S > 0) {
    c.Pen().SetColor(shadowBakColor_);
    c.Brush().SetColor(shadowBakColor_);
    c.Rectangle(W - S, 0, W, S);
    c.Rectangle(0, H - S, S, H);
    c.Brush().SetColor(shadowColor_);
    c.Pen().SetColor(shadowColor_);
    const int32_t e = S - 1;
    const TPoint bottom[4] = {{e, H - S}, {S - 1, H - 1}, {W - 1, H - 1}, {W - S, H - S}};
    c.Polygon(bottom);
    const TPoint right[4] = {{W - S, H - S}, {W - 1, H - 1}, {W - 1, S - 1}, {W - S, e}};
    c.Polygon(right);
    c.Pen().SetColor(clBlack);
    const TPoint body[5] = {{0, 0}, {W - S, 0}, {W - S, H - S}, {0, H - S}, {0, 0}};
    c.Polyline(body);
  }
  c.Pen().SetColor(chartFrameColor_);
  c.SetFont(Font());
  CalcScaleFactors();
  for (int32_t l = 1; l <= kLayerCount; ++l) {
    CopySettingsToScales(l);
    ScaleX(l).ForceRepaint();
  }
  for (int32_t l = 1; l <= kLayerCount; ++l) ScaleY(l).ForceRepaint();
  if (OnScalesRendered) OnScalesRendered(this, &c, 0, 0);
}

void TCustomIxgraph::Paint() {
  if (paintSuppressed_ || ComponentState().Contains(csLoading)) return;
  if (!Visible() && !ComponentState().Contains(csDesigning)) return;
  // Repaints asked for while painting are dropped: the picture being made
  // already shows the state they would show.
  if (inPaint_) return;
  TPaintGuard guard(inPaint_);
  TCanvas& c = controlBitmap_.Canvas();
  DrawMarginsAndScales(c);
  RenderChartArea();
  c.Draw(marginLeft_, marginTop_, chartArea_);
  Canvas().Draw(0, 0, controlBitmap_);
  // Figures being dragged stay on the new picture.
  mouse_->RedrawLiveFigures();
}

}  // namespace zelk
