// The data pass onto a printer page: the chart area at an offset, printer
// glyph forms, texts and labels at their screen pixel height, and nothing
// of a zoomed drawing outside the chart area.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "chart/ixgraph.h"
#include "platform/raster/printer.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

constexpr int kX0 = 100, kY0 = 150;  // the chart area's corner on the page
constexpr int kW = 240, kH = 152;    // the chart area's size (frame at kW, kH)

// 300 x 200 with margins 50, 10, 16, 32 and x 0..240, y 0..152: world
// (x, y) is chart-area pixel (x, 152 - y).
struct Chart {
  TIxgraph c;
  Chart() {
    c.SetBounds(0, 0, 300, 200);
    c.SetMarginLeft(50);
    c.SetMarginRight(10);
    c.SetMarginTop(16);
    c.SetMarginBottom(32);
    c.SetLayerRange(1, 0, 0, kW, kH, false, false);
  }
};

// A 300 dpi page for the test's duration.
class Printing : public ::testing::Test {
 protected:
  Printing() {
    Printer().SetDpi(300);
    Printer().BeginDoc();
  }
  ~Printing() override {
    Printer().Abort();
    Printer().SetDpi(TPrinter::kDefaultDpi);
  }
  static TCanvas& Page() { return Printer().Canvas(); }
  static void ClearPage() {
    Page().Brush().SetColor(clWhite);
    Page().Brush().SetStyle(bsSolid);
    Page().FillRect(Rect(0, 0, Printer().PageWidth(), Printer().PageHeight()));
  }
  // Non-white pixels of a canvas in [l, r) x [t, b), relative to (ox, oy).
  static PixelSet Ink(TCanvas& c, int ox, int oy, int l, int t, int r, int b) {
    PixelSet out;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x)
        if (c.Pixels(ox + x, oy + y) != clWhite) out.insert({x, y});
    return out;
  }
};

TEST_F(Printing, ChartAreaAtTheOffsetWithPrinterGlyphsAndScreenSizedTexts) {
  Chart ch;
  ch.c.SetChartColor(clWhite);
  ch.c.AddMark(30, kH - 30, 6);
  ch.c.AddText(60, kH - 20, "Hg", 10);
  TTextLabel& lb = ch.c.TextLabel(1);
  lb.SetAttachToData(tlamNone);
  lb.SetCaption("Label");
  lb.SetColorBkg(clAqua);
  lb.SetColorBorder(clBlue);
  lb.SetMode(tlBox);
  lb.SetVisible(true);
  lb.SetPosX(50 + 140);  // control pixels: chart-area column 140
  lb.SetPosY(16 + 90);
  ASSERT_TRUE(Printer().Printing());
  ASSERT_EQ(GetDeviceCaps(Printer().Handle(), LOGPIXELSY), 300);
  ch.c.RenderData(Page(), kX0, kY0, true, 0);

  // The frame at the offset, its far corner w and h further.
  for (const auto& [x, y] : {std::pair{0, 0}, {kW, 0}, {0, kH}, {kW, kH}, {kW / 2, 0}, {0, kH / 2}})
    EXPECT_EQ(Page().Pixels(kX0 + x, kY0 + y), clBlack) << x << "," << y;
  EXPECT_EQ(Page().Pixels(kX0 - 1, kY0), clWhite);
  EXPECT_EQ(Page().Pixels(kX0 + kW + 1, kY0 + kH), clWhite);

  // Glyph 6 in printer form: two 8-pixel diagonals from (-4, -4) and
  // (-4, +4), black in BlackWhite.
  PixelSet glyph;
  for (int k = 0; k < 8; ++k) {
    glyph.insert({-4 + k, -4 + k});
    glyph.insert({-4 + k, 4 - k});
  }
  EXPECT_EQ(Ink(Page(), kX0 + 30, kY0 + 30, -8, -8, 9, 9), glyph);
  EXPECT_EQ(Page().Pixels(kX0 + 30 - 4, kY0 + 30 - 4), clBlack);

  // The 10-point text and the label look as on the screen: the same pixels
  // as the same pass on a screen bitmap, not three times as tall.
  auto screen = testing::WhiteBitmap(kW + 1, kH + 1);
  ch.c.RenderData(screen->Canvas(), 0, 0, true, 0);
  const PixelSet onScreen = Ink(screen->Canvas(), 0, 0, 45, 1, kW, 100);
  const PixelSet onPage = Ink(Page(), kX0, kY0, 45, 1, kW, 100);
  ASSERT_FALSE(onScreen.empty());
  EXPECT_EQ(onPage, onScreen);
  int textTop = kH, textBottom = 0;
  for (const auto& [x, y] : onPage)
    if (x < 120) {
      textTop = std::min(textTop, y);
      textBottom = std::max(textBottom, y);
    }
  EXPECT_GT(textBottom - textTop, 6);
  EXPECT_LT(textBottom - textTop, 20);  // 10 pt at 300 dpi would be over 40 pixels
  EXPECT_EQ(Page().Pixels(kX0 + 136, kY0 + 90 + 2 - 1), clBlue);  // the label box's bottom-left
}

TEST_F(Printing, NothingOfAZoomedDrawingLeavesTheChartArea) {
  Chart ch;
  ch.c.SetChartColor(clRed);
  ch.c.SetGridStyle(gsLines);
  ch.c.SetGridColor(clLime);
  ch.c.SetGridDx(7);   // grid lines every 7 units, also past the frame
  ch.c.SetGridDy(5);
  ch.c.AddLine(-1e6, -2e6, 3e6, 1e6);
  ch.c.AddRect(-500, 40, 900, 60);
  ch.c.AddEllipse(120, 76, 400, 30, true);
  ch.c.AddText(230, 80, "a text that runs past the frame", 12);
  ch.c.AddMark(239, 1, 6);
  TTextLabel& lb = ch.c.TextLabel(2);
  lb.SetAttachToData(tlamNone);
  lb.SetCaption("a label past the right edge");
  lb.SetMode(tlBox);
  lb.SetVisible(true);
  lb.SetPosX(280);
  lb.SetPosY(30);
  for (const bool blackWhite : {false, true}) {
    SCOPED_TRACE(blackWhite);
    ClearPage();
    ch.c.RenderData(Page(), kX0, kY0, blackWhite, 0);
    int inside = 0, outside = 0;
    for (int y = kY0 - 60; y < kY0 + kH + 60; ++y)
      for (int x = kX0 - 60; x < kX0 + kW + 300; ++x) {
        if (Page().Pixels(x, y) == clWhite) continue;
        const bool in = x >= kX0 && x <= kX0 + kW && y >= kY0 && y <= kY0 + kH;
        (in ? inside : outside)++;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, kW * 20);  // the band of the box at least
    // The parts reach the frame: the box row meets both sides.
    EXPECT_NE(Page().Pixels(kX0 + 1, kY0 + kH - 50), clWhite);
    EXPECT_NE(Page().Pixels(kX0 + kW - 1, kY0 + kH - 50), clWhite);
  }
  // The page keeps no clip rectangle afterwards.
  EXPECT_FALSE(Page().HasClipRect());
}

}  // namespace
}  // namespace zelk
