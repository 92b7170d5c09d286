#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/raster/font_cache.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::WhiteBitmap;

TEST(FontSize, SizeAndHeightConvertAtTheFontsResolution) {
  struct Case {
    int ppi;
    int size;
    int height;
  };
  const Case sizeToHeight[] = {
      {96, 8, -11}, {96, 9, -12}, {96, 10, -13}, {120, 8, -13}, {600, 8, -67}, {72, 10, -10},
      {12, 3, -1},   // 0.5 rounds away from zero
      {12, -3, 1},   // a negative size asks for a cell height
  };
  for (const Case& c : sizeToHeight) {
    SCOPED_TRACE(::testing::Message() << c.size << " pt at " << c.ppi);
    TFont f;
    f.SetPixelsPerInch(c.ppi);
    f.SetSize(c.size);
    EXPECT_EQ(f.Height(), c.height);
  }
  const Case heightToSize[] = {
      {96, 8, -11}, {96, 10, -13}, {96, -9, 12}, {600, 8, -67}, {24, 3, -1},
      {144, 1, -1},  // 0.5 rounds away from zero
  };
  for (const Case& c : heightToSize) {
    SCOPED_TRACE(::testing::Message() << "height " << c.height << " at " << c.ppi);
    TFont f;
    f.SetPixelsPerInch(c.ppi);
    f.SetHeight(c.height);
    EXPECT_EQ(f.Size(), c.size);
  }
  EXPECT_EQ(MulDiv(5, 3, 2), 8);
  EXPECT_EQ(MulDiv(-5, 3, 2), -8);
  EXPECT_EQ(MulDiv(5, -3, -2), 8);
  EXPECT_EQ(MulDiv(7, 3, 0), -1);
  EXPECT_EQ(MulDiv(std::numeric_limits<int32_t>::max(), 4, 1), std::numeric_limits<int32_t>::max());
}

TEST(FontSize, ResolutionChangeKeepsHeightAndAssignKeepsTheTargetsResolution) {
  TFont screen;  // 96 ppi
  screen.SetSize(10);
  screen.SetName("DejaVu Serif");
  screen.SetColor(clRed);
  screen.SetStyle({fsBold});
  TFont printer;
  printer.SetPixelsPerInch(600);
  int changes = 0;
  printer.OnChange = [&changes] { ++changes; };
  printer.Assign(screen);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(printer.SameAs(screen));
  EXPECT_EQ(printer.PixelsPerInch(), 600);
  EXPECT_EQ(printer.Height(), -13);
  // The printer rule for labels: the screen's pixel height, then the
  // printer's resolution.
  printer.SetPixelsPerInch(96);
  printer.SetSize(8);
  printer.SetPixelsPerInch(600);
  EXPECT_EQ(printer.Height(), -11);
  EXPECT_EQ(printer.Size(), 1);
}

TEST(CanvasText, UnknownAndWindowsFontNamesFallBackToSansSerif) {
  const text::ResolvedFont sans = text::ResolveFont("sans-serif", false, false);
  ASSERT_FALSE(sans.file.empty());
  for (const char* name : {"MS Sans Serif", "No Such Font 4711", ""}) {
    SCOPED_TRACE(name);
    const text::ResolvedFont r = text::ResolveFont(name, false, false);
    EXPECT_EQ(r.file, sans.file);
    EXPECT_EQ(r.family, sans.family);
  }
  EXPECT_NE(text::ResolveFont("DejaVu Serif", false, false).file, sans.file);
  // Bold and italic come from real faces where the family has them.
  const text::ResolvedFont bold = text::ResolveFont("MS Sans Serif", true, false);
  EXPECT_NE(bold.file, sans.file);
  EXPECT_FALSE(bold.synthBold);

  TBitmap bmp(1, 1);
  TCanvas& c = bmp.Canvas();
  c.Font().SetName("MS Sans Serif");
  const TSize ms = c.TextExtent("Scale 0.25");
  c.Font().SetName("DejaVu Sans");
  EXPECT_EQ(c.TextExtent("Scale 0.25"), ms);
  c.Font().SetName("DejaVu Serif");
  EXPECT_NE(c.TextExtent("Scale 0.25").cx, ms.cx);
}

TEST(CanvasText, ExtentIsTheAdvanceSumByTheCellHeight) {
  TBitmap bmp(1, 1);
  TCanvas& c = bmp.Canvas();
  c.Font().SetHeight(-11);
  const TSize ab = c.TextExtent("ab");
  EXPECT_EQ(ab.cx, c.TextWidth("a") + c.TextWidth("b"));
  EXPECT_GT(ab.cx, 8);
  EXPECT_EQ(c.TextHeight("a"), ab.cy);
  EXPECT_EQ(c.TextHeight(""), ab.cy);
  EXPECT_EQ(c.TextWidth(""), 0);
  EXPECT_GE(ab.cy, 12);
  EXPECT_LE(ab.cy, 14);
  c.Font().SetHeight(20);  // a positive height is the whole cell
  EXPECT_EQ(c.TextHeight("x"), 20);
  c.Font().SetHeight(-22);
  EXPECT_GT(c.TextHeight("x"), 22);
  c.Font().SetHeight(-11);
  c.Font().SetStyle({fsBold});
  EXPECT_GT(c.TextWidth("abcdef"), TBitmap(1, 1).Canvas().TextWidth("abcdef"));
  // Malformed UTF-8 measures as replacement characters and never crashes.
  c.Font().SetStyle({});
  EXPECT_EQ(c.TextWidth("\xFF"), c.TextWidth("\xEF\xBF\xBD"));
  EXPECT_EQ(c.TextWidth("a\xC3"), c.TextWidth("a\xEF\xBF\xBD"));
  EXPECT_EQ(c.TextWidth("\xED\xA0\x80"), 3 * c.TextWidth("\xEF\xBF\xBD"));  // a surrogate
  EXPECT_EQ(c.TextWidth("\xC3\xA9"), c.TextWidth("\xC3\xA9"));
  // Absurd heights are capped instead of rendering gigantic glyphs.
  c.Font().SetHeight(std::numeric_limits<int32_t>::min());
  EXPECT_GT(c.TextWidth("W"), 0);
  c.TextOut(0, 0, "W");
}

// The bounding box of the pixels of one colour.
TRect BoxOf(TBitmap& b, TColor color) {
  TRect r{b.Width(), b.Height(), 0, 0};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Canvas().Pixels(x, y) == color) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r;
}

TEST(CanvasText, TextOutFillsItsCellWithTheBrushUnlessClear) {
  auto bmp = WhiteBitmap(60, 30);
  TCanvas& c = bmp->Canvas();
  c.Font().SetColor(clBlue);
  c.Brush().SetColor(clRed);
  c.TextOut(5, 4, "HEH");
  const TSize ext = c.TextExtent("HEH");
  EXPECT_EQ(BoxOf(*bmp, clRed), Rect(5, 4, 5 + ext.cx, 4 + ext.cy));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool inCell = x >= 5 && x < 5 + ext.cx && y >= 4 && y < 4 + ext.cy;
      EXPECT_EQ(c.Pixels(x, y) == clWhite, !inCell) << x << "," << y;
    }
  // Fully covered pixels carry exactly the font colour.
  const TRect ink = BoxOf(*bmp, clBlue);
  EXPECT_GT(ink.Width(), ext.cx / 2);
  EXPECT_GT(ink.Height(), ext.cy / 2);
  EXPECT_EQ(c.PenPos(), Point(5 + ext.cx, 4));  // the pen moves past the text

  auto clear = WhiteBitmap(60, 30);
  clear->Canvas().Font().SetColor(clBlue);
  clear->Canvas().Brush().SetStyle(bsClear);
  clear->Canvas().TextOut(5, 4, "HEH");
  EXPECT_EQ(BoxOf(*clear, clBlue), ink);
  int white = 0;
  for (int y = 4; y < 4 + ext.cy; ++y)
    for (int x = 5; x < 5 + ext.cx; ++x) white += clear->Canvas().Pixels(x, y) == clWhite;
  EXPECT_GT(white, ext.cx * ext.cy / 3);
}

TEST(CanvasText, AlignmentFlagsMoveTheCell) {
  TBitmap probe(1, 1);
  const TSize e = probe.Canvas().TextExtent("Hi");
  struct Case {
    uint32_t flags;
    int dx, dy;  // of the cell's top-left from the reference point (40, 30)
  };
  const Case cases[] = {
      {TA_LEFT | TA_TOP, 0, 0},
      {TA_RIGHT, -e.cx, 0},
      {TA_CENTER, -(e.cx / 2), 0},
      {TA_BOTTOM, 0, -e.cy},
      {TA_RIGHT | TA_BOTTOM, -e.cx, -e.cy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    auto bmp = WhiteBitmap(80, 60);
    TCanvas& cv = bmp->Canvas();
    cv.Brush().SetColor(clRed);
    EXPECT_EQ(SetTextAlign(cv.Handle(), c.flags), TA_LEFT | TA_TOP);
    cv.TextOut(40, 30, "Hi");
    EXPECT_EQ(BoxOf(*bmp, clRed), Rect(40 + c.dx, 30 + c.dy, 40 + c.dx + e.cx, 30 + c.dy + e.cy));
    EXPECT_EQ(SetTextAlign(cv.Handle(), 0), c.flags);
  }
  // Baseline: the reference row is the first row below the ascent.
  auto base = WhiteBitmap(80, 60);
  base->Canvas().Brush().SetColor(clRed);
  base->Canvas().SetTextAlign(TA_BASELINE);
  base->Canvas().TextOut(40, 30, "Hi");
  const TRect r = BoxOf(*base, clRed);
  EXPECT_LT(r.Top, 30 - e.cy / 2);
  EXPECT_GT(r.Bottom, 31);
  EXPECT_EQ(r.Height(), e.cy);

  // With TA_UPDATECP the text starts at the pen position and advances it.
  auto cp = WhiteBitmap(80, 60);
  TCanvas& c = cp->Canvas();
  c.Brush().SetColor(clRed);
  c.SetTextAlign(TA_UPDATECP);
  c.MoveTo(3, 7);
  c.TextOut(50, 50, "Hi");
  c.TextOut(50, 50, "Hi");
  EXPECT_EQ(BoxOf(*cp, clRed), Rect(3, 7, 3 + 2 * e.cx, 7 + e.cy));
  EXPECT_EQ(c.PenPos(), Point(3 + 2 * e.cx, 7));
}

TEST(CanvasText, UnderlineAndStrikeOutDrawFullWidthLines) {
  struct Case {
    TFontStyle style;
    bool belowBaseline;
  };
  for (const Case& k : {Case{fsUnderline, true}, Case{fsStrikeOut, false}}) {
    SCOPED_TRACE(EnumToName(k.style));
    auto bmp = WhiteBitmap(60, 30);
    TCanvas& c = bmp->Canvas();
    c.Font().SetColor(clBlue);
    c.Brush().SetStyle(bsClear);
    c.Font().SetStyle({k.style});
    c.TextOut(2, 2, "i i");
    const TSize e = c.TextExtent("i i");
    int fullRows = 0, fullRow = -1;
    for (int y = 0; y < 30; ++y) {
      bool full = true;
      for (int x = 2; x < 2 + e.cx; ++x) full = full && c.Pixels(x, y) == clBlue;
      if (full) ++fullRows, fullRow = y;
    }
    EXPECT_GE(fullRows, 1);
    // The dot of the i sits near the top; decorations are low or middle.
    const TRect glyphs = BoxOf(*bmp, clBlue);
    if (k.belowBaseline) {
      EXPECT_GT(fullRow, 2 + e.cy * 2 / 3);
    } else {
      EXPECT_TRUE(fullRow > 2 + e.cy / 4 && fullRow < 2 + e.cy * 3 / 4) << fullRow;
    }
    EXPECT_EQ(glyphs.Left, 2);
    EXPECT_EQ(glyphs.Right, 2 + e.cx);
  }
}

TEST(CanvasText, FontColourMayBeASystemColourAndTextIsClipped) {
  auto bmp = WhiteBitmap(30, 20);
  TCanvas& c = bmp->Canvas();
  c.Brush().SetStyle(bsClear);
  c.Font().SetColor(clWindowText);  // black in the classic palette
  c.TextOut(-3, -4, "HE");  // horizontal bars cover whole pixels
  EXPECT_GT(BoxOf(*bmp, clBlack).Width(), 2);
  c.TextOut(std::numeric_limits<int32_t>::max() - 5, 0, "far right");
  c.TextOut(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), "far away");
  c.SetTextAlign(TA_RIGHT | TA_BOTTOM);
  c.TextOut(std::numeric_limits<int32_t>::min(), 5, "left of everything");
}

// Font sizes come from outside input, and one glyph at the largest em size
// takes megabytes: measuring renders no glyph, drawing renders only those
// that reach the surface, and what is kept stays within the cache's budget.
TEST(CanvasText, GlyphsAreRenderedOnlyWhereTheyShowAndKeptWithinABudget) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  auto bmp = WhiteBitmap(20, 20);
  TCanvas& c = bmp->Canvas();
  c.Font().SetHeight(-397);  // a size no other test renders
  const int64_t before = static_cast<int64_t>(text::CachedGlyphBytes());
  EXPECT_GT(c.TextWidth(letters), 26 * 100);
  EXPECT_EQ(static_cast<int64_t>(text::CachedGlyphBytes()), before);
  // Only the A reaches the 20 x 20 picture (about 270 x 290 pixels of
  // coverage; its top is some 80 rows below the cell's); all 26 letters
  // would be over a megabyte.
  c.TextOut(0, -100, letters);
  const int64_t drawn = static_cast<int64_t>(text::CachedGlyphBytes()) - before;
  EXPECT_GT(drawn, 0);
  EXPECT_LT(drawn, 400 * 400);
  EXPECT_NE(BoxOf(*bmp, clBlack).Width(), 0);

  // Twelve sizes at the largest em, about 3 MB a glyph: more than the budget.
  auto wide = WhiteBitmap(400, 300);
  for (int32_t h = 0; h < 12; ++h) {
    wide->Canvas().Font().SetHeight(-3000 - h);
    wide->Canvas().TextOut(0, -200, "W");
    EXPECT_LE(text::CachedGlyphBytes(), text::kGlyphCacheBytes);
  }
}

// Glyphs left out because they miss the surface never change a pixel: text
// cut at every edge of a small picture looks like the same part of a large one.
// A glyph is drawn by stretches: the solid ones filled, the partly covered
// ones blended, the empty ones skipped. Each row's stretches must cover
// exactly its non-zero pixels, with solid and partial ones never merged.
TEST(CanvasText, GlyphStretchesCoverExactlyTheInkedPixelsOfEachRow) {
  text::Glyph g;
  g.width = 8;
  g.height = 4;
  g.coverage = {0,   0,   255, 255, 128, 0,   7,   255,   // empty, solid, partial, empty, partial, solid
                255, 255, 255, 255, 255, 255, 255, 255,   // one solid row
                0,   0,   0,   0,   0,   0,   0,   0,     // nothing
                1,   254, 2,   0,   0,   255, 0,   9};    // partial run, solid alone, partial at the end
  text::IndexSpans(g);
  using S = text::CoverageSpan;
  const std::vector<std::vector<S>> want = {
      {{2, 4, true}, {4, 5, false}, {6, 7, false}, {7, 8, true}},
      {{0, 8, true}},
      {},
      {{0, 3, false}, {5, 6, true}, {7, 8, false}},
  };
  ASSERT_EQ(g.rowSpans.size(), 5u);
  for (size_t y = 0; y < want.size(); ++y) {
    SCOPED_TRACE(y);
    ASSERT_EQ(g.rowSpans[y + 1] - g.rowSpans[y], want[y].size());
    for (size_t k = 0; k < want[y].size(); ++k) {
      const S& got = g.spans[g.rowSpans[y] + k];
      EXPECT_EQ(got.x0, want[y][k].x0);
      EXPECT_EQ(got.x1, want[y][k].x1);
      EXPECT_EQ(got.full, want[y][k].full);
    }
  }
}

TEST(CanvasText, TextCutAtTheEdgesMatchesTheSamePartOfALargerPicture) {
  struct Case {
    int32_t x, y, height;
    TFontStyles style;
  };
  const Case cases[] = {{-37, -5, -30, {}}, {-3, 12, -24, {fsItalic}}, {14, -9, -20, {fsBold}},
                        {-60, -20, -40, {fsBold, fsItalic}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.x << "," << k.y << " height " << k.height);
    auto small = WhiteBitmap(20, 20);
    auto large = WhiteBitmap(300, 200);
    for (TBitmap* b : {small.get(), large.get()}) {
      b->Canvas().Brush().SetStyle(bsClear);
      b->Canvas().Font().SetHeight(k.height);
      b->Canvas().Font().SetStyle(k.style);
      b->Canvas().Font().SetColor(clBlack);
    }
    small->Canvas().TextOut(k.x, k.y, "Wgjq|Ay");
    large->Canvas().TextOut(k.x + 100, k.y + 80, "Wgjq|Ay");
    bool inked = false;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(small->Canvas().Pixels(x, y), large->Canvas().Pixels(x + 100, y + 80)) << x << "," << y;
        inked = inked || small->Canvas().Pixels(x, y) != clWhite;
      }
    EXPECT_TRUE(inked);
  }
}

}  // namespace
}  // namespace zelk
