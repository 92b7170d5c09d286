// The recorded mouse trace, drawn again on every full repaint: its world
// points follow pans and zooms of the active layer.
#include "chart/ixgraph.h"
#include "chart/render/item_coords.h"

namespace zelk {

void TCustomIxgraph::DrawMouseTrace(TCanvas& c, const TMouseTrace& Trace, int32_t ox, int32_t oy) {
  if (Trace.Empty()) return;
  const TColor pen = c.Pen().Color();
  const int32_t width = c.Pen().Width();
  const TPenStyle style = c.Pen().Style();
  const TBrushStyle brush = c.Brush().Style();
  // The mapped pixels count from the control's corner, so the margin comes off before the target's
  // origin is added: ox 50 with a left margin of 40 shifts by 10, and pixel 100 lands on 110. The
  // difference is formed in 64 bits so that it cannot overflow.
  const int64_t dx = int64_t{ox} - settings_.MarginLeft, dy = int64_t{oy} - settings_.MarginTop;
  const auto toCanvas = [&](const TMouseTracePoint& p) {
    int32_t px = 0, py = 0;
    WorldToPixel(settings_.ActiveLayer, p.X, p.Y, px, py);
    return TPoint{SaturatingAdd(px, dx), SaturatingAdd(py, dy)};
  };
  for (int32_t k = 1; k < Trace.Count(); ++k) {
    const TMouseTracePoint& from = Trace.Point(k - 1);
    // A point that ends a stroke is not joined to its successor: if point 1 of 0, 1, 2 has the
    // flag, only 0-1 is drawn. Colour and mode come from the segment's later point.
    if (from.Flags & kTraceStrokeEnd) continue;
    const TMouseTracePoint& to = Trace.Point(k);
    c.Pen().SetColor(to.Color);
    c.Pen().SetMode((to.Flags & kTraceInvert) ? pmXor : pmCopy);
    const TPoint a = toCanvas(from), b = toCanvas(to);
    c.MoveTo(a.X, a.Y);
    c.LineTo(b.X, b.Y);
    c.Pen().SetMode(pmCopy);
  }
  c.Pen().SetColor(pen);
  c.Pen().SetWidth(width);
  c.Pen().SetStyle(style);
  c.Brush().SetStyle(brush);
}

}  // namespace zelk
