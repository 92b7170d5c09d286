/*
 * Checks how colour constants map to names and back, how symbolic system colours become RGB, and
 * when a canvas does that resolving. The first two tests are plain lookups against the default
 * palette. The last one replaces the shared palette through SetSystemPalette, so it holds a guard
 * that puts the default back before another test can see the change.
 */
#include <gtest/gtest.h>

#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

TEST(Colors, NamesConvertBothWays) {
  struct Case {
    TColor value;
    const char* name;
  };
  // Only the name that ColorToIdent gives back belongs here, because each row is checked in both
  // directions. An alias such as clLtGray would fail the first check and is tested separately
  // below.
  const Case cases[] = {
      {clBlack, "clBlack"},       {clMaroon, "clMaroon"},     {clGreen, "clGreen"},
      {clOlive, "clOlive"},       {clNavy, "clNavy"},         {clPurple, "clPurple"},
      {clTeal, "clTeal"},         {clGray, "clGray"},         {clSilver, "clSilver"},
      {clRed, "clRed"},           {clLime, "clLime"},         {clYellow, "clYellow"},
      {clBlue, "clBlue"},         {clFuchsia, "clFuchsia"},   {clAqua, "clAqua"},
      {clWhite, "clWhite"},       {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"},
      {clCream, "clCream"},       {clMedGray, "clMedGray"},   {clNone, "clNone"},
      {clDefault, "clDefault"},   {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"},
      {clActiveCaption, "clActiveCaption"}, {clInactiveCaption, "clInactiveCaption"},
      {clMenu, "clMenu"},         {clWindow, "clWindow"},     {clWindowFrame, "clWindowFrame"},
      {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"}, {clCaptionText, "clCaptionText"},
      {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
      {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"},
      {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"},
      {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
      {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
      {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
      {clInfoBk, "clInfoBk"},     {clHotLight, "clHotLight"},
      {clGradientActiveCaption, "clGradientActiveCaption"},
      {clGradientInactiveCaption, "clGradientInactiveCaption"},
      {clMenuHighlight, "clMenuHighlight"}, {clMenuBar, "clMenuBar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ColorToIdent(c.value), c.name);
    EXPECT_EQ(IdentToColor(c.name), c.value);
  }
  EXPECT_EQ(IdentToColor("CLBTNFACE"), clBtnFace);  // identifiers ignore case
  EXPECT_EQ(IdentToColor("clLtGray"), clSilver);    // aliases read, never written
  EXPECT_EQ(IdentToColor("clDkGray"), clGray);
  EXPECT_EQ(IdentToColor("clPink"), std::nullopt);
  EXPECT_EQ(IdentToColor(""), std::nullopt);
  // A colour without an entry yields no name, so callers need a numeric form to fall back on.
  EXPECT_EQ(ColorToIdent(RGB(1, 2, 3)), std::nullopt);
}

TEST(Colors, ColorToRgbResolvesSystemColoursThroughThePalette) {
  EXPECT_EQ(ColorToRGB(RGB(10, 20, 30)), RGB(10, 20, 30));
  // clNone and clDefault are not palette entries; they resolve to fixed values, white and black.
  EXPECT_EQ(ColorToRGB(clNone), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(clDefault), 0);
  EXPECT_EQ(ColorToRGB(clBtnFace), RGB(192, 192, 192));
  EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
  EXPECT_EQ(ColorToRGB(clWindow), clWhite);
  EXPECT_EQ(ColorToRGB(SystemColor(200)), clBlack);  // beyond the table
}

// Restores the default palette however a test ends.
struct PaletteGuard {
  // Runs on an early return or exception too. A theme left installed would break tests that expect
  // clBtnFace to be RGB(192, 192, 192).
  ~PaletteGuard() { SetSystemPalette(TSystemPalette()); }
};

TEST(Colors, SystemColoursResolveWhenPixelsAreWritten) {
  PaletteGuard guard;
  auto bmp = testing::WhiteBitmap(4, 3);
  TCanvas& c = bmp->Canvas();
  c.Pen().SetColor(clBtnShadow);
  c.Brush().SetColor(clBtnFace);  // chosen before the palette changes

  TSystemPalette theme;
  theme.Set(15, RGB(1, 2, 3));   // button face
  theme.Set(16, RGB(4, 5, 6));   // button shadow
  theme.Set(17, RGB(7, 8, 9));   // grey text
  SetSystemPalette(theme);

  c.FillRect(Rect(0, 0, 4, 1));
  EXPECT_EQ(c.Pixels(0, 0), RGB(1, 2, 3));
  // Scan lines hold alpha, red, green, blue from the high byte down, so RGB(1, 2, 3) is stored as
  // 0xFF010203 with full alpha.
  EXPECT_EQ(bmp->ScanLine(0)[0], 0xFF010203u);
  c.MoveTo(0, 1);
  // Ends one past the last column, so the check at x = 3 does not depend on whether the end point
  // is drawn.
  c.LineTo(4, 1);
  EXPECT_EQ(c.Pixels(3, 1), RGB(4, 5, 6));
  c.SetPixels(2, 2, clGrayText);
  EXPECT_EQ(c.Pixels(2, 2), RGB(7, 8, 9));
  EXPECT_EQ(c.Pen().Color(), clBtnShadow);  // the canvas keeps the symbolic value

  SetSystemPalette(TSystemPalette());
  // The brush is not set again, so this fails if the first fill had cached the resolved colour.
  c.FillRect(Rect(0, 0, 4, 1));
  EXPECT_EQ(c.Pixels(0, 0), RGB(192, 192, 192));
}

}  // namespace
}  // namespace zelk
