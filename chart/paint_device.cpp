// The chart's picture on a device's page (a PDF or SVG file, the printer's
// PDF pages): the steps of the paint pipeline in the same order and at the
// same places, drawn straight onto the page. The screen's paint goes
// through the control bitmap and the chart-area bitmap, to show a finished
// picture at once and to let the quick refresh redraw the chart area
// alone; a page needs neither, and a bitmap copied onto it would be pixels,
// not paths and text. Figures being dragged with the mouse (XOR feedback)
// belong to the window, not to a saved picture, and stay out.
#include "chart/ixgraph.h"
#include "chart/render/item_coords.h"

namespace zelk {

namespace {

// Points every internal scale at the page for a scope, then back at the
// canvas it drew on before.
class TScalesOnPage {
 public:
  TScalesOnPage(TCustomIxgraph& chart, TCanvas& page) : chart_(chart) {
    for (int32_t l = 1; l <= TCustomIxgraph::kLayerCount; ++l)
      for (TScale* s : {&chart.ScaleX(l), &chart.ScaleY(l)}) {
        saved_.push_back(s->TargetCanvas());
        s->SetTargetCanvas(&page, s->TargetOffsetX(), s->TargetOffsetY());
      }
  }
  ~TScalesOnPage() {
    size_t i = 0;
    for (int32_t l = 1; l <= TCustomIxgraph::kLayerCount; ++l)
      for (TScale* s : {&chart_.ScaleX(l), &chart_.ScaleY(l)})
        s->SetTargetCanvas(saved_[i++], s->TargetOffsetX(), s->TargetOffsetY());
  }
  TScalesOnPage(const TScalesOnPage&) = delete;
  TScalesOnPage& operator=(const TScalesOnPage&) = delete;

 private:
  TCustomIxgraph& chart_;
  std::vector<TCanvas*> saved_;
};

}  // namespace

void TCustomIxgraph::PaintOnDevice(TCanvas& page) {
  {
    TScalesOnPage scales(*this, page);
    DrawMarginsAndScales(page);
  }
  // The chart area in its place: a canvas of the area's own coordinates
  // and size, as the chart-area bitmap has them.
  SizeChartArea();
  const int32_t w = chartArea_.Width(), h = chartArea_.Height();
  TCanvas area(page, Rect(settings_.MarginLeft, settings_.MarginTop, SaturatingAdd(settings_.MarginLeft, w),
                          SaturatingAdd(settings_.MarginTop, h)));
  DrawBackground(area, Rect(0, 0, w, h));
  RenderData(area, 0, 0, false, 0);
  DrawMouseTrace(area, MouseTrace(), 0, 0);
  DrawCrossHairLines(0, 0, page, nullptr);
}

}  // namespace zelk
