// Crosshairs, text labels and the mouse trace over a painted chart: which
// pixels each one changes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "chart/ixgraph.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using PixelSet = std::set<std::pair<int, int>>;

// 300 x 200 with margins 50, 10, 16, 32: the chart area runs from column 50
// to 290 and row 16 to 168, one world unit per pixel on layer 1, so world
// (x, y) is control pixel (50 + x, 168 - y).
struct Chart {
  TIxgraph c;
  Chart() {
    c.SetBounds(0, 0, 300, 200);
    c.SetMarginLeft(50);
    c.SetMarginRight(10);
    c.SetMarginTop(16);
    c.SetMarginBottom(32);
    c.SetChartColor(clYellow);
    for (int l = 1; l <= 16; ++l) c.SetLayerRange(l, 0, 0, 240, 152, false, false);
  }
  std::unique_ptr<TBitmap> Paint() { return c.PaintToBitmap(); }
};

PixelSet Changed(TBitmap& before, TBitmap& after) {
  PixelSet out;
  for (int y = 0; y < after.Height(); ++y)
    for (int x = 0; x < after.Width(); ++x)
      if (before.Canvas().Pixels(x, y) != after.Canvas().Pixels(x, y)) out.insert({x, y});
  return out;
}

void AddRow(PixelSet& s, int y, int x1, int x2) {  // x1..x2-1
  for (int x = x1; x < x2; ++x) s.insert({x, y});
}
void AddCol(PixelSet& s, int x, int y1, int y2) {
  for (int y = y1; y < y2; ++y) s.insert({x, y});
}
void AddRing(PixelSet& s, int l, int t, int r, int b) {  // Rectangle(l, t, r, b)
  AddRow(s, t, l, r);
  AddRow(s, b - 1, l, r);
  AddCol(s, l, t, b);
  AddCol(s, r - 1, t, b);
}

TEST(CrossHairs, FixtureMapsWorldOntoKnownPixels) {
  Chart ch;
  int32_t px = 0, py = 0;
  ch.c.WorldToPixel(1, 100, 76, px, py);
  EXPECT_EQ(px, 150);
  EXPECT_EQ(py, 92);
}

// Where each mode's lines land, with the strict limits at the frame.
TEST(CrossHairs, EachModeChangesExactlyItsPixels) {
  struct Case {
    const char* name;
    TCrossHMode mode;
    double x, y;
    int32_t width;
    PixelSet (*expected)(int px, int py);
  };
  const Case cases[] = {
      {"horizontal", chHoriz, 100, 76, 1, [](int, int py) { PixelSet s; AddRow(s, py, 51, 290); return s; }},
      {"vertical", chVert, 100, 76, 1, [](int px, int) { PixelSet s; AddCol(s, px, 17, 168); return s; }},
      {"both", chBoth, 100, 76, 1,
       [](int px, int py) { PixelSet s; AddRow(s, py, 51, 290); AddCol(s, px, 17, 168); return s; }},
      {"both, x on the left frame: only the horizontal line", chBoth, 0, 76, 1,
       [](int, int py) { PixelSet s; AddRow(s, py, 51, 290); return s; }},
      {"both, y on the top frame: only the vertical line", chBoth, 100, 152, 1,
       [](int px, int) { PixelSet s; AddCol(s, px, 17, 168); return s; }},
      {"horizontal one pixel inside the top frame", chHoriz, 100, 151, 1,
       [](int, int py) { PixelSet s; AddRow(s, py, 51, 290); return s; }},
      {"horizontal on the bottom frame", chHoriz, 100, 0, 1, [](int, int) { return PixelSet{}; }},
      {"vertical on the right frame", chVert, 240, 76, 1, [](int, int) { return PixelSet{}; }},
      {"width 3 one pixel inside the frame", chHoriz, 100, 151, 3, [](int, int) { return PixelSet{}; }},
      {"box", chBox, 100, 76, 1, [](int px, int py) { PixelSet s; AddRing(s, px - 4, py - 4, px + 5, py + 5); return s; }},
      {"box with x on the frame", chBox, 0, 76, 1, [](int, int) { return PixelSet{}; }},
      {"cross box", chCrossBox, 100, 76, 1,
       [](int px, int py) {
         PixelSet s;
         AddRow(s, py, px - 13, px + 14);
         AddCol(s, px, py - 13, py + 14);
         AddRing(s, px - 3, py - 3, px + 4, py + 4);
         AddRing(s, px - 2, py - 2, px + 3, py + 3);
         return s;
       }},
      {"far outside", chBoth, 1e9, -1e9, 1, [](int, int) { return PixelSet{}; }},
      // A position that is no number is refused; the line stays on the frame.
      {"not a number", chVert, std::nan(""), 76, 1, [](int, int) { return PixelSet{}; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Chart ch;
    auto before = ch.Paint();
    TCrossHair& h = ch.c.CrossHair(2);
    h.SetPosX(k.x);
    h.SetPosY(k.y);
    h.SetColor(clRed);
    h.SetLineType(psSolid);
    h.SetLineWid(k.width);
    h.SetMode(k.mode);
    auto after = ch.Paint();
    EXPECT_EQ(Changed(*before, *after), k.expected(50 + static_cast<int>(k.x), 168 - static_cast<int>(k.y)));
  }
}

TEST(CrossHairs, CrossBoxColoursAndWideLineEnds) {
  Chart ch;
  TCrossHair& h = ch.c.CrossHair(1);
  h.SetPosX(100);
  h.SetPosY(76);
  h.SetColor(clRed);
  h.SetLineType(psSolid);
  h.SetMode(chCrossBox);
  auto p = ch.Paint();
  const auto px = [&](int x, int y) { return p->Canvas().Pixels(x, y); };
  EXPECT_EQ(px(150 - 13, 92), clRed);
  EXPECT_EQ(px(150 + 13, 92), clRed);
  EXPECT_EQ(px(150 - 3, 92), clWhite);
  EXPECT_EQ(px(150 - 2, 92), clBlack);
  EXPECT_EQ(px(150 - 1, 92), clRed);
  EXPECT_EQ(px(150 + 3, 92 + 3), clWhite);

  // Width 3 (half 1): from column 52 to 288, rows py - 1 .. py + 1, drawn
  // only while 17 < py < 167.
  h.SetMode(chHoriz);
  h.SetLineWid(3);
  h.SetPosY(150);  // row 18
  p = ch.Paint();
  EXPECT_EQ(px(52, 18), clRed);
  EXPECT_EQ(px(150, 17), clRed);
  EXPECT_EQ(px(150, 19), clRed);
  EXPECT_EQ(px(288, 18), clRed);
  EXPECT_EQ(px(50, 18), clBlack);  // frame untouched
  EXPECT_EQ(px(290, 18), clBlack);  // the round end stops short of it
}

TEST(CrossHairs, BoxesNearTheEdgeLeaveFrameAndMarginsAlone) {
  for (TCrossHMode mode : {chBox, chCrossBox}) {
    for (int lineWid : {1, 5}) {
      SCOPED_TRACE(std::to_string(mode) + " width " + std::to_string(lineWid));
      Chart ch;
      auto before = ch.Paint();
      TCrossHair& h = ch.c.CrossHair(3);
      h.SetPosX(4);    // column 54
      h.SetPosY(148);  // row 20
      h.SetColor(clRed);
      h.SetLineType(psSolid);
      h.SetLineWid(lineWid);
      h.SetMode(mode);
      auto after = ch.Paint();
      const PixelSet changed = Changed(*before, *after);
      EXPECT_FALSE(changed.empty());
      for (const auto& [x, y] : changed) {
        EXPECT_TRUE(x > 50 && x < 290 && y > 16 && y < 168) << x << "," << y;
      }
    }
  }
}

TEST(CrossHairs, CrossHairOneEndsOnTopAndLayersPlaceThem) {
  Chart ch;
  ch.c.SetLayerRange(2, 0, 0, 24, 15.2, false, false);  // ten pixels per unit
  for (int n = 1; n <= 2; ++n) {
    TCrossHair& h = ch.c.CrossHair(n);
    h.SetLineType(psSolid);
    h.SetMode(chVert);
    h.SetPosX(100);
  }
  ch.c.CrossHair(1).SetColor(clRed);
  ch.c.CrossHair(2).SetColor(clBlue);
  auto p = ch.Paint();
  EXPECT_EQ(p->Canvas().Pixels(150, 92), clRed);
  // On layer 2 the same world x lies elsewhere.
  ch.c.CrossHair(2).SetLayer(2);
  ch.c.CrossHair(2).SetPosX(3);
  p = ch.Paint();
  EXPECT_EQ(p->Canvas().Pixels(150, 92), clRed);
  EXPECT_EQ(p->Canvas().Pixels(80, 92), clBlue);
}

TEST(CrossHairs, DashGapsTakeTheChartColourWhateverTheScalesLeft) {
  Chart ch;
  TCrossHair& h = ch.c.CrossHair(1);
  h.SetPosY(76);
  h.SetColor(clRed);
  h.SetMode(chHoriz);  // dash-dot-dot by default
  ch.c.SetChartColor(clLime);
  ch.c.SetGridStyle(gsLines);
  ch.c.SetGridColor(clBlue);
  auto p = ch.Paint();
  int red = 0, lime = 0;
  for (int x = 51; x < 290; ++x) {
    const TColor c = p->Canvas().Pixels(x, 92);
    red += c == clRed;
    lime += c == clLime;
    EXPECT_TRUE(c == clRed || c == clLime) << x;
  }
  EXPECT_GT(red, 0);
  EXPECT_GT(lime, 0);
}

TEST(CrossHairs, QuickRefreshDrawsThemIntoTheChartArea) {
  Chart ch;
  ch.Paint();
  TCrossHair& h = ch.c.CrossHair(1);
  h.SetPosX(100);
  h.SetPosY(76);
  h.SetColor(clRed);
  h.SetLineType(psSolid);
  ch.c.SetAutoRedraw(true);
  h.SetMode(chBoth);
  ch.c.ShowItems();
  EXPECT_EQ(ch.c.ChartAreaBitmap().Canvas().Pixels(100, 60), clRed);
  EXPECT_EQ(ch.c.ChartAreaBitmap().Canvas().Pixels(20, 76), clRed);
}

}  // namespace
}  // namespace zelk
