/*
 * Draws mouse feedback with the pen and brush of the canvas it is given, either a batch of XOR
 * figures or one trace segment. Both put the pen back to copying, since later drawing would
 * otherwise be mixed with the picture.
 */
#include "chart/mouse/xor_feedback.h"

#include "platform/raster/canvas.h"

namespace zelk {

void DrawXorFigures(TCanvas& canvas, const TXorCommands& figures) {
  if (figures.Count == 0) return;
  // White in XOR inverts the colour under it, so the same figures drawn again bring the old pixels
  // back.
  canvas.Pen().SetMode(pmXor);
  canvas.Pen().SetColor(clWhite);
  canvas.Brush().SetStyle(bsClear);
  for (int i = 0; i < figures.Count; ++i) {
    const TXorFigure& f = figures.Figures[static_cast<size_t>(i)];
    if (f.Line) {
      canvas.MoveTo(f.A.X, f.A.Y);
      canvas.LineTo(f.B.X, f.B.Y);
    } else {
      canvas.Rectangle(f.A.X, f.A.Y, f.B.X, f.B.Y);
    }
  }
  canvas.Pen().SetMode(pmCopy);
  canvas.Brush().SetStyle(bsSolid);
}

void DrawTraceSegment(TCanvas& canvas, TPoint from, TPoint to, TColor color, bool invert) {
  canvas.Pen().SetColor(color);
  canvas.Pen().SetMode(invert ? pmXor : pmCopy);
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
  canvas.Pen().SetMode(pmCopy);
}

}  // namespace zelk
