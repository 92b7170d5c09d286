#include "chart/chart_internals.h"
#include "chart/ixgraph.h"

#include <algorithm>

#include "platform/model/setting.h"
#include "platform/raster/canvas.h"

namespace zelk {

TCustomIxgraph::TCustomIxgraph(TComponent* AOwner)
    : TCustomControl(AOwner),
      sharing_(*this, [this] { RepaintIfAuto(); }),
      aliveToken_(std::make_shared<TCustomIxgraph*>(this)) {
  // Nothing paints until the window exists: a half-built chart has no
  // sensible picture, and a form being read sets dozens of properties.
  paintSuppressed_ = true;
  CreateInternals();
  ApplyDefaults();
}

TCustomIxgraph::~TCustomIxgraph() {
  // Handlers held by parts or copied elsewhere find the chart gone.
  aliveToken_.reset();
  Destroying();
}

void TCustomIxgraph::CreateWnd() {
  TCustomControl::CreateWnd();
  paintSuppressed_ = false;
  Invalidate();
}

void TCustomIxgraph::PaintForPicture() {
  // A chart made in code paints nothing until it has a window; a picture
  // asked for explicitly is painted anyway, and the suppression stays.
  const bool saved = paintSuppressed_;
  paintSuppressed_ = false;
  try {
    TCustomControl::PaintForPicture();
  } catch (...) {
    paintSuppressed_ = saved;
    throw;
  }
  paintSuppressed_ = saved;
}

void TCustomIxgraph::SetPaintSuppressed(bool value) {
  if (value == paintSuppressed_) return;
  paintSuppressed_ = value;
  if (!value) Repaint();
}

void TCustomIxgraph::RepaintIfAuto() {
  // While painting is suppressed a repaint would only blank the window.
  if (ComponentState().Contains(csLoading) || paintSuppressed_) return;
  if (settings_.AutoRedraw || ComponentState().Contains(csDesigning)) Repaint();
}

// --- Display lists ---------------------------------------------------------

void TCustomIxgraph::AddMark(double x, double y, uint8_t MarkType) {
  TIxItemContainer& list = ListForAdding(1);
  TixChartItem& item = list.Append(settings_.AllocSize);
  item.Kind = ckMark;
  item.Layer = settings_.ActiveLayer;
  item.ItemClass = settings_.ClassDefault;
  item.PosX = x;
  item.PosY = y;
  item.Color = settings_.DataColor;
  item.PenStyle = settings_.PenStyle;
  item.LineWidth = settings_.LineWidth;
  item.MarkNum = MarkType;
  item.PosMode = pmWorld;
  ItemAppended(list);
}

int32_t TCustomIxgraph::AddItem(const TixChartItem& item) {
  TIxItemContainer& list = ListForAdding(1);
  list.Append(settings_.AllocSize) = item;
  ItemAppended(list);
  return list.Count() - 1;
}

void TCustomIxgraph::ItemAppended(const TIxItemContainer& list) {
  // The data list's runs take the item in while it is in the cache: the
  // next paint then only maps positions. (Annotations rebuild theirs.)
  if (&list != &DataItems()) return;
  const TixChartItem& it = list[list.Count() - 1];
  const bool shown = settings_.ShowDataClass[it.ItemClass] && LayerVisible(it.Layer);
  if (internals_->ItemRuns[0].Appended(list, shown) || list.Count() != 1) return;
  // The first item of an empty list: runs for the screen's walk start here,
  // so a list filled before its first paint is not walked again then.
  TItemRunCache::TStructureKey empty = TChartInternals::RunStructureKey(*this, list, /*Walk=*/0, /*BlackWhite=*/false, false);
  empty.Count = 0;
  --empty.List.Changes;
  internals_->ItemRuns[0].StartEmpty(empty);
  internals_->ItemRuns[0].Appended(list, shown);
}

void TCustomIxgraph::ClearItems() {
  SizeChartArea();
  DrawBackground(chartArea_.Canvas(), Rect(0, 0, chartArea_.Width(), chartArea_.Height()));
  DataList().Clear();
  sharing_.Data().Series.clear();
  internals_->Mouse->Trace().Clear();
}

void TCustomIxgraph::ShowItems() {
  if (Visible()) {
    // Refreshing the chart area alone beside axes whose range changed since
    // they were drawn would show the new data against the old numbers.
    if (!settings_.AutoRedraw || internals_->DrawnAxes.Stale(TChartInternals::AxisLooks(*this))) {
      Repaint();
    } else {
      RenderChartArea();
      DrawCrossHairs(settings_.MarginLeft, settings_.MarginTop, Canvas(), chartArea_);
      // Figures being dragged stay on the new picture.
      internals_->Mouse->RedrawLiveFigures();
    }
  }
  // The other charts of the group show the same list.
  sharing_.RepaintOtherMembers();
}

// --- Drawing state ------------------------------------------------------------

void TCustomIxgraph::SetClassDefault(uint8_t c) {
  if (c != 255) settings_.ClassDefault = c;  // 255 is kept free as "no class"
}

void TCustomIxgraph::SetActiveLayer(int32_t layer) {
  if (layer >= 1 && layer <= kLayerCount) settings_.ActiveLayer = layer;
}

// The text alignment and the colours of the frame, area, margins, grid and
// shadow repaint on every write, also of the value they have.
void TCustomIxgraph::SetTextAlignment(TAlignment a) {
  WriteSetting(settings_.TextAlignment, a, TOnWrite::Always, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetChartColor(TColor c) {
  WriteSetting(settings_.ChartColor, c, TOnWrite::Always, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetChartFrameColor(TColor c) {
  WriteSetting(settings_.ChartFrameColor, c, TOnWrite::Always, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetWindColor(TColor c) {
  WriteSetting(settings_.WindColor, c, TOnWrite::Always, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetGridColor(TColor c) {
  WriteSetting(settings_.GridColor, c, TOnWrite::Always, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetShadowColor(TColor c) {
  WriteSetting(settings_.ShadowColor, c, TOnWrite::Always, [this] { RepaintIfAuto(); });
}
void TCustomIxgraph::SetShadowBakColor(TColor c) {
  WriteSetting(settings_.ShadowBakColor, c, TOnWrite::Always, [this] { RepaintIfAuto(); });
}

void TCustomIxgraph::SetAllocSize(int32_t v) {
  if (v >= 1 && v <= 1000000) settings_.AllocSize = v;
}

void TCustomIxgraph::SetMaxItemCount(int32_t v) { settings_.MaxItemCount = std::max(v, 0); }

void TCustomIxgraph::SetAvoidDuplicateMarks(bool v) {
  if (v == settings_.AvoidDuplicateMarks) return;
  settings_.AvoidDuplicateMarks = v;
  Repaint();
}

void TCustomIxgraph::SetMinDupMarkDist(int32_t v) {
  if (v == settings_.MinDupMarkDist) return;
  settings_.MinDupMarkDist = std::clamp(v, 1, 3);
  Repaint();
}

bool TCustomIxgraph::LayerVisible(int32_t layer) const {
  return layer >= 1 && layer <= kLayerCount && settings_.LayerVisible[static_cast<size_t>(layer - 1)];
}

void TCustomIxgraph::SetLayerVisible(int32_t layer, bool v) {
  if (layer >= 1 && layer <= kLayerCount) settings_.LayerVisible[static_cast<size_t>(layer - 1)] = v;
}

// --- Margins and chart area ---------------------------------------------------

void TCustomIxgraph::SizeChartArea() {
  // While a form is read the size settles only once, after loading.
  if (ComponentState().Contains(csLoading)) return;
  const TSize32 s = Geometry().ChartAreaBitmap();
  if (chartArea_.Width() != s.Width || chartArea_.Height() != s.Height) chartArea_.SetSize(s.Width, s.Height);
}

// Painting is in chart/paint.cpp, the data pass in chart/data_pass.cpp.

}  // namespace zelk
