#include "demo/mainfrm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/form_reader.h"
#include "platform/model/application.h"
#include "platform/model/headless_host.h"
#include "platform/numeric.h"
#include "platform/model/properties.h"

namespace zelk {
namespace {

// The demo's start-up without a display: create the form from its
// description and run, which shows it and paints every window once.
class LegendDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.Initialize();
    app_.CreateForm(form_);
    ASSERT_NE(form_, nullptr);
    ASSERT_NE(form_->Ixgraph1, nullptr);
    ASSERT_NE(form_->SBarBotRim, nullptr);
    app_.Run();
  }

  TIxgraph& Chart() { return *form_->Ixgraph1; }
  TScrollBar& Bar() { return *form_->SBarBotRim; }

  // Whether a pixel of exactly this colour lies within 4 pixels of (x, y)
  // of the chart's window.
  bool ColourNear(int x, int y, TColor colour) {
    const TBitmap& pixels = DefaultHeadlessHost().Pixels(Chart());
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || py < 0 || px >= pixels.Width() || py >= pixels.Height()) continue;
        if (pixels.PixelColor(px, py) == colour) return true;
      }
    return false;
  }

  // Pixels of a rectangle of the chart's window that differ from the margin.
  int InkIn(const TRect& r) {
    const TBitmap& pixels = DefaultHeadlessHost().Pixels(Chart());
    const TColor margin = ColorToRGB(Chart().WindColor());
    int ink = 0;
    for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, pixels.Height()); ++y)
      for (int x = std::max(r.Left, 0); x < std::min(r.Right, pixels.Width()); ++x)
        if (pixels.PixelColor(x, y) != margin) ++ink;
    return ink;
  }

  void ExpectLegendAt(int b, const std::string& why) {
    EXPECT_TRUE(ColourNear(30, b + 70, clRed)) << why;
    EXPECT_TRUE(ColourNear(30, b + 90, clBlue)) << why;
    EXPECT_FALSE(ColourNear(30, b + 70, clBlue)) << why;
    EXPECT_FALSE(ColourNear(30, b + 90, clRed)) << why;
    EXPECT_GT(InkIn(TRect{10, b + 40, 60, b + 56}), 20) << why << ": Legend:";
    EXPECT_GT(InkIn(TRect{40, b + 62, 200, b + 78}), 50) << why << ": experiment 1";
    EXPECT_GT(InkIn(TRect{40, b + 82, 200, b + 98}), 50) << why << ": experiment 2";
  }

  TApplication app_;
  TForm1* form_ = nullptr;
};

// Integer and floating-point properties alike, as an integer (the values
// compared are whole numbers); anything else is a failure.
int64_t AsInteger(const TPropValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return *i;
  if (const auto* f = std::get_if<long double>(&v)) return static_cast<int64_t>(*f);
  ADD_FAILURE() << "not a number";
  return INT64_MIN;
}

TEST_F(LegendDemoTest, DescriptionValuesArrive) {
  struct Case {
    TPersistent* object;
    const char* path;
    int64_t expected;
  } cases[] = {
      {form_, "Left", 264},
      {form_, "Top", 196},
      {form_, "Width", 748},
      {form_, "Height", 517},
      {form_, "ClientWidth", 740},
      {form_, "ClientHeight", 489},
      {form_, "Color", clBtnFace},
      {form_, "Font.Color", clWindowText},
      {form_, "Font.Height", -13},
      {form_, "PixelsPerInch", 120},
      {form_, "TextHeight", 16},
      {&Chart(), "Align", alClient},
      {&Chart(), "Font.Color", clActiveCaption},
      {&Chart(), "Font.Height", -13},
      {&Chart(), "AllocSize", 1000},
      {&Chart(), "AutoRedraw", 1},
      {&Chart(), "MarginLeft", 50},
      {&Chart(), "MarginRight", 16},
      {&Chart(), "MarginTop", 20},
      {&Chart(), "RRim", 16},
      {&Chart(), "TRim", 20},
      {&Chart(), "ClassDefault", 0},
      {&Chart(), "ShadowColor", clGrayText},
      {&Chart(), "ShadowBakColor", clBtnFace},
      {&Chart(), "TextFontStyle", 0},
      {&Chart(), "TextBkStyle", tbClear},
      {&Chart(), "TextBkColor", clWhite},
      {&Chart(), "FillColor", clWhite},
      {&Chart(), "TextAlignment", taCenter},
      {&Chart(), "GridStyle", gsNone},
      {&Chart(), "ShadowStyle", ssFlying},
      {&Chart(), "MouseAction", maPan},
      {&Chart(), "MouseCursorFixed", 1},
      {&Chart(), "Isometric", 0},
      {&Chart(), "CaptionPosY", -16},
      {&Chart(), "CaptionAlignment", taRightJustify},
      {&Chart(), "CaptionAnchorHoriz", cahChartRight},
      {&Chart(), "CaptionAnchorVert", cavChartTop},
      {&Chart(), "BackGroundImg.FillMode", bfStretch},
      {&Chart(), "BackGroundImg.AreaMode", bamNone},
      {&Chart(), "BackGroundImg.AreaColor", 14540253},
      {&Chart(), "BackGroundImg.AreaLeft", -1},
      {&Chart(), "BackGroundImg.AreaBottom", -1},
      {&Chart(), "JointLayers.L02yControlledBy", 2},
      {&Chart(), "CrossHair1.Layer", 1},
      {&Chart(), "CrossHair4.Layer", 4},
      {&Chart(), "CrossHair3.Mode", chOff},
      {&Chart(), "CrossHair2.LineWid", 1},
      {&Chart(), "Scale1X.CaptionPosY", 22},
      {&Chart(), "Scale1Y.CaptionAnchor", uaSclTopLft},
      {&Chart(), "Scale2X.ColorScale", clMaroon},
      {&Chart(), "Scale2Y.Visible", 0},
      {&Chart(), "Scale1X.DateFormat.DateOrder", doDDMMYY},
      {&Bar(), "Align", alRight},
      {&Bar(), "Kind", sbVertical},
      {&Bar(), "Min", 0},
      {&Bar(), "Max", 200},
      {&Bar(), "PageSize", 0},
      {&Bar(), "TabOrder", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AsInteger(GetPropValue(*c.object, c.path)), c.expected) << c.object->ClassName() << "." << c.path;
  EXPECT_EQ(form_->Caption(), "Example how to create a legend on an Ixgraph");
  EXPECT_EQ(form_->Font().Name(), "MS Sans Serif");
  EXPECT_EQ(Chart().Font().Name(), "MS Sans Serif");
  EXPECT_EQ(app_.MainForm(), form_);
}

TEST_F(LegendDemoTest, ChartFillsTheClientAreaLeftOfTheScrollBar) {
  EXPECT_TRUE(form_->Visible());
  EXPECT_EQ(Chart().BoundsRect(), (TRect{0, 0, 720, 489}));
  EXPECT_EQ(Bar().BoundsRect(), (TRect{720, 0, 740, 489}));
  EXPECT_EQ(Bar().Position(), 120);
  EXPECT_EQ(Chart().MarginBottom(), Bar().Position());
  EXPECT_EQ(Chart().MarginBottom(), 120);
}

TEST_F(LegendDemoTest, ShowingFillsTwoSeriesOfSeventyMarks) {
  const TIxItemContainer& items = Chart().DataItems();
  ASSERT_EQ(items.Count(), 140);
  for (int i = 1; i <= 70; ++i) {
    const TixChartItem& sine = items[i - 1];
    const TixChartItem& cosine = items[69 + i];
    const auto x = static_cast<Extended>(i);
    EXPECT_EQ(sine.Kind, ckMark);
    EXPECT_EQ(sine.Color, clRed);
    EXPECT_EQ(sine.MarkNum, 6);
    EXPECT_EQ(sine.Layer, 1);
    EXPECT_EQ(sine.ItemClass, 0);
    EXPECT_EQ(sine.PosX, static_cast<double>(i));
    // Bit for bit: the angle formed in extended precision, its sine rounded
    // to double once.
    EXPECT_EQ(sine.PosY, static_cast<double>(std::sin(0.1L * x))) << i;
    EXPECT_EQ(cosine.Kind, ckMark);
    EXPECT_EQ(cosine.Color, clBlue);
    EXPECT_EQ(cosine.MarkNum, 9);
    EXPECT_EQ(cosine.Layer, 1);
    EXPECT_EQ(cosine.PosX, static_cast<double>(i));
    EXPECT_EQ(cosine.PosY, static_cast<double>(std::cos(0.21L * x))) << i;
  }
  // The double-rounded values differ from the all-double ones somewhere,
  // so the test above can tell the two apart.
  bool differs = false;
  for (int i = 1; i <= 70 && !differs; ++i)
    differs = items[i - 1].PosY != std::sin(0.1 * i) || items[69 + i].PosY != std::cos(0.21 * i);
  EXPECT_TRUE(differs);
}

TEST_F(LegendDemoTest, ShowingAgainRefillsInsteadOfAdding) {
  form_->Hide();
  form_->Show();
  EXPECT_EQ(Chart().DataItems().Count(), 140);
}

TEST_F(LegendDemoTest, LegendIsDrawnInTheBottomMargin) {
  ExpectLegendAt(Chart().Height() - Chart().MarginBottom(), "start");
  EXPECT_EQ(Chart().Height() - Chart().MarginBottom(), 369);
}

TEST_F(LegendDemoTest, BottomMarginFollowsTheScrollBar) {
  Bar().SetPosition(200);
  EXPECT_EQ(Chart().MarginBottom(), 200);
  DefaultHeadlessHost().ProcessPaints();
  ExpectLegendAt(489 - 200, "position 200");

  Bar().SetPosition(0);
  EXPECT_EQ(Chart().MarginBottom(), 0);
  // The legend now hangs below the visible area: the margin left by the
  // old legend is gone with it.
  DefaultHeadlessHost().ProcessPaints();
  EXPECT_FALSE(ColourNear(30, 489 - 200 + 70, clRed));

  Bar().Scroll(scPageDown);
  EXPECT_EQ(Chart().MarginBottom(), Bar().Position());
}

TEST_F(LegendDemoTest, LegendKeepsItsDistanceFromTheBottomWhenTheFormGrows) {
  form_->SetBounds(form_->Left(), form_->Top(), 848, 617);
  EXPECT_EQ(Chart().BoundsRect(), (TRect{0, 0, 820, 589}));
  EXPECT_EQ(Bar().BoundsRect(), (TRect{820, 0, 840, 589}));
  DefaultHeadlessHost().ProcessPaints();
  ExpectLegendAt(589 - 120, "taller form");
}

// Glyph 6 on the screen: the 13 pixels of two 7-pixel diagonals; glyph 9:
// a filled 7 by 7 square. Offsets from the centre.
std::vector<TPoint> Glyph6() {
  std::vector<TPoint> p;
  for (int k = -3; k <= 3; ++k) {
    p.push_back(TPoint{k, k});
    if (k != 0) p.push_back(TPoint{k, -k});
  }
  return p;
}
std::vector<TPoint> Glyph9() {
  std::vector<TPoint> p;
  for (int y = -3; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x) p.push_back(TPoint{x, y});
  return p;
}

// Whether the glyph stands exactly at (x, y): all its pixels in the colour
// and the ring just outside its 7 by 7 box free of it (the neighbouring
// marks of these series lie further away than that).
::testing::AssertionResult GlyphAt(const TBitmap& b, int x, int y, const std::vector<TPoint>& glyph, TColor colour) {
  for (const TPoint& o : glyph)
    if (b.PixelColor(x + o.X, y + o.Y) != colour)
      return ::testing::AssertionFailure() << "pixel (" << x + o.X << ", " << y + o.Y << ") is not the glyph's";
  for (int k = -4; k <= 4; ++k)
    for (const TPoint o : {TPoint{k, -4}, TPoint{k, 4}, TPoint{-4, k}, TPoint{4, k}})
      if (b.PixelColor(x + o.X, y + o.Y) == colour)
        return ::testing::AssertionFailure() << "pixel (" << x + o.X << ", " << y + o.Y << ") lies outside the glyph";
  return ::testing::AssertionSuccess();
}

TEST_F(LegendDemoTest, MarksFrameAndLegendStandOnTheirPixels) {
  const TBitmap& shot = DefaultHeadlessHost().Pixels(Chart());
  // x 0..75 over the 654 columns 50..704, y 1.2..-1.2 over the 349 rows
  // 20..369: mark i of the sine at (50 + 654 i / 75, 20 + 349 (1.2 - sin) / 2.4).
  EXPECT_TRUE(GlyphAt(shot, 59, 180, Glyph6(), clRed)) << "red mark 1";
  EXPECT_TRUE(GlyphAt(shot, 190, 49, Glyph6(), clRed)) << "red mark 16";
  EXPECT_TRUE(GlyphAt(shot, 59, 52, Glyph9(), clBlue)) << "blue mark 1";
  EXPECT_TRUE(GlyphAt(shot, 181, 340, Glyph9(), clBlue)) << "blue mark 15";
  // The frame of the chart area: columns 50 and 704, rows 20 and 369.
  const TColor frame = ColorToRGB(Chart().ChartFrameColor());
  for (const int y : {20, 100, 369}) {
    EXPECT_EQ(shot.PixelColor(50, y), frame) << y;
    EXPECT_EQ(shot.PixelColor(704, y), frame) << y;
  }
  for (const int x : {51, 400, 703}) {
    EXPECT_EQ(shot.PixelColor(x, 20), frame) << x;
    EXPECT_EQ(shot.PixelColor(x, 369), frame) << x;
  }
  EXPECT_NE(shot.PixelColor(300, 21), frame);
  EXPECT_NE(shot.PixelColor(51, 200), frame);
  // The legend's glyphs are the series' own: glyph 6 red, glyph 9 filled blue.
  EXPECT_TRUE(GlyphAt(shot, 30, 439, Glyph6(), clRed)) << "legend glyph 6";
  EXPECT_TRUE(GlyphAt(shot, 30, 459, Glyph9(), clBlue)) << "legend glyph 9";

  Bar().SetPosition(200);
  DefaultHeadlessHost().ProcessPaints();
  const TBitmap& moved = DefaultHeadlessHost().Pixels(Chart());
  EXPECT_TRUE(GlyphAt(moved, 30, 359, Glyph6(), clRed)) << "legend glyph 6 at scroll 200";
  EXPECT_TRUE(GlyphAt(moved, 30, 379, Glyph9(), clBlue)) << "legend glyph 9 at scroll 200";
}

TEST_F(LegendDemoTest, ScreenshotHoldsTheClientArea) {
  auto shot = DefaultHeadlessHost().Snapshot(*form_);
  ASSERT_EQ(shot->Width(), 740);
  ASSERT_EQ(shot->Height(), 489);
  // The chart's legend and the scroll bar's face are in the picture.
  bool red = false;
  for (int y = 369 + 66; y <= 369 + 74 && !red; ++y)
    for (int x = 26; x <= 34 && !red; ++x) red = shot->PixelColor(x, y) == clRed;
  EXPECT_TRUE(red);
  EXPECT_EQ(shot->PixelColor(730, 2), DefaultHeadlessHost().Pixel(Bar(), 10, 2));
}


// A description may name the demo's components otherwise: the form's fields
// then stay empty, and its handlers must neither reach through them nor stop
// drawing the legend for the chart that asks.
TEST(LegendDemoDescription, HandlersCopeWithComponentsNamedOtherwise) {
  std::string text(kForm1Description);
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"object Ixgraph1:", "object Chart2:"},
                                 {"object SBarBotRim:", "object Bar2:"}}) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  std::unique_ptr<TComponent> root = ReadComponentFromText(text);
  auto* form = dynamic_cast<TForm1*>(root.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Ixgraph1, nullptr);
  EXPECT_EQ(form->SBarBotRim, nullptr);
  auto* chart = dynamic_cast<TIxgraph*>(form->FindComponent("Chart2"));
  auto* bar = dynamic_cast<TScrollBar*>(form->FindComponent("Bar2"));
  ASSERT_NE(chart, nullptr);
  ASSERT_NE(bar, nullptr);
  form->FormShow(form);
  bar->SetPosition(100);  // its OnChange finds no chart field
  chart->SetPaintSuppressed(false);
  const std::unique_ptr<TBitmap> picture = chart->PaintToBitmap();
  ASSERT_NE(picture, nullptr);
  // The legend's red mark hangs below this chart's bottom margin.
  const int b = chart->Height() - chart->MarginBottom();
  bool red = false;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) red = red || picture->PixelColor(30 + dx, b + 70 + dy) == clRed;
  EXPECT_TRUE(red);
}

}  // namespace
}  // namespace zelk
