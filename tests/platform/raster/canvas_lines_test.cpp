/*
 * Draws lines and polylines on small white bitmaps and compares the coloured pixels with
 * hand-written sets, pictures and counts, or with a result computed from geometry. Each test makes
 * its own bitmap, sets pen and brush and then calls MoveTo before LineTo, because a line starts at
 * the pen position and leaves it at its end point. Thin lines colour their start but not their end
 * pixel, so joined segments colour a joint once; wide lines have round ends that reach past both
 * points. The clipping tests rest on one rule: what falls outside the bitmap must not move the
 * pixels or the dash pattern inside it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Inked;
using testing::Picture;
using testing::PixelSet;
using testing::WhiteBitmap;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(CanvasLines, LineColoursStartButNotEndPixel) {
  struct Case {
    TPoint a, b;
    PixelSet expected;
  };
  // In (0, 0) to (4, 2) the exact y at x = 1 is 0.5 and becomes 0, and at x = 3 it is 1.5 and
  // becomes 1. Drawn from the other end, such a line would take other pixels.
  const Case cases[] = {
      {{1, 1}, {6, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
      {{6, 1}, {1, 1}, {{6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}}},
      {{2, 5}, {2, 1}, {{2, 5}, {2, 4}, {2, 3}, {2, 2}}},
      {{5, 5}, {1, 1}, {{5, 5}, {4, 4}, {3, 3}, {2, 2}}},
      // Half-way steps round back towards the start.
      {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {{7, 0}, {0, 3}, {{7, 0}, {6, 0}, {5, 1}, {4, 1}, {3, 2}, {2, 2}, {1, 3}}},
      {{3, 3}, {4, 3}, {{3, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.X << "," << c.a.Y << " -> " << c.b.X << "," << c.b.Y);
    auto bmp = WhiteBitmap(10, 8);
    TCanvas& cv = bmp->Canvas();
    cv.MoveTo(c.a.X, c.a.Y);
    cv.LineTo(c.b.X, c.b.Y);
    EXPECT_EQ(Inked(*bmp), c.expected);
    // The pen moves to the end point although that pixel stays uncoloured, so the next LineTo
    // colours it as its start.
    EXPECT_EQ(cv.PenPos(), c.b);
  }
}

TEST(CanvasLines, ZeroLengthLineDrawsNothing) {
  // Holds for the wide pen as well: its round ends do not leave a dot.
  for (int width : {1, 4}) {
    auto bmp = WhiteBitmap(10, 10);
    bmp->Canvas().Pen().SetWidth(width);
    bmp->Canvas().MoveTo(5, 5);
    bmp->Canvas().LineTo(5, 5);
    EXPECT_TRUE(Inked(*bmp).empty()) << "width " << width;
  }
}

TEST(CanvasLines, PolylineJoinsSegmentsWithoutLastPoint) {
  auto bmp = WhiteBitmap(8, 6);
  TCanvas& c = bmp->Canvas();
  c.MoveTo(7, 5);
  // The corners (5, 1) and (5, 4) are coloured as the start of the following segment. The last
  // point (2, 4) has no follower and stays white.
  const TPoint pts[] = {{1, 1}, {5, 1}, {5, 4}, {2, 4}};
  c.Polyline(pts);
  EXPECT_EQ(Picture(*bmp), (std::vector<std::string>{
                               "........",
                               ".#####..",
                               ".....#..",
                               ".....#..",
                               "...###..",
                               "........",
                           }));
  EXPECT_EQ(c.PenPos(), Point(7, 5));  // Polyline leaves the pen position alone
}

// A clipped line must colour exactly the pixels the unclipped line has
// inside the window: draw it on a big bitmap and compare the window.
TEST(CanvasLines, ClippingKeepsThePixelsOfTheWholeLine) {
  const TPoint lines[][2] = {
      {{-30, -7}, {45, 22}}, {{45, 22}, {-30, -7}}, {{-3, -40}, {17, 55}}, {{25, -9}, {-6, 30}},
      {{-100, 3}, {100, 4}}, {{7, -100}, {8, 100}}, {{-5, 25}, {25, -5}},
  };
  // Line coordinates lie between -100 and 100, so with the offset they run from 100 to 300 and the
  // whole line fits on the big bitmap.
  constexpr int kOff = 200, kBig = 420;
  for (const auto& l : lines) {
    SCOPED_TRACE(::testing::Message() << l[0].X << "," << l[0].Y << " -> " << l[1].X << "," << l[1].Y);
    // With dashes the part outside the bitmap still counts: the pattern begins at the line's
    // start, not where the line enters the window.
    for (TPenStyle style : {psSolid, psDashDot}) {
      auto small = WhiteBitmap(20, 20);
      auto big = WhiteBitmap(kBig, kBig);
      for (TBitmap* b : {small.get(), big.get()}) b->Canvas().Pen().SetStyle(style);
      small->Canvas().MoveTo(l[0].X, l[0].Y);
      small->Canvas().LineTo(l[1].X, l[1].Y);
      big->Canvas().MoveTo(l[0].X + kOff, l[0].Y + kOff);
      big->Canvas().LineTo(l[1].X + kOff, l[1].Y + kOff);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
          ASSERT_EQ(small->Canvas().Pixels(x, y), big->Canvas().Pixels(x + kOff, y + kOff)) << x << "," << y;
    }
  }
}

// Coordinates at the ends of the 32-bit range are clipped arithmetically:
// these finish at once, draw the right pixels and stay free of overflow.
TEST(CanvasLines, ExtremeCoordinatesAreClippedWithoutWalking) {
  struct Case {
    TPoint a, b;
    int width;
    int inked;  // pixels expected on the 20 x 20 bitmap
  };
  // Thin lines across the bitmap give 20 pixels, the wide horizontal one 5 rows of 20, and lines
  // wholly outside none. The anti-diagonal starts at 19 - kMax because that value still fits in 32
  // bits and both ends then add up to 19.
  const Case cases[] = {
      {{kMin, kMin}, {kMax, kMax}, 1, 20},  // the main diagonal
      {{kMax, kMax}, {kMin, kMin}, 1, 20},
      {{kMin, 5}, {kMax, 5}, 1, 20},
      {{5, kMax}, {5, kMin}, 1, 20},
      {{19 - kMax, kMax}, {kMax, 19 - kMax}, 1, 20},  // the anti-diagonal x + y = 19
      {{kMin, kMin}, {kMin, kMax}, 1, 0},
      {{kMax, 0}, {kMax, 19}, 1, 0},
      {{kMin, 10}, {kMax, 10}, 5, 100},
      {{kMin, kMin}, {kMax, kMax}, 3, -1},  // a band along the diagonal
      {{kMax, kMax}, {kMax - 1, kMax}, 9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a.X << "," << c.a.Y << " -> " << c.b.X << "," << c.b.Y);
    auto bmp = WhiteBitmap(20, 20);
    TCanvas& cv = bmp->Canvas();
    cv.Pen().SetWidth(c.width);
    cv.MoveTo(c.a.X, c.a.Y);
    cv.LineTo(c.b.X, c.b.Y);
    const PixelSet ink = Inked(*bmp);
    if (c.inked >= 0) {
      EXPECT_EQ(static_cast<int>(ink.size()), c.inked);
    } else {
      // The count -1 asks for samples instead: (10, 10) lies on the diagonal and (11, 10) about
      // 0.7 from it, within the half width of 1.5, while (18, 2) is more than 11 away.
      EXPECT_TRUE(ink.count({10, 10}) && ink.count({11, 10}) && !ink.count({18, 2}));
    }
    // Just the first case meets this: the others that start at (kMin, kMin) expect another count.
    if (c.inked == 20 && c.a.X == kMin && c.a.Y == kMin) {
      for (int k = 0; k < 20; ++k) EXPECT_TRUE(ink.count({k, k}));
    }
  }
}

TEST(CanvasLines, DashPatternsAndTheirGaps) {
  // One row per style: brush red and solid (gaps red), then clear brush.
  struct Case {
    TPenStyle style;
    const char* opaque;
    const char* clear;
  };
  // # is the pen, o a red gap and . the untouched white. Dash repeats after 24 pixels (18 on, 6
  // off) and dot after 6. Dash-dot runs 9, 6, 3, 6, and dash-dot-dot 9, 3, 3, 3, 3, 3, both 24
  // long. A clear pen leaves out the gaps too.
  const Case cases[] = {
      {psSolid, "##############################", "##############################"},
      {psDash, "##################oooooo######", "##################......######"},
      {psDot, "###ooo###ooo###ooo###ooo###ooo", "###...###...###...###...###..."},
      {psDashDot, "#########oooooo###oooooo######", "#########......###......######"},
      {psDashDotDot, "#########ooo###ooo###ooo######", "#########...###...###...######"},
      {psClear, "..............................", ".............................."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumToName(c.style));
    auto bmp = WhiteBitmap(30, 2);
    TCanvas& cv = bmp->Canvas();
    cv.Pen().SetStyle(c.style);
    cv.Brush().SetColor(clRed);
    cv.MoveTo(0, 0);
    cv.LineTo(30, 0);
    cv.Brush().SetStyle(bsClear);
    cv.MoveTo(0, 1);
    cv.LineTo(30, 1);
    EXPECT_EQ(Picture(*bmp), (std::vector<std::string>{c.opaque, c.clear}));
  }
}

TEST(CanvasLines, DashPatternRunsOnAlongAPolylineAndRestartsPerLineTo) {
  auto bmp = WhiteBitmap(8, 5);
  TCanvas& c = bmp->Canvas();
  c.Pen().SetStyle(psDot);
  c.Brush().SetStyle(bsClear);
  // Dots are 3 on, 3 off. Steps 0 to 2 colour the top row, steps 3 to 5 are a gap that goes round
  // the corner at (4, 0), and steps 6 and 7 colour (4, 2) and (4, 3).
  const TPoint pts[] = {{0, 0}, {4, 0}, {4, 4}};
  c.Polyline(pts);
  c.MoveTo(6, 0);
  c.LineTo(6, 2);
  // The pattern starts again here, so (6, 2) to (6, 4) are all coloured. Had it run on from the
  // first LineTo, (6, 3) and (6, 4) would be a gap.
  c.LineTo(6, 5);
  EXPECT_EQ(Picture(*bmp), (std::vector<std::string>{
                               "###...#.",
                               "......#.",
                               "....#.#.",
                               "....#.#.",
                               "......#.",
                           }));
}

TEST(CanvasLines, WidePensDrawSolidBandsWithRoundEnds) {
  auto bmp = WhiteBitmap(16, 11);
  TCanvas& c = bmp->Canvas();
  // The half width is 2.5, so the band covers rows 3 to 7 and reaches two columns past both ends.
  // The corner (3, 3) is about 2.8 from (5, 5) and stays white; (4, 3) at about 2.2 is coloured.
  c.Pen().SetWidth(5);
  c.Pen().SetStyle(psDash);  // wide pens ignore the dash style
  c.MoveTo(5, 5);
  c.LineTo(10, 5);
  EXPECT_EQ(Picture(*bmp), (std::vector<std::string>{
                               "................",
                               "................",
                               "................",
                               "....########....",
                               "...##########...",
                               "...##########...",
                               "...##########...",
                               "....########....",
                               "................",
                               "................",
                               "................",
                           }));
  auto even = WhiteBitmap(12, 5);
  // An even width has no middle row, so the band takes rows 1 and 2, one of them above the line's
  // own row, and columns 1 to 9.
  even->Canvas().Pen().SetWidth(2);
  even->Canvas().MoveTo(2, 2);
  even->Canvas().LineTo(9, 2);
  EXPECT_EQ(Picture(*even), (std::vector<std::string>{
                                "............",
                                ".#########..",
                                ".#########..",
                                "............",
                                "............",
                            }));
}

// A sloped wide line covers exactly the pixels whose centre lies within half
// the width of the segment (centres at +0.5 for an even width): computed here
// from the geometry alone, pixel for pixel.
TEST(CanvasLines, SlopedWidePensCoverExactlyThePixelsWithinHalfTheWidth) {
  struct Case {
    int x0, y0, x1, y1, width;
  };
  for (const Case& k : {Case{10, 10, 40, 25, 4}, Case{10, 10, 40, 25, 3}, Case{12, 5, 20, 30, 4}}) {
    SCOPED_TRACE(::testing::Message() << k.x0 << "," << k.y0 << "-" << k.x1 << "," << k.y1 << " width " << k.width);
    auto bmp = WhiteBitmap(50, 36);
    bmp->Canvas().Pen().SetWidth(k.width);
    bmp->Canvas().MoveTo(k.x0, k.y0);
    bmp->Canvas().LineTo(k.x1, k.y1);
    // For an even width the pixel centre is taken half a pixel further right and down, which moves
    // the band up and to the left.
    const double o = k.width % 2 == 0 ? 0.5 : 0.0, r = k.width / 2.0;
    const double dx = k.x1 - k.x0, dy = k.y1 - k.y0;
    PixelSet expected;
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 50; ++x) {
        const double px = x + o - k.x0, py = y + o - k.y0;
        // The position along the segment of the point nearest to the pixel. Limiting it to 0 to 1
        // makes the end points the nearest ones beyond the ends, which gives the round ends. No
        // segment in the table has length zero, so the division is defined.
        const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        if (std::hypot(px - t * dx, py - t * dy) <= r) expected.insert({x, y});
      }
    EXPECT_EQ(Inked(*bmp), expected);
  }
}

TEST(CanvasLines, PenModesCombineWithTheBackground) {
  // The modes work on the bits of each channel. For red, 0xF0 and 0x0F give 0xFF under merge and
  // 0x00 under mask; for green, 0x35 xor 0x33 is 0x06.
  constexpr TColor kDst = RGB(0x0F, 0x33, 0x55);
  constexpr TColor kPen = RGB(0xF0, 0x35, 0x5A);
  struct Case {
    TPenMode mode;
    TColor expected;
  };
  const Case cases[] = {
      {pmBlack, 0x000000},
      {pmWhite, 0xFFFFFF},
      {pmNop, kDst},
      {pmNot, RGB(0xF0, 0xCC, 0xAA)},
      {pmCopy, kPen},
      {pmNotCopy, RGB(0x0F, 0xCA, 0xA5)},
      {pmMergePenNot, RGB(0xF0, 0xFD, 0xFA)},
      {pmMaskPenNot, RGB(0xF0, 0x04, 0x0A)},
      {pmMergeNotPen, RGB(0x0F, 0xFB, 0xF5)},
      {pmMaskNotPen, RGB(0x0F, 0x02, 0x05)},
      {pmMerge, RGB(0xFF, 0x37, 0x5F)},
      {pmNotMerge, RGB(0x00, 0xC8, 0xA0)},
      {pmMask, RGB(0x00, 0x31, 0x50)},
      {pmNotMask, RGB(0xFF, 0xCE, 0xAF)},
      {pmXor, RGB(0xFF, 0x06, 0x0F)},
      {pmNotXor, RGB(0x00, 0xF9, 0xF0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumToName(c.mode));
    TBitmap bmp(6, 1);
    TCanvas& cv = bmp.Canvas();
    // The background is filled before pen and mode are set.
    cv.Brush().SetColor(kDst);
    cv.FillRect(Rect(0, 0, 6, 1));
    cv.Pen().SetColor(kPen);
    cv.Pen().SetMode(c.mode);
    cv.MoveTo(0, 0);
    cv.LineTo(2, 0);
    cv.Pen().SetWidth(3);  // wide pens combine the same way: columns 3 to 5
    cv.MoveTo(4, 0);
    // The short wide line must write each pixel once: under xor a second write would bring kDst
    // back in columns 3 and 5.
    cv.LineTo(4, 1);
    EXPECT_EQ(cv.Pixels(0, 0), c.expected);
    EXPECT_EQ(cv.Pixels(1, 0), c.expected);
    // Column 2 is the end point of the thin line and lies just outside the wide one, so it must
    // keep the background.
    EXPECT_EQ(cv.Pixels(2, 0), kDst);
    EXPECT_EQ(cv.Pixels(3, 0), c.expected);
    EXPECT_EQ(cv.Pixels(5, 0), c.expected);
  }
}

}  // namespace
}  // namespace zelk
