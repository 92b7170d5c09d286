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
    // The margins leave 300 - 50 - 10 = 240 columns and 200 - 16 - 32 = 152 rows. The layer ranges
    // below use the same two numbers, so changing a size, margin or range alone breaks the pixel
    // positions the tests expect.
    c.SetBounds(0, 0, 300, 200);
    c.SetMarginLeft(50);
    c.SetMarginRight(10);
    c.SetMarginTop(16);
    c.SetMarginBottom(32);
    c.SetChartColor(clYellow);
    // All sixteen layers get the same range, so an overlay lands on the same pixel whichever layer
    // it uses until a test changes one.
    for (int l = 1; l <= 16; ++l) c.SetLayerRange(l, 0, 0, 240, 152, false, false);
  }
  // Draws the whole chart into a new bitmap, so pictures taken before and after a setting changes
  // can be held side by side.
  std::unique_ptr<TBitmap> Paint() { return c.PaintToBitmap(); }
};

// Loops over the size of the second picture; both must be equally large, as two paints of one
// Chart are.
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
// Right and bottom are exclusive, so the last column is r - 1 and the last row b - 1. The corners
// are inserted twice, which the set absorbs: a 9 by 9 ring has 32 pixels.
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
  // World position and width go in, and expected builds the pixels that should change from the
  // rounded-down control position. It is a plain function pointer, so the lambdas below cannot
  // capture anything.
  struct Case {
    const char* name;
    TCrossHMode mode;
    double x, y;
    int32_t width;
    PixelSet (*expected)(int px, int py);
  };
  // The frame lies on columns 50 and 290 and rows 16 and 168, so full lines cover only columns 51
  // to 289 or rows 17 to 167. A line on the frame is not drawn: x = 0 is column 50. At y = 151,
  // row 17, a line of width 1 still fits, but one of width 3 would reach row 16 and is dropped.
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
         // The arms run 13 pixels each way from the centre, 27 in all, and two nested rings of 7
         // by 7 and 5 by 5 lie around it. Only the positions are compared here, not the colours.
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
    // A new chart for each case, so no crosshair setting carries over to the next one.
    Chart ch;
    auto before = ch.Paint();
    TCrossHair& h = ch.c.CrossHair(2);
    h.SetPosX(k.x);
    h.SetPosY(k.y);
    h.SetColor(clRed);
    // Gaps of a dashed line take the chart colour and would not count as changed, so the exact
    // sets need a solid line.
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
  // Captures p by reference, so after p is assigned again the same helper reads the new picture.
  const auto px = [&](int x, int y) { return p->Canvas().Pixels(x, y); };
  EXPECT_EQ(px(150 - 13, 92), clRed);
  EXPECT_EQ(px(150 + 13, 92), clRed);
  // Going inwards along the row, the arm is red, the outer ring white, the inner ring black and
  // then the arm red again: the rings are drawn over the arms.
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
      // Close enough to the corner that every shape would spill over: the box starts at 54 - 4 =
      // 50 and 20 - 4 = 16, right on the frame, and the arms of the cross box would reach column
      // 41 in the margin.
      h.SetPosX(4);    // column 54
      h.SetPosY(148);  // row 20
      h.SetColor(clRed);
      h.SetLineType(psSolid);
      h.SetLineWid(lineWid);
      h.SetMode(mode);
      auto after = ch.Paint();
      const PixelSet changed = Changed(*before, *after);
      // Leaving out the whole figure near the edge would satisfy the loop below, so something must
      // have been drawn.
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
  // Both lines lie on column 150, so the colour there tells which one was drawn last.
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
  // Ten pixels per unit put x = 3 at column 50 + 30 = 80, while the first crosshair keeps column
  // 150.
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
  // Blue grid lines add a further colour that must not show through. The gaps have to be painted
  // over whatever is beneath, so each pixel of the row is either red or lime.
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
  // Both counts matter: a solid line would leave no lime, and a missing one no red.
  EXPECT_GT(red, 0);
  EXPECT_GT(lime, 0);
}

TEST(CrossHairs, QuickRefreshDrawsThemIntoTheChartArea) {
  Chart ch;
  // The picture itself is not needed; the chart is only painted once before the crosshair appears.
  ch.Paint();
  TCrossHair& h = ch.c.CrossHair(1);
  h.SetPosX(100);
  h.SetPosY(76);
  h.SetColor(clRed);
  h.SetLineType(psSolid);
  ch.c.SetAutoRedraw(true);
  h.SetMode(chBoth);
  ch.c.ShowItems();
  // This bitmap starts at the area's corner, control pixel (50, 16), so the crossing is at (100,
  // 76). The two pixels lie away from it, one on the vertical line and one on the horizontal.
  EXPECT_EQ(ch.c.ChartAreaBitmap().Canvas().Pixels(100, 60), clRed);
  EXPECT_EQ(ch.c.ChartAreaBitmap().Canvas().Pixels(20, 76), clRed);
}

// --- Text labels ---------------------------------------------------------------

struct TextSize {
  int w, h;
};
// Measures with the label's own font, so the expected boxes follow the font in use instead of
// fixed numbers. The bitmap only lends its canvas, so its size does not matter.
TextSize Measure(const TFont& f, const std::string& t) {
  TBitmap b(4, 4);
  b.Canvas().SetFont(f);
  return {b.Canvas().TextWidth(t), b.Canvas().TextHeight(t)};
}

// With tlamNone the position is in control pixels, not world units. The label belongs to the
// chart, and the returned reference must not outlive it.
TTextLabel& ShowLabel(TIxgraph& c, int n, const std::string& caption, TTxtLblMode mode) {
  TTextLabel& lb = c.TextLabel(n);
  lb.SetAttachToData(tlamNone);
  lb.SetCaption(caption);
  lb.SetColorBkg(clAqua);
  lb.SetColorBorder(clBlue);
  lb.SetVisible(true);
  lb.SetMode(mode);
  return lb;
}

// The box of a label at (150, 100): right and bottom edges exclusive.
TEST(TextLabels, BoxFollowsAlignmentAndMeasuredText) {
  struct Case {
    TAlignment a;
    TVerticalAlignment v;
  };
  const Case cases[] = {{taLeftJustify, vaTop},    {taCenter, vaTop},    {taRightJustify, vaTop},
                        {taLeftJustify, vaCenter}, {taCenter, vaCenter}, {taRightJustify, vaCenter},
                        {taLeftJustify, vaBottom}, {taCenter, vaBottom}, {taRightJustify, vaBottom}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.a) + " " + std::to_string(k.v));
    Chart ch;
    auto before = ch.Paint();
    TTextLabel& lb = ShowLabel(ch.c, 7, "Label", tlBox);
    lb.SetTransparent(true);  // border only: the changed pixels show the box
    lb.SetPosX(150);
    lb.SetPosY(100);
    lb.SetAlignment(k.a);
    lb.SetVerticalAlignment(k.v);
    const TextSize t = Measure(lb.Font(), "Label");
    ASSERT_GT(t.w, 0);
    // (ax, ay) becomes the bottom left corner of the text block. For a text 31 wide and 13 high,
    // vaTop gives ay = 113, vaCenter 106 and vaBottom 100; taCenter gives ax = 135 and
    // taRightJustify 119. Halves are cut off.
    int ax = 150, ay = 100;
    if (k.v == vaTop) ay += t.h;
    if (k.v == vaCenter) ay += t.h / 2;
    if (k.a == taRightJustify) ax -= t.w;
    if (k.a == taCenter) ax -= t.w / 2;
    auto after = ch.Paint();
    TCanvas& p = after->Canvas();
    // The box leaves 4 pixels on either side of the text and 2 above and below.
    const int L = ax - 4, T = ay - t.h - 2, R = ax + t.w + 4, B = ay + 2;
    EXPECT_EQ(p.Pixels(L, T), clBlue);
    EXPECT_EQ(p.Pixels(R - 1, B - 1), clBlue);
    EXPECT_EQ(p.Pixels(L, B - 1), clBlue);
    EXPECT_EQ(p.Pixels(R - 1, T), clBlue);
    EXPECT_NE(p.Pixels(L - 1, T), clBlue);
    EXPECT_NE(p.Pixels(R, B - 1), clBlue);
    EXPECT_NE(p.Pixels(R - 1, B), clBlue);
    // Everything the label changed lies in its box.
    for (const auto& [x, y] : Changed(*before, *after)) EXPECT_TRUE(x >= L && x < R && y >= T && y < B) << x << "," << y;
  }
}

TEST(TextLabels, ModesFillUnderlineAndShadow) {
  Chart ch;
  auto before = ch.Paint();
  TTextLabel& lb = ShowLabel(ch.c, 1, "Mode", tlsimple);
  lb.SetPosX(150);
  lb.SetPosY(100);
  lb.SetAlignment(taLeftJustify);
  lb.SetShadowDx(3);
  lb.SetShadowDy(4);
  lb.SetColorShadow(clFuchsia);
  const TextSize t = Measure(lb.Font(), "Mode");
  // The vertical alignment is not set here, and these edges hold for text that stands above y =
  // 100, as with vaBottom.
  const int L = 146, T = 100 - t.h - 2, R = 150 + t.w + 4, B = 102;
  auto p = ch.Paint();
  // Plain: filled with the background colour, border in it too.
  EXPECT_EQ(p->Canvas().Pixels(L, T), clAqua);
  EXPECT_EQ(p->Canvas().Pixels(R - 1, B - 1), clAqua);
  // Transparent plain: only the text's ink.
  lb.SetTransparent(true);
  p = ch.Paint();
  // The corner shows the chart colour again, so neither fill nor border was drawn.
  EXPECT_EQ(p->Canvas().Pixels(L, T), clYellow);
  // Underline: a border-coloured line under the text block.
  lb.SetTransparent(false);
  lb.SetMode(tlUnderline);
  p = ch.Paint();
  // The text ends on row 99, so the line lies directly beneath it and is exactly as wide as the
  // text; one pixel further on there is only the fill.
  EXPECT_EQ(p->Canvas().Pixels(150, 100), clBlue);
  EXPECT_EQ(p->Canvas().Pixels(150 + t.w - 1, 100), clBlue);
  EXPECT_EQ(p->Canvas().Pixels(150 + t.w, 100), clAqua);
  // Shadow: the box moved by (3, 4) in the shadow colour, under the box.
  lb.SetMode(tlShadow);
  p = ch.Paint();
  // With exclusive edges, the shadow's last pixel is (R - 1 + 3, B - 1 + 4), that is (R + 2, B +
  // 3). The next column is plain chart again.
  EXPECT_EQ(p->Canvas().Pixels(R + 2, B + 3), clFuchsia);
  EXPECT_EQ(p->Canvas().Pixels(R + 3, B + 3), clYellow);
  EXPECT_EQ(p->Canvas().Pixels(R - 1, B - 1), clBlue);
  // Off, invisible or on a hidden layer: nothing at all.
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Each round turns off one of the three conditions and leaves the other two on, so each must
    // hide the label, shadow included, by itself.
    lb.SetMode(k == 0 ? tlOff : tlShadow);
    lb.SetVisible(k != 1);
    ch.c.SetLayerVisible(1, k != 2);
    p = ch.Paint();
    EXPECT_TRUE(Changed(*before, *p).empty());
  }
}

TEST(TextLabels, AttachModesPlaceTheReferencePoint) {
  Chart ch;
  TTextLabel& lb = ch.c.TextLabel(3);
  // An axis that is not attached takes the position as control pixels, an attached one as world
  // units. Attached, x becomes 50 + 10.4 = 60.4 and so 60, and y becomes 168 - 20.5 = 147.5, which
  // half to even takes to 148.
  lb.SetPosX(10.4);
  lb.SetPosY(20.5);  // half to even: 20
  const struct {
    TTxtLblAttachMode mode;
    TPoint expected;
  } cases[] = {{tlamNone, {10, 20}}, {tlamXOnly, {60, 20}}, {tlamYOnly, {10, 148}}, {tlamBoth, {60, 148}}};
  for (const auto& k : cases) {
    lb.SetAttachToData(k.mode);
    const TPoint p = ch.c.TextLabelAnchor(3);
    EXPECT_EQ(p.X, k.expected.X) << k.mode;
    EXPECT_EQ(p.Y, k.expected.Y) << k.mode;
  }
}

// A two-line right-aligned label equals its two lines drawn one by one,
// each right-aligned at the same x.
TEST(TextLabels, LinesOfARightAlignedLabelEndTogether) {
  const std::string wide = "Wide line", narrow = "ab";
  // Draws the given labels on a new chart, numbered from 1, and returns the pixels they change.
  const auto ink = [](const std::vector<std::pair<std::string, int>>& labels) {
    Chart ch;
    auto before = ch.Paint();
    int n = 1;
    for (const auto& [text, y] : labels) {
      TTextLabel& lb = ShowLabel(ch.c, n++, text, tlsimple);
      // Only the letters may count: one box around two lines would never equal two separate boxes.
      lb.SetTransparent(true);
      lb.SetAlignment(taRightJustify);
      lb.SetPosX(200);
      lb.SetPosY(y);
    }
    auto after = ch.Paint();
    return Changed(*before, *after);
  };
  Chart probe;
  const int h = Measure(probe.c.TextLabel(1).Font(), wide).h;
  const PixelSet both = ink({{wide + "\n" + narrow, 100}});
  EXPECT_FALSE(both.empty());
  // The last line of a label stands at its y, so the first is one text height higher, at 100 - h.
  EXPECT_EQ(both, ink({{wide, 100 - h}, {narrow, 100}}));
}

TEST(TextLabels, DrawnAtTheDataPassOffsetAndBeforeOnDataRendered) {
  Chart ch;
  TTextLabel& lb = ShowLabel(ch.c, 1, "X", tlBox);
  lb.SetAlignment(taLeftJustify);
  lb.SetPosX(100);
  lb.SetPosY(60);
  const TextSize t = Measure(lb.Font(), "X");
  bool seen = false;
  // The offsets arrive with top before left and are subtracted from control pixels to get
  // positions on this canvas. The label must already be there when the handler runs.
  ch.c.OnDataRendered = [&](TObject*, TCanvas* c, int32_t top, int32_t left) {
    // Control pixel (96, 60 - h - 2), the box's corner, on this canvas.
    seen = c->Pixels(96 - left, 60 - t.h - 2 - top) == clBlue;
  };
  auto b = testing::WhiteBitmap(400, 300);
  ch.c.RenderDataToBitmap(*b, 100, 50, false, 0);
  EXPECT_TRUE(seen);
  // The area's corner, control pixel (50, 16), is drawn at (100, 50), so column 96 lands on 146.
  // With a text height of 13 the box starts at row 45 and lands on 79.
  EXPECT_EQ(b->Canvas().Pixels(96 - 50 + 100, 60 - t.h - 2 - 16 + 50), clBlue);
}

// --- Mouse trace ---------------------------------------------------------------

TEST(MouseTraceDrawing, StrokesColoursModesAndTheActiveLayer) {
  Chart ch;
  ch.c.SetLayerRange(2, 0, 0, 24, 15.2, false, false);  // ten pixels per unit
  TMouseTrace trace;
  // The trace keeps world points. On the bitmap, which starts at the area's corner, this one is
  // (10, 152 - 10) = (10, 142).
  trace.Append(10, 10, clRed, false);   // (60, 158)
  trace.Append(30, 10, clRed, false);   // to (80, 158)
  trace.EndStroke();
  trace.Append(10, 50, clBlue, false);  // a new stroke: no segment from (80, 158)
  trace.Append(10, 70, clBlue, true);   // (60, 118) to (60, 98), XOR
  auto b = testing::WhiteBitmap(241, 153);
  // An unusual pen and brush are set first, so that the checks at the end can tell whether drawing
  // put them back.
  b->Canvas().Pen().SetColor(clGreen);
  b->Canvas().Brush().SetStyle(bsClear);
  ch.c.DrawMouseTrace(b->Canvas(), trace, 0, 0);
  PixelSet expected;
  // The end point of a segment is not drawn, so the row stops at column 29.
  AddRow(expected, 142, 10, 30);
  AddCol(expected, 10, 83, 103);  // y 70..50 is rows 98..118, the end excluded
  EXPECT_EQ(testing::Inked(*b), expected);
  EXPECT_EQ(b->Canvas().Pixels(20, 142), clRed);
  EXPECT_EQ(b->Canvas().Pixels(10, 90), RGB(255, 255, 0));  // blue XOR white
  // The canvas keeps its pen.
  EXPECT_EQ(b->Canvas().Pen().Color(), clGreen);
  EXPECT_EQ(b->Canvas().Brush().Style(), bsClear);
  EXPECT_EQ(b->Canvas().Pen().Mode(), pmCopy);

  // The same world points follow the active layer.
  ch.c.SetActiveLayer(2);
  auto b2 = testing::WhiteBitmap(241, 153);
  ch.c.DrawMouseTrace(b2->Canvas(), trace, 0, 0);
  // At ten pixels per unit the point moves to (100, 152 - 100), although the trace itself is
  // unchanged.
  EXPECT_EQ(b2->Canvas().Pixels(100, 52), clRed);  // (10, 10) of layer 2
}

}  // namespace
}  // namespace zelk
