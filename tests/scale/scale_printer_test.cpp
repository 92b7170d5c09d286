// A scale drawn on the printer's canvas, which other printouts share: text
// must not move with an alignment someone else left on it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/raster/printer.h"
#include "scale/scale.h"

namespace zelk {
namespace {

// The box around the pixels of one colour in the top-left w x h corner.
TRect BoxOf(TCanvas& c, TColor colour, int w, int h) {
  TRect box{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (c.Pixels(x, y) == colour) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x);
        box.Bottom = std::max(box.Bottom, y);
      }
  return box;
}

// White paper, black ticks, text cells filled in red.
void Prepare(TCanvas& c, int w, int h) {
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clWhite);
  c.FillRect(TRect{0, 0, w, h});
  c.Pen().SetColor(clBlack);
  c.Font().SetColor(clBlack);
  c.Brush().SetColor(clRed);
}

TEST(ScalePrinting, LabelsAndCaptionIgnoreAnAlignmentLeftOnThePrinter) {
  constexpr int w = 320, h = 80;
  const int32_t dpi = Printer().Dpi();
  Printer().SetDpi(150);  // a smaller page; text keeps its screen pixel height
  for (const TScaleType type : {sctXB, sctYL}) {
    SCOPED_TRACE(type);
    TScale s;
    s.SetScaleType(type);
    s.SetBounds(0, 0, w, h);
    s.SetCaption("Volt");
    s.Font().SetSize(10);

    TBitmap screen(w, h);
    Prepare(screen.Canvas(), w, h);
    screen.Canvas().SetFont(s.Font());
    const auto draw = [&](TCanvas& c) {
      if (type == sctYL)
        s.DrawVertScale(c, 60);
      else
        s.DrawHorizScale(c, 40);
    };
    draw(screen.Canvas());
    const TRect expected = BoxOf(screen.Canvas(), clRed, w, h);
    ASSERT_GE(expected.Right, 0) << "no text cells drawn";

    Printer().BeginDoc();
    TCanvas& printer = Printer().Canvas();
    Prepare(printer, w, h);
    printer.SetTextAlign(TA_RIGHT | TA_BOTTOM | TA_UPDATECP);
    draw(printer);
    EXPECT_EQ(printer.TextAlign(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const TRect got = BoxOf(printer, clRed, w, h);
    EXPECT_EQ(got.Left, expected.Left);
    EXPECT_EQ(got.Top, expected.Top);
    EXPECT_EQ(got.Right, expected.Right);
    EXPECT_EQ(got.Bottom, expected.Bottom);
    Printer().Abort();
  }
  Printer().SetDpi(dpi);
}

}  // namespace
}  // namespace zelk
