/*
 * Draws single marks on small canvases and compares the pixels they touch with sets built by hand.
 * Marked turns a canvas into offsets from the mark's centre, and Diagonal, Square and Union build
 * the expected sets in the same form. Screen marks go to a fresh bitmap, printer marks to the page
 * that PrinterPage opens and closes. Further tests check what DrawMark leaves in the brush, pen
 * and font, and compare text marks with text drawn directly.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "base/marks.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/raster/printer.h"

namespace zelk {
namespace {

using Offsets = std::set<std::pair<int, int>>;
constexpr int kCx = 10, kCy = 10;
// Pen, brush and background colours all differ, so a pixel's colour shows which of them painted
// it.
constexpr TColor kPen = RGB(200, 0, 0);
constexpr TColor kBrush = RGB(0, 0, 200);

// Offsets from the centre of every pixel that is not the background.
Offsets Marked(TCanvas& c, TColor background = clWhite) {
  Offsets out;
  const TBitmap& bmp = *c.Target();
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      if (c.Pixels(x, y) != background) out.insert({x - kCx, y - kCy});
  return out;
}

// The order matters: FillRect paints with the current brush, so the brush must be white for the
// fill and take kBrush only afterwards. Otherwise Marked would report the whole background as part
// of the glyph.
void Prepare(TCanvas& c) {
  c.Brush().SetColor(clWhite);
  c.Brush().SetStyle(bsSolid);
  c.FillRect(Rect(0, 0, 20, 20));
  c.Pen().SetColor(kPen);
  c.Brush().SetColor(kBrush);
}

Offsets DrawOnScreen(int mark) {
  TBitmap bmp(20, 20);
  Prepare(bmp.Canvas());
  DrawMark(bmp.Canvas(), mark, kCx, kCy);
  return Marked(bmp.Canvas());
}

// The printer canvas at a small resolution, so the page stays tiny.
class PrinterPage {
 public:
  PrinterPage() {
    // The resolution is set before the document begins, so that the page is created at the small
    // size.
    Printer().SetDpi(20);
    Printer().BeginDoc();
    TCanvas& c = Printer().Canvas();
    c.Brush().SetColor(clWhite);
    c.Brush().SetStyle(bsSolid);
    c.FillRect(Rect(0, 0, 20, 20));
    c.Pen().SetColor(kPen);
    c.Brush().SetColor(kBrush);
  }
  // Printer() hands out shared state, so the document is dropped and the default resolution
  // restored even when a test returns early.
  ~PrinterPage() {
    Printer().Abort();
    Printer().SetDpi(TPrinter::kDefaultDpi);
  }
  // The page is not wiped between calls, so a second Draw would also return the pixels of the
  // first; each test draws one mark per page.
  Offsets Draw(int mark) {
    DrawMark(Printer().Canvas(), mark, kCx, kCy);
    Offsets all = Marked(Printer().Canvas());
    Offsets near;  // only the 20x20 corner was prepared
    for (auto p : all)
      if (p.first + kCx < 20 && p.second + kCy < 20) near.insert(p);
    return near;
  }
};

// The length comes from x alone, so both distances must be equal. From (-3, -3) to (4, 4) it
// yields the seven points -3 to 3; equal ends yield an empty set.
Offsets Diagonal(int x1, int y1, int x2, int y2) {  // 45-degree line without its end
  Offsets out;
  const int n = std::abs(x2 - x1), sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
  for (int k = 0; k < n; ++k) out.insert({x1 + k * sx, y1 + k * sy});
  return out;
}
Offsets Union(std::initializer_list<Offsets> sets) {
  Offsets out;
  for (const auto& s : sets) out.insert(s.begin(), s.end());
  return out;
}
// Both bounds are included: Square(-3, 3) holds 7 * 7 = 49 offsets.
Offsets Square(int lo, int hi) {
  Offsets out;
  for (int y = lo; y <= hi; ++y)
    for (int x = lo; x <= hi; ++x) out.insert({x, y});
  return out;
}

TEST(DrawMark, ScreenGlyphPixelSets) {
  // Starts with a set pixel in the corner, as -3 + -3 is even. Negative odd sums leave -1 and not
  // 1, so the test compares with 0.
  Offsets checker;
  for (int j = -3; j <= 3; ++j)
    for (int i = -3; i <= 3; ++i)
      if ((i + j) % 2 == 0) checker.insert({i, j});
  struct Case {
    int mark;
    Offsets expected;
  };
  const Case cases[] = {
      {0, {{0, 0}}},
      {1, {{0, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}}},
      {6, Union({Diagonal(-3, -3, 4, 4), Diagonal(-3, 3, 4, -4)})},
      {9, Square(-3, 3)},
      {18, checker},
      {25, Union({Diagonal(-3, -3, 4, 4), Diagonal(-3, -2, 3, 4), Diagonal(-2, -3, 4, 3),
                  Diagonal(-3, 3, 4, -4), Diagonal(-3, 2, 3, -4), Diagonal(-2, 3, 4, -3)})},
      {7, Square(-1, 1)},
  };
  for (const Case& c : cases) {
    Offsets got = DrawOnScreen(c.mark);
    EXPECT_EQ(got, c.expected) << "mark " << c.mark;
  }
  // Two diagonals of seven pixels share the centre: 7 + 7 - 1 = 13.
  EXPECT_EQ(DrawOnScreen(6).size(), 13u);
}

TEST(DrawMark, OnlyTheLowByteSelectsTheGlyph) {
  // 256 has a low byte of 0, -1 has 255, and 6 + 512 = 518 has 6.
  EXPECT_EQ(DrawOnScreen(256), DrawOnScreen(0));
  EXPECT_EQ(DrawOnScreen(-1), DrawOnScreen(255));
  EXPECT_EQ(DrawOnScreen(6 + 512), DrawOnScreen(6));
}

TEST(DrawMark, FilledGlyphsFillInThePenColour) {
  TBitmap bmp(20, 20);
  Prepare(bmp.Canvas());
  DrawMark(bmp.Canvas(), 9, kCx, kCy);
  // Marked only tells glyph from background, so the colour needs this check of its own.
  for (auto [x, y] : Square(-3, 3)) EXPECT_EQ(bmp.Canvas().Pixels(kCx + x, kCy + y), kPen);
}

TEST(DrawMark, OpenCircleFourByFour) {
  Offsets got = DrawOnScreen(27);
  // With no pixels the limits below would keep their starting values of 99 and -99.
  ASSERT_FALSE(got.empty());
  int minX = 99, maxX = -99, minY = 99, maxY = -99;
  for (auto [x, y] : got) {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  // Four pixels cannot be centred on one, so the extra pixel lies to the left and above.
  EXPECT_EQ(std::make_pair(minX, maxX), std::make_pair(-2, 1));
  EXPECT_EQ(std::make_pair(minY, maxY), std::make_pair(-2, 1));
  // Open: the brush colour never reaches the interior.
  TBitmap bmp(20, 20);
  Prepare(bmp.Canvas());
  DrawMark(bmp.Canvas(), 17, kCx, kCy);
  EXPECT_EQ(bmp.Canvas().Pixels(kCx, kCy), clWhite);
}

TEST(DrawMark, PrinterFormsUseLines) {
  PrinterPage page;
  // Each arm runs from -4 to 3, one pixel more than the -3 to 3 of the screen form.
  EXPECT_EQ(page.Draw(6), Union({Diagonal(-4, -4, 4, 4), Diagonal(-4, 4, 4, -4)}));
}

TEST(DrawMark, PrinterBoldCrossEndsOnePixelEarlier) {
  PrinterPage page;
  EXPECT_EQ(page.Draw(25),
            Union({Diagonal(-3, -3, 3, 3), Diagonal(-3, -2, 2, 3), Diagonal(-2, -3, 3, 2),
                   Diagonal(-3, 3, 3, -3), Diagonal(-3, 2, 2, -3), Diagonal(-2, 3, 3, -2)}));
}

TEST(DrawMark, BrushStateAfterTheGlyph) {
  struct Case {
    int mark;
    TBrushStyle before;
    TBrushStyle after;
  };
  const Case cases[] = {
      {16, bsClear, bsSolid},  // open glyphs end with a solid brush
      {33, bsClear, bsSolid},
      {48, bsClear, bsSolid},
      {9, bsClear, bsClear},   // filled glyphs keep the caller's style
      {50, bsClear, bsSolid},
      {6, bsClear, bsClear},
      {65, bsSolid, bsClear},  // text marks leave a clear brush
  };
  for (const Case& c : cases) {
    TBitmap bmp(20, 20);
    Prepare(bmp.Canvas());
    // Must follow Prepare, which sets a solid brush and would overwrite the style under test.
    bmp.Canvas().Brush().SetStyle(c.before);
    DrawMark(bmp.Canvas(), c.mark, kCx, kCy);
    EXPECT_EQ(bmp.Canvas().Brush().Style(), c.after) << "mark " << c.mark;
    EXPECT_EQ(bmp.Canvas().Brush().Color(), kBrush) << "mark " << c.mark;
    EXPECT_EQ(bmp.Canvas().Pen().Color(), kPen) << "mark " << c.mark;
  }
}

TEST(DrawMark, TextMarksWriteTheirCharacterCentred) {
  struct Case {
    int mark;
    const char* text;
  };
  const Case cases[] = {{52, "4"}, {65, "A"}, {200, "0"}, {209, "9"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(MarkCharacter(static_cast<uint8_t>(c.mark)), c.text);
    TBitmap a(40, 40), b(40, 40);
    // Both bitmaps start out alike: a receives the mark, b the same character drawn by hand as the
    // reference.
    for (TBitmap* bmp : {&a, &b}) {
      TCanvas& cv = bmp->Canvas();
      cv.FillRect(Rect(0, 0, 40, 40));
      cv.Font().SetHeight(-16);
      // Differs from the pen colour on purpose, so that the check after DrawMark proves the font
      // took the pen's colour.
      cv.Font().SetColor(clBlack);
      cv.Pen().SetColor(kPen);
    }
    DrawMark(a.Canvas(), c.mark, 20, 20);
    EXPECT_EQ(a.Canvas().Font().Color(), kPen);
    TCanvas& ref = b.Canvas();
    const TSize size = ref.TextExtent(c.text);
    ref.Font().SetColor(kPen);
    ref.Brush().SetStyle(bsClear);
    // Halves are integer divisions, so an extent of 9 starts the text at 20 - 4 = 16.
    ref.TextOut(20 - size.cx / 2, 20 - size.cy / 2, c.text);
    int differing = 0, inked = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        differing += a.Canvas().Pixels(x, y) != b.Canvas().Pixels(x, y);
        inked += a.Canvas().Pixels(x, y) != clWhite;
      }
    EXPECT_EQ(differing, 0) << "mark " << c.mark;
    // Two blank bitmaps would also agree, so some ink is required.
    EXPECT_GT(inked, 5) << "mark " << c.mark;
  }
}

}  // namespace
}  // namespace zelk
