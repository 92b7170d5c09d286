/*
 * Draws frames on small white bitmaps and reads the pixels back to see which colour went where.
 * The five colour arguments of Draw3DFrame all differ, so a pixel tells which one painted it, and
 * white means untouched. Ring positions, pixel totals and the styles that draw one ring or nothing
 * are tested apart. The last test checks luminance and the black or white chosen from it.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/frames.h"
#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"

namespace zelk {
namespace {

constexpr TColor kHighlight = 0x0000F1;
constexpr TColor kLight = 0x0000F2;
constexpr TColor kShadow = 0x0000F3;
constexpr TColor kDark = 0x0000F4;
constexpr TColor kLine = 0x0000F5;

// Indexing the returned map with a colour that never occurred gives 0, so a missing colour shows
// up as a wrong count.
std::map<TColor, int> CountColors(TBitmap& bmp) {
  std::map<TColor, int> counts;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) ++counts[bmp.Canvas().Pixels(x, y)];
  return counts;
}

// c1 and c2 are expected in the top and bottom corners of the outer ring, c3 and c4 in those of
// the inner ring.
struct FrameCase {
  TFrameStyle style;
  TColor c1, c2, c3, c4;
};

TEST(Draw3DFrame, TwoRingStylesColourOuterAndInnerRings) {
  const FrameCase cases[] = {
      {fsLowered, kShadow, kHighlight, kDark, kLight},
      {fsRaised, kHighlight, kDark, kLight, kShadow},
      {fsEmbossed, kHighlight, kShadow, kShadow, kHighlight},
      {fsEngraved, kShadow, kHighlight, kHighlight, kShadow},
  };
  for (const FrameCase& fc : cases) {
    SCOPED_TRACE(EnumToName(fc.style));
    TBitmap bmp(10, 10);
    bmp.Canvas().FillRect(Rect(0, 0, 10, 10));
    Draw3DFrame(bmp.Canvas(), fc.style, 0, 0, 9, 9, kHighlight, kLight, kShadow, kDark, kLine);
    TCanvas& c = bmp.Canvas();
    int outer = 0, inner = 0;
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool isOuter = x == 0 || y == 0 || x == 9 || y == 9;
        const bool isInner = !isOuter && (x == 1 || y == 1 || x == 8 || y == 8);
        if (c.Pixels(x, y) == clWhite) continue;
        outer += isOuter;
        inner += isInner;
        EXPECT_TRUE(isOuter || isInner) << x << "," << y;
      }
    // The outer ring has 4 * 10 - 4 = 36 pixels, and the 8 by 8 ring inside it 4 * 8 - 4 = 28.
    EXPECT_EQ(outer, 36);
    EXPECT_EQ(inner, 28);
    EXPECT_EQ(c.Pixels(0, 0), fc.c1);
    EXPECT_EQ(c.Pixels(9, 0), fc.c1);  // top-right corner belongs to the top row
    EXPECT_EQ(c.Pixels(0, 9), fc.c2);  // bottom-left corner belongs to the bottom row
    EXPECT_EQ(c.Pixels(9, 9), fc.c2);
    EXPECT_EQ(c.Pixels(1, 1), fc.c3);
    EXPECT_EQ(c.Pixels(8, 1), fc.c3);
    EXPECT_EQ(c.Pixels(1, 8), fc.c4);  // inner bottom-left pixel is drawn last
    EXPECT_EQ(c.Pixels(8, 8), fc.c4);
    EXPECT_EQ(c.Pen().Color(), fc.c4);
  }
}

TEST(Draw3DFrame, RaisedCountsPerColour) {
  TBitmap bmp(10, 10);
  bmp.Canvas().FillRect(Rect(0, 0, 10, 10));
  Draw3DFrame(bmp.Canvas(), fsRaised, 0, 0, 9, 9, kHighlight, kLight, kShadow, kDark, kLine);
  auto counts = CountColors(bmp);
  // Each ring splits evenly: 36 / 2 = 18 and 28 / 2 = 14 per colour, leaving 100 - 64 = 36 white.
  EXPECT_EQ(counts[kHighlight], 18);
  EXPECT_EQ(counts[kDark], 18);
  EXPECT_EQ(counts[kLight], 14);
  EXPECT_EQ(counts[kShadow], 14);
  EXPECT_EQ(counts[clWhite], 36);
}

TEST(Draw3DFrame, SimpleColoursTheWholeOutlineAndNoneDrawsNothing) {
  TBitmap bmp(10, 10);
  bmp.Canvas().FillRect(Rect(0, 0, 10, 10));
  Draw3DFrame(bmp.Canvas(), fsSimple, 0, 0, 9, 9, kHighlight, kLight, kShadow, kDark, kLine);
  auto counts = CountColors(bmp);
  EXPECT_EQ(counts[kLine], 36);
  EXPECT_EQ(counts[clWhite], 64);

  TBitmap blank(10, 10);
  blank.Canvas().FillRect(Rect(0, 0, 10, 10));
  Draw3DFrame(blank.Canvas(), fsNone, 0, 0, 9, 9, kHighlight, kLight, kShadow, kDark, kLine);
  // A value outside the enumeration must draw nothing either; it shares the bitmap with fsNone, so
  // one count covers both.
  Draw3DFrame(blank.Canvas(), static_cast<TFrameStyle>(99), 0, 0, 9, 9, kHighlight, kLight,
              kShadow, kDark, kLine);
  EXPECT_EQ(CountColors(blank)[clWhite], 100);
}

TEST(Luminance, ContrastColourTable) {
  struct Case {
    TColor color;
    int luminance;
    TColor contrast;
  };
  // The figures fit weights of 0.30, 0.59 and 0.11: the last row gives 126.85 + 12.65 = 139.5,
  // where rounding up would yield 140. Contrast turns from white to black somewhere between 139
  // and 150.
  const Case cases[] = {
      {clWhite, 255, clBlack},  {clBlack, 0, clWhite},   {clYellow, 227, clBlack},
      {clLime, 150, clBlack},   {clRed, 76, clWhite},     {clBlue, 28, clWhite},
      {clSilver, 192, clBlack}, {clGray, 128, clWhite},   {clBtnFace, 4, clWhite},
      // 139.5 in decimal, one unit in the last place below it in extended.
      {RGB(0, 215, 115), 139, clWhite},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorLuminance(c.color), c.luminance) << c.color;
    EXPECT_EQ(ContrastBWColor(c.color), c.contrast) << c.color;
  }
  EXPECT_EQ(Luminance(0, 215, 115), 139);
}

}  // namespace
}  // namespace zelk
