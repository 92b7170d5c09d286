#include "platform/raster/canvas.h"
#include "platform/raster/printer.h"
#include "scale/scale_draw_internal.h"

namespace zelk::scaledraw {

void PrepareCanvas(TScale& scale, TCanvas& canvas) {
  // On paper the text keeps the pixel height it has on the screen: the point
  // size is taken at the screen's resolution and the resulting height is
  // then carried over to the printer's.
  if (&canvas == &Printer().Canvas()) {
    TFont& f = canvas.Font();
    f.SetPixelsPerInch(GetDeviceCaps(ScreenDC(), LOGPIXELSY));
    f.SetSize(scale.Font().Size());
    f.SetPixelsPerInch(GetDeviceCaps(canvas.Handle(), LOGPIXELSY));
    // Labels, date lines, messages and the caption are placed by their
    // top-left corner; an alignment another printout left on the shared
    // printer canvas would move each by its own size.
    SetTextAlign(canvas.Handle(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
  }
  canvas.Brush().SetStyle(scale.Transparent() ? bsClear : bsSolid);
  scale.TickList().Clear();
}

std::string LabelText(TScale& scale, TScaleType type, double pos, std::string_view text) {
  std::string label(text);
  Fire(scale.OnBeforeTickLabel, &scale, type, pos, label);
  return label;
}

void RaiseTickDrawn(TScale& scale, TCanvas& canvas, TScaleType type, double pos, int64_t x,
                    int64_t y) {
  Fire(scale.OnScaleTickDrawn, &scale, &canvas, type, pos, Px(x), Px(y));
}

int64_t CaptionLeft(TCanvas& canvas, const TScale& scale, int64_t x) {
  switch (scale.CaptionAlignment()) {
    case taRightJustify: return x - canvas.TextWidth(scale.Caption());
    case taCenter: return x - canvas.TextWidth(scale.Caption()) / 2;
    default: return x;
  }
}

TTickParams DrawingParams(const TScale& scale, bool vertical) {
  TTickParams p = scale.TickParams();
  // The drawing routine, not the type, says which way the scale runs.
  p.Vertical = vertical;
  return p;
}

}  // namespace zelk::scaledraw
