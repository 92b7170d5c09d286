#include "demo/mainfrm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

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
      {&Bar(), "Align", alRight},
      {&Bar(), "Kind", sbVertical},
      {&Bar(), "Min", 0},
      {&Bar(), "Max", 200},
      {&Bar(), "PageSize", 0},
      {&Bar(), "TabOrder", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::get<int64_t>(GetPropValue(*c.object, c.path)), c.expected)
        << c.object->ClassName() << "." << c.path;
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

}  // namespace
}  // namespace zelk
