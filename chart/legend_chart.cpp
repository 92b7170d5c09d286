// The chart's legend: its rows (named series, then the program's entries),
// where it lies, its drawing in the paint pipeline and its drag.
#include <algorithm>

#include "chart/render/item_coords.h"
#include "chart/ixgraph.h"
#include "chart/render/legend_drawing.h"

namespace zelk {

// Collects the legend's rows, lays them out and draws them, and lets the user drag the box.
// Drawing and hit testing both build their rows with LegendRows and their box with LayOutLegend. A
// drag lives in legendDrag_: a press inside the box starts it, moves reposition the legend, and a
// release ends it.
void TCustomIxgraph::SetLegend(const TLegend& v) {
  legend_->Assign(v);
  RepaintIfAuto();
}

std::vector<TLegendEntry> TCustomIxgraph::LegendRows() const {
  std::vector<TLegendEntry> rows;
  const TChartData& data = sharing_.Data();
  for (const TChartData::TSeriesSlot& slot : data.Series) {
    // Unnamed series get no row, and a slot whose item index lies outside the item list is passed
    // over before it is used.
    if (slot.Series == nullptr || slot.Series->Name().empty()) continue;
    if (slot.Item < 0 || slot.Item >= data.Items.Count()) continue;
    const TSeriesStyle style = SeriesStyleOf(data.Items[slot.Item]);
    TLegendEntry e;
    e.Text = slot.Series->Name();
    e.Color = style.Color;
    e.Pen = (style.Drawing & sdLine) != 0 ? style.PenStyle : psClear;
    e.LineWidth = style.LineWidth;
    e.Glyph = (style.Drawing & sdMarks) != 0 ? style.Glyph : -1;
    e.Hollow = style.Hollow;
    rows.push_back(std::move(e));
  }
  const std::vector<TLegendEntry>& own = legend_->Entries();
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}

void TCustomIxgraph::DrawLegendOn(TCanvas& Canvas, TPoint Origin, bool Inside) {
  // Inside tells which pass is calling, so the legend is drawn only in the pass that matches its
  // placement.
  if (!legend_->Visible() || InChartArea(legend_->Placement()) != Inside) return;
  const std::vector<TLegendEntry> rows = LegendRows();
  const TLegendLayout layout = LayOutLegend(
      Canvas, *legend_, rows, Geometry());
  DrawLegend(Canvas, *legend_, rows, layout, Origin);
}

TRect TCustomIxgraph::LegendBox() {
  if (!legend_->Visible()) return {};
  const std::vector<TLegendEntry> rows = LegendRows();
  // Measured on the control bitmap, whose every paint draws it over.
  return LayOutLegend(controlBitmap_.Canvas(), *legend_, rows,
                      Geometry())
      .Box;
}

bool TCustomIxgraph::LegendPress(TMouseButton Button, int32_t X, int32_t Y) {
  legendDrag_.Active = false;
  if (Button != mbLeft || !legend_->Visible() || !legend_->Draggable()) return false;
  const TRect box = LegendBox();
  // Right and Bottom are exclusive: a box from 10 to 60 takes a press at 59 but not at 60.
  if (X < box.Left || X >= box.Right || Y < box.Top || Y >= box.Bottom) return false;
  legendDrag_.Active = true;
  legendDrag_.Grab = {X - box.Left, Y - box.Top};
  return true;
}

bool TCustomIxgraph::LegendMove(TShiftState Shift, int32_t X, int32_t Y) {
  if (!legendDrag_.Active) return false;
  // A move without the left button held ends the drag, even if no release was reported.
  if (!Shift.Contains(ssLeft)) {
    legendDrag_.Active = false;
    return false;
  }
  // Dragged, the legend lies where it is put: placement, then the corner,
  // in one repaint.
  const bool was = paintSuppressed_;
  SetPaintSuppressed(true);
  legend_->SetPlacement(lpFree);
  // Subtracting the grab offset keeps the gripped point under the pointer: pressed at 45 on a box
  // starting at 40, the offset is 5, and moving to 100 puts the left edge at 95.
  legend_->SetLeft(SaturatingAdd(X, -int64_t{legendDrag_.Grab.X}));
  legend_->SetTop(SaturatingAdd(Y, -int64_t{legendDrag_.Grab.Y}));
  SetPaintSuppressed(was);
  return true;
}

bool TCustomIxgraph::LegendRelease() {
  const bool was = legendDrag_.Active;
  legendDrag_.Active = false;
  return was;
}

}  // namespace zelk
