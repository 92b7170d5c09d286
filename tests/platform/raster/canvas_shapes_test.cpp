/*
 * Draws figures on small bitmaps and compares the resulting pixels with exact character pictures,
 * with pixel sets or with raw copies taken earlier. A test takes a fresh bitmap, sets pen and
 * brush through its canvas, draws, and then reads the result back through the helpers in
 * canvas_test_util.h. Pen, brush and mode belong to the canvas and persist between calls, so a
 * setting has to come before the drawing it affects, and a test that draws twice on one bitmap
 * builds on what is already there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Inked;
using testing::Picture;
using testing::PixelSet;
using testing::WhiteBitmap;
using Rows = std::vector<std::string>;

// Black pen, red brush on a white bitmap.
std::unique_ptr<TBitmap> Prepared(int w, int h) {
  // WhiteBitmap fills with a white brush and leaves it selected. Without the switch to red, fills
  // would vanish into the background and Picture could not tell interior from untouched pixels.
  auto b = WhiteBitmap(w, h);
  b->Canvas().Brush().SetColor(clRed);
  return b;
}

// With x from 1 to 6 and y from 1 to 5 the figure covers columns 1..5 and rows 1..4. The outline
// lies inside that box, so a box one row high is outline only, and one with equal x values draws
// nothing.
TEST(CanvasShapes, RectangleCoversRightAndBottomExclusiveBox) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    std::function<void(TCanvas&)> setup;
    Rows expected;
  };
  const Rows plain = {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#####..", "........"};
  // The dotted case fixes phase and direction. Its 6 x 4 box has 16 outline pixels, taken as three
  // on, three off: (0,0)..(2,0) are black, (3,0)..(5,0) are gaps, (5,1)..(5,3) are black, and so
  // on round to a single gap at (0,1). Gaps show the brush colour, hence the blue.
  const Case cases[] = {
      {"plain", 1, 1, 6, 5, [](TCanvas&) {}, plain},
      {"swapped corners", 6, 5, 1, 1, [](TCanvas&) {}, plain},
      {"clear pen fills the whole box", 1, 1, 6, 5, [](TCanvas& c) { c.Pen().SetStyle(psClear); },
       {"........", ".ooooo..", ".ooooo..", ".ooooo..", ".ooooo..", "........"}},
      {"clear brush", 1, 1, 6, 5, [](TCanvas& c) { c.Brush().SetStyle(bsClear); },
       {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
      {"dotted outline, clockwise from the top-left", 0, 0, 6, 4,
       [](TCanvas& c) { c.Pen().SetStyle(psDot); c.Brush().SetColor(clBlue); },
       {"###bbb..", "bbbbb#..", "#bbbb#..", "##bbb#..", "........", "........"}},
      {"one row", 1, 2, 6, 3, [](TCanvas&) {}, {"........", "........", ".#####..", "........", "........", "........"}},
      {"empty", 1, 1, 1, 5, [](TCanvas&) {}, {"........", "........", "........", "........", "........", "........"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bitmap per case keeps one setup's pen or brush style from leaking into the next.
    auto bmp = Prepared(8, 6);
    c.setup(bmp->Canvas());
    bmp->Canvas().Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Picture(*bmp), c.expected);
  }
}

TEST(CanvasShapes, WideRectangleOutlineStraddlesOrStaysInside) {
  auto bmp = Prepared(12, 11);
  bmp->Canvas().Pen().SetWidth(3);
  bmp->Canvas().Rectangle(2, 2, 10, 9);
  EXPECT_EQ(Picture(*bmp), (Rows{
                               "............",
                               ".##########.",
                               ".##########.",
                               ".##########.",
                               ".###oooo###.",
                               ".###oooo###.",
                               ".###oooo###.",
                               ".##########.",
                               ".##########.",
                               ".##########.",
                               "............",
                           }));
  auto inside = Prepared(12, 11);
  inside->Canvas().Pen().SetWidth(2);
  inside->Canvas().Pen().SetStyle(psInsideFrame);
  inside->Canvas().Rectangle(2, 2, 10, 9);
  EXPECT_EQ(Picture(*inside), (Rows{
                                  "............",
                                  "............",
                                  "..########..",
                                  "..########..",
                                  "..##oooo##..",
                                  "..##oooo##..",
                                  "..##oooo##..",
                                  "..########..",
                                  "..########..",
                                  "............",
                                  "............",
                              }));
}

TEST(CanvasShapes, FillRectUsesOnlyTheBrushAndIgnoresThePenMode) {
  auto bmp = Prepared(6, 4);
  TCanvas& c = bmp->Canvas();
  // If FillRect honoured this mode, red over white would come out as cyan, which Picture shows as
  // '?'.
  c.Pen().SetMode(pmXor);
  c.FillRect(Rect(4, 3, 1, 1));  // corners in any order
  EXPECT_EQ(Picture(*bmp), (Rows{"......", ".ooo..", ".ooo..", "......"}));
  // A clear brush must leave the earlier red block as it is, so the same picture is expected
  // again.
  c.Brush().SetStyle(bsClear);
  c.FillRect(Rect(0, 0, 6, 4));
  EXPECT_EQ(Picture(*bmp), (Rows{"......", ".ooo..", ".ooo..", "......"}));

  auto hatch = WhiteBitmap(4, 18);
  hatch->Canvas().Brush().SetColor(clBlack);
  hatch->Canvas().Brush().SetStyle(bsHorizontal);
  hatch->Canvas().FillRect(Rect(0, 0, 4, 18));
  // Three hatched rows of 4 pixels give 12. The rows between must stay white, because Inked counts
  // every other colour.
  EXPECT_EQ(Inked(*hatch).size(), 12u);  // rows 0, 8 and 16 only
}

TEST(CanvasShapes, SmallEllipsesAreRoundBlobs) {
  struct Case {
    int size;
    Rows expected;
  };
  const Case cases[] = {
      {4, {"......", "..##..", ".#oo#.", ".#oo#.", "..##..", "......"}},
      {5, {".......", "..###..", ".#ooo#.", ".#ooo#.", ".#ooo#.", "..###..", "......."}},
      {7, {".........", "...###...", "..#ooo#..", ".#ooooo#.", ".#ooooo#.", ".#ooooo#.", "..#ooo#..",
           "...###...", "........."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    auto bmp = Prepared(c.size + 2, c.size + 2);
    // The corners are passed bottom-right first, so this also checks that they are put in order.
    // The bitmap is 2 larger than the figure, which leaves a one-pixel white border on each side.
    bmp->Canvas().Ellipse(1 + c.size, 1 + c.size, 1, 1);
    EXPECT_EQ(Picture(*bmp), c.expected);
  }
}

// Every ellipse fits its box, touches all four sides, is mirror-symmetric,
// has one run per row, and its interior is enclosed by its outline.
TEST(CanvasShapes, EllipsesAreSymmetricAndClosed) {
  for (int w = 1; w <= 14; ++w)
    for (int h = 1; h <= 14; ++h) {
      SCOPED_TRACE(::testing::Message() << w << " x " << h);
      // A margin of 2 on every side makes overshoot visible and keeps the neighbour lookups below
      // inside the picture.
      auto bmp = Prepared(w + 4, h + 4);
      bmp->Canvas().Ellipse(2, 2, 2 + w, 2 + h);
      const Rows p = Picture(*bmp);
      bool top = false, bottom = false, left = false, right = false;
      for (int y = 0; y < h + 4; ++y) {
        const std::string& row = p[static_cast<size_t>(y)];
        const size_t first = row.find_first_not_of('.'), last = row.find_last_not_of('.');
        if (first == std::string::npos) continue;
        ASSERT_TRUE(y >= 2 && y < 2 + h && first >= 2 && last < static_cast<size_t>(2 + w));
        // The first white pixel after the run's start must directly follow its last inked one. For
        // w = 3 a full row is "..###..": first is 2, last is 4, and the search must return 5; a
        // hole would return an earlier column.
        ASSERT_EQ(row.find('.', first), last + 1 == row.size() ? std::string::npos : last + 1);
        top |= y == 2;
        bottom |= y == 1 + h;
        left |= first == 2;
        right |= last == static_cast<size_t>(1 + w);
        ASSERT_EQ(row, std::string(row.rbegin(), row.rend()).substr(0));  // left-right mirror
        // Rows run from 0 to h + 3, so y pairs with h + 3 - y. For h = 5 the top row 2 pairs with
        // the bottom row 6.
        ASSERT_EQ(row, p[static_cast<size_t>(h + 3 - y)]);                // top-bottom mirror
        // A fill pixel may not touch white on any of its four sides. Diagonal contact is allowed,
        // since a thin outline may step diagonally.
        for (size_t x = first; x <= last; ++x)
          if (row[x] == 'o') {
            ASSERT_NE(p[static_cast<size_t>(y - 1)][x], '.');
            ASSERT_NE(p[static_cast<size_t>(y + 1)][x], '.');
            ASSERT_NE(row[x - 1], '.');
            ASSERT_NE(row[x + 1], '.');
          }
      }
      EXPECT_TRUE(top && bottom && left && right);
      // In a square box x and y are interchangeable, so the picture must equal its own transpose.
      if (w == h) {
        for (int y = 0; y < h + 4; ++y)
          for (int x = 0; x < w + 4; ++x) ASSERT_EQ(p[y][x], p[x][y]) << "transposed " << x << "," << y;
      }
    }
}

// The fill takes over the pixels the outline would have had: the shape is the size 4 picture above
// with '#' turned into 'o'.
TEST(CanvasShapes, EllipseWithClearPenFillsItsWholeArea) {
  auto bmp = Prepared(6, 6);
  bmp->Canvas().Pen().SetStyle(psClear);
  bmp->Canvas().Ellipse(1, 1, 5, 5);
  EXPECT_EQ(Picture(*bmp), (Rows{"......", "..oo..", ".oooo.", ".oooo.", "..oo..", "......"}));
}

TEST(CanvasShapes, PolygonClosesOutlinesAndFillsAlternately) {
  auto square = Prepared(10, 8);
  // Polygon vertices are themselves drawn, so column 7 and row 6 are inked, unlike the exclusive
  // right and bottom of Rectangle. The left side is not listed; it comes from closing the figure.
  const TPoint box[] = {{2, 2}, {7, 2}, {7, 6}, {2, 6}};
  square->Canvas().MoveTo(9, 0);
  square->Canvas().Polygon(box);
  EXPECT_EQ(Picture(*square), (Rows{
                                  "..........",
                                  "..........",
                                  "..######..",
                                  "..#oooo#..",
                                  "..#oooo#..",
                                  "..#oooo#..",
                                  "..######..",
                                  "..........",
                              }));
  // Polygon must not move the pen from where MoveTo put it.
  EXPECT_EQ(square->Canvas().PenPos(), Point(9, 0));

  // A five-pointed star drawn in one stroke: its pentagon centre is
  // enclosed twice and stays empty under the alternate rule.
  auto star = Prepared(21, 21);
  star->Canvas().Pen().SetStyle(psClear);
  const TPoint pts[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
  star->Canvas().Polygon(pts);
  TCanvas& c = star->Canvas();
  // On row 11 the star's edges cross at about x = 4.9, 6.7, 13.3 and 15.1. Two crossings lie left
  // of x = 10, an even count, so the centre is empty. On row 4 only one lies to the left, at 8.8,
  // so that pixel is filled.
  EXPECT_EQ(c.Pixels(10, 11), clWhite);
  EXPECT_EQ(c.Pixels(10, 4), clRed);   // top point
  EXPECT_EQ(c.Pixels(3, 8), clRed);    // left point
  EXPECT_EQ(c.Pixels(15, 17), clRed);  // lower right point
  // This pixel is outside the star, in the notch between its two lower points.
  EXPECT_EQ(c.Pixels(10, 19), clWhite);
}

TEST(CanvasShapes, ArcRunsCounterClockwiseFromFirstToSecondRay) {
  auto outline = Prepared(20, 20);
  outline->Canvas().Brush().SetStyle(bsClear);
  outline->Canvas().Ellipse(2, 2, 18, 18);
  // The clear brush leaves only the outline, so the ring serves as the reference: an arc may ink
  // nothing that the full ellipse does not.
  const PixelSet ring = Inked(*outline);

  struct Case {
    const char* name;
    TPoint start, end;
    std::function<bool(int x, int y)> allowed;
  };
  // Rays start at the centre (10, 10). From the right (18, 10) to the top (10, 2) is a
  // counter-clockwise quarter; swapping the two points selects the other three quarters. The
  // predicates leave a little slack where the arc ends.
  const Case cases[] = {
      {"upper right quarter", {18, 10}, {10, 2}, [](int x, int y) { return x >= 9 && y <= 10; }},
      {"three quarters", {10, 2}, {18, 10}, [](int x, int y) { return !(x > 11 && y < 8); }},
      {"lower half", {2, 10}, {18, 10}, [](int, int y) { return y >= 9; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto bmp = Prepared(20, 20);
    bmp->Canvas().Arc(2, 2, 18, 18, c.start.X, c.start.Y, c.end.X, c.end.Y);
    const PixelSet ink = Inked(*bmp);
    // An empty arc would pass the per-pixel checks below without testing anything.
    EXPECT_GT(ink.size(), 10u);
    for (auto [x, y] : ink) {
      EXPECT_TRUE(ring.count({x, y})) << x << "," << y;
      EXPECT_TRUE(c.allowed(x, y)) << x << "," << y;
    }
  }
  auto full = Prepared(20, 20);
  full->Canvas().Arc(2, 2, 18, 18, 5, 0, 5, 0);  // both rays alike: the whole ellipse
  EXPECT_EQ(Inked(*full), ring);
}

// Drawing any figure twice in pmXor (or pmNot) restores every pixel, so each
// figure writes each of its pixels exactly once: outline, gaps and fill.
TEST(CanvasShapes, XorFiguresDrawnTwiceVanish) {
  using Draw = std::function<void(TCanvas&)>;
  const TPoint star[] = {{10, 0}, {16, 20}, {0, 7}, {20, 7}, {4, 20}};
  const TPoint zigzag[] = {{1, 1}, {20, 5}, {3, 12}, {22, 18}, {2, 2}};
  struct Case {
    const char* name;
    int width;
    TPenStyle style;
    Draw draw;
  };
  const Case cases[] = {
      {"line", 1, psSolid, [](TCanvas& c) { c.MoveTo(-5, 3); c.LineTo(30, 17); }},
      {"dash-dot line", 1, psDashDot, [](TCanvas& c) { c.MoveTo(0, 20); c.LineTo(23, 1); }},
      {"wide polyline", 4, psSolid, [&](TCanvas& c) { c.Polyline(zigzag); }},
      {"polygon", 1, psSolid, [&](TCanvas& c) { c.Polygon(star); }},
      {"dotted polygon", 1, psDot, [&](TCanvas& c) { c.Polygon(star); }},
      {"wide polygon", 3, psSolid, [&](TCanvas& c) { c.Polygon(star); }},
      {"rectangle", 1, psSolid, [](TCanvas& c) { c.Rectangle(2, 3, 19, 15); }},
      {"dotted rectangle", 1, psDot, [](TCanvas& c) { c.Rectangle(2, 3, 19, 15); }},
      {"wide rectangle", 5, psSolid, [](TCanvas& c) { c.Rectangle(2, 3, 19, 15); }},
      {"ellipse", 1, psSolid, [](TCanvas& c) { c.Ellipse(1, 2, 22, 19); }},
      {"dashed ellipse", 1, psDash, [](TCanvas& c) { c.Ellipse(1, 2, 22, 19); }},
      {"wide ellipse", 4, psSolid, [](TCanvas& c) { c.Ellipse(1, 2, 22, 19); }},
      {"arc", 1, psDot, [](TCanvas& c) { c.Arc(1, 2, 22, 19, 0, 0, 22, 22); }},
      {"wide arc", 3, psSolid, [](TCanvas& c) { c.Arc(1, 2, 22, 19, 0, 0, 22, 22); }},
  };
  // Each mode undoes itself when applied twice with the same colour. For xor, 0x0A with 0x35 gives
  // 0x3F, and 0x3F with 0x35 gives 0x0A again.
  for (TPenMode mode : {pmXor, pmNot, pmNotXor}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << " " << EnumToName(mode));
      TBitmap bmp(24, 22);
      for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 24; ++x) bmp.Canvas().SetPixels(x, y, RGB(x * 10, y * 11, (x * y) & 0xFF));
      const std::vector<uint32_t> before = testing::Pixels(bmp);
      TCanvas& cv = bmp.Canvas();
      cv.Pen().SetColor(RGB(0x35, 0xC2, 0x1B));
      cv.Pen().SetWidth(c.width);
      cv.Pen().SetStyle(c.style);
      cv.Pen().SetMode(mode);
      cv.Brush().SetColor(RGB(0x80, 0x11, 0xF0));
      c.draw(cv);
      // The first drawing must change something, or a figure that draws nothing would pass the
      // comparison after the second.
      EXPECT_NE(testing::Pixels(bmp), before);
      c.draw(cv);
      EXPECT_EQ(testing::Pixels(bmp), before);
    }
  }
}

TEST(CanvasShapes, HugeShapesAreClippedToTheBitmap) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  auto rect = Prepared(10, 10);
  // The box is 2^32 - 1 wide, more than an int32_t holds, so the extent cannot be computed in 32
  // bits. All four edges are far outside and only the fill shows.
  rect->Canvas().Rectangle(kMin, kMin, kMax, kMax);
  EXPECT_EQ(Picture(*rect), Rows(10, "oooooooooo"));
  auto wide = Prepared(10, 10);
  wide->Canvas().Pen().SetWidth(7);
  wide->Canvas().Rectangle(kMin, -3, kMax, kMax);  // top edge band covers rows -6..0
  EXPECT_EQ(Picture(*wide)[0], "##########");
  EXPECT_EQ(Picture(*wide)[1], "oooooooooo");
  // Thin and wide outlines are both tried at the extreme coordinates.
  for (int w : {1, 5}) {
    auto ell = Prepared(10, 10);
    ell->Canvas().Pen().SetWidth(w);
    ell->Canvas().Ellipse(kMin, kMin, kMax, kMax);
    EXPECT_EQ(Picture(*ell), Rows(10, "oooooooooo"));
    auto arc = Prepared(10, 10);
    arc->Canvas().Pen().SetWidth(w);
    arc->Canvas().Pen().SetStyle(psDot);
    arc->Canvas().Arc(kMin, kMin, kMax, kMax, kMax, 0, 0, kMin);
    // Arc has no fill and its curve lies far outside, so nothing may be inked.
    EXPECT_TRUE(Inked(*arc).empty());
  }
  auto poly = Prepared(10, 10);
  const TPoint pts[] = {{kMin, kMin}, {kMax, kMin}, {kMax, kMax}, {kMin, kMax}};
  poly->Canvas().Polygon(pts);
  EXPECT_EQ(Picture(*poly), Rows(10, "oooooooooo"));
  const TPoint spike[] = {{4, kMin}, {6, kMax}, {4, kMax}};  // a sliver through column 4
  poly->Canvas().Pen().SetStyle(psClear);
  poly->Canvas().Pen().SetMode(pmXor);
  // The bitmap is already red from the first polygon. At row 5, about halfway down, the slanted
  // edge has moved from x = 4 to just over 5, so columns 4 and 5 are hit. Unlike FillRect, a
  // polygon's fill follows the pen mode.
  poly->Canvas().Polygon(spike);
  EXPECT_EQ(Picture(*poly)[5], "oooo##oooo");  // x from 4 to just past 5; red XOR red is black
}

TEST(CanvasShapes, OnChangeFollowsEveryDrawingOperation) {
  auto bmp = WhiteBitmap(10, 10);
  TCanvas& c = bmp->Canvas();
  int changes = 0;
  // Attached after WhiteBitmap has done its own fill, so that fill is not counted.
  c.OnChange = [&changes] { ++changes; };
  const TPoint pts[] = {{0, 0}, {5, 5}, {0, 5}};
  c.LineTo(5, 5);
  c.Rectangle(0, 0, 4, 4);
  c.Ellipse(0, 0, 4, 4);
  c.Polygon(pts);
  c.Polyline(pts);
  c.FillRect(Rect(0, 0, 2, 2));
  c.SetPixels(1, 1, clRed);
  c.TextOut(0, 0, "x");
  c.Draw(0, 0, *bmp);
  // Nine calls, nine notifications: a polygon with several edges and a fill, or text with its
  // background, must not add extra ones.
  EXPECT_EQ(changes, 9);
  c.MoveTo(3, 3);
  // Moving the pen and reading pixels change nothing, so the count must stay. Reads just outside
  // the 10 x 10 bitmap return -1.
  EXPECT_EQ(c.Pixels(-1, 0), -1);
  EXPECT_EQ(c.Pixels(0, 10), -1);
  EXPECT_EQ(changes, 9);
}

}  // namespace
}  // namespace zelk
