// The keys of a focused chart and the wheel zoom a new chart has, sent
// through the headless host to a real chart.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/ixgraph.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"
#include "platform/model/forms.h"
#include "platform/model/headless_host.h"

namespace zelk {
namespace {

// 500 x 300 chart, margins 50/50/20/80 (area x 50..450, y 20..220), layer 1
// 0..100 on both axes.
struct ChartKeys : ::testing::Test {
  THeadlessHost host;
  TForm form;
  TIxgraph* chart = nullptr;
  int zoomPans = 0;

  void SetUp() override {
    // Done before the chart is created and the form shown, so both find the headless host in
    // place.
    SetHost(&host);
    chart = form.CreateComponent<TIxgraph>();
    chart->SetParent(&form);
    form.SetBounds(0, 0, 600, 400);
    chart->SetBounds(0, 0, 500, 300);
    chart->SetMarginLeft(50);
    chart->SetMarginRight(50);
    chart->SetMarginTop(20);
    chart->SetMarginBottom(80);
    form.Show();
    chart->SetJointRange(1, 0, 0, 100, 100, false, false);
    // Attached last, so that setting the first range is not counted.
    chart->OnZoomPan = [this](TObject*) { ++zoomPans; };
  }
  // The host is a member of the fixture, so it is unset here before the fixture is destroyed and
  // the pointer would dangle.
  void TearDown() override { SetHost(nullptr); }
  void Expect(int32_t layer, double xl, double xh, double yl, double yh) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    EXPECT_NEAR(chart->ScalePropsX(layer).RangeLow(), xl, 1e-9);
    EXPECT_NEAR(chart->ScalePropsX(layer).RangeHigh(), xh, 1e-9);
    EXPECT_NEAR(chart->ScalePropsY(layer).RangeLow(), yl, 1e-9);
    EXPECT_NEAR(chart->ScalePropsY(layer).RangeHigh(), yh, 1e-9);
  }
};

TEST_F(ChartKeys, ArrowsPanByATenthAndEachPressIsOneUndoStep) {
  struct Case { uint16_t key; double xl, xh, yl, yh; };
  for (const Case& c : {Case{VK_RIGHT, 10, 110, 0, 100}, Case{VK_LEFT, -10, 90, 0, 100},
                        Case{VK_UP, 0, 100, 10, 110}, Case{VK_DOWN, 0, 100, -10, 90}}) {
    SCOPED_TRACE(c.key);
    // Reset for each key, because the undo that ended the previous round may have counted too.
    zoomPans = 0;
    host.SendKeyDown(*chart, c.key);
    Expect(1, c.xl, c.xh, c.yl, c.yh);
    EXPECT_EQ(zoomPans, 1);
    host.SendKeyDown(*chart, VK_BACK);
    Expect(1, 0, 100, 0, 100);
  }
  // Two presses are two steps.
  host.SendKeyDown(*chart, VK_RIGHT);
  host.SendKeyDown(*chart, VK_RIGHT);
  Expect(1, 20, 120, 0, 100);
  host.SendKeyDown(*chart, 'Z', {ssCtrl});
  Expect(1, 10, 110, 0, 100);
  // 'Z' alone, or with Shift as well, is not the undo.
  host.SendKeyDown(*chart, 'Z');
  host.SendKeyDown(*chart, 'Z', TShiftState{ssCtrl}.Include(ssShift));
  Expect(1, 10, 110, 0, 100);
  host.SendKeyDown(*chart, 'Z', {ssCtrl});
  Expect(1, 0, 100, 0, 100);
  // Nothing is left to undo, so the setup's own range change did not become a step.
  EXPECT_FALSE(chart->CanUndoZoom());
}

TEST_F(ChartKeys, APanOnALogarithmicAxisMovesATenthOfTheDecades) {
  chart->SetJointRange(1, 1, 0, 1e4, 100, false, false);
  chart->ScalePropsX(1).SetLogarithmic(true);
  host.SendKeyDown(*chart, VK_RIGHT);
  // 1 to 10000 spans four decades, and a tenth of that is 0.4, so both ends are multiplied by 10
  // to the power 0.4, about 2.51. The upper end, near 25119, gets a wider tolerance.
  EXPECT_NEAR(chart->ScalePropsX(1).RangeLow(), std::pow(10.0, 0.4), 1e-9);
  EXPECT_NEAR(chart->ScalePropsX(1).RangeHigh(), std::pow(10.0, 4.4), 1e-6);
}

TEST_F(ChartKeys, APanStopsAtTheLimitsWithItsSpan) {
  chart->SetPanZoomLimits(-15, -1000, 1000, 1000);
  // The default mouse action would clip the span at a limit; a pan keeps it.
  ASSERT_EQ(chart->MouseAction(), maNone);
  host.SendKeyDown(*chart, VK_LEFT);
  Expect(1, -10, 90, 0, 100);
  // A full step would reach -20 to 80. The low end stops at the limit of -15 and the high end goes
  // along to 85, so the span remains 100.
  host.SendKeyDown(*chart, VK_LEFT);
  Expect(1, -15, 85, 0, 100);
}

TEST_F(ChartKeys, PlusAndMinusZoomAboutTheCentreByTheWheelsStep) {
  // With a step of 2, plus halves the span about the centre at 50, giving 25 to 75, and minus
  // doubles it. The two presses of VK_BACK further down take back the two zooms outwards.
  chart->SetWheelZoomStep(2);
  host.SendKeyPress(*chart, '+');
  Expect(1, 25, 75, 25, 75);
  EXPECT_EQ(zoomPans, 1);
  host.SendKeyPress(*chart, '-');
  Expect(1, 0, 100, 0, 100);
  host.SendKeyPress(*chart, '-');
  Expect(1, -50, 150, -50, 150);
  host.SendKeyDown(*chart, VK_BACK);
  host.SendKeyDown(*chart, VK_BACK);
  Expect(1, 25, 75, 25, 75);
  // On a logarithmic axis the centre is that of the decades.
  chart->SetJointRange(1, 1, 0, 1e4, 100, false, false);
  chart->ScalePropsX(1).SetLogarithmic(true);
  host.SendKeyPress(*chart, '+');
  // The decades 0 to 4 have their centre at 2; half the span leaves 1 to 3, which is 10 to 1000.
  EXPECT_NEAR(chart->ScalePropsX(1).RangeLow(), 10, 1e-9);
  EXPECT_NEAR(chart->ScalePropsX(1).RangeHigh(), 1000, 1e-9);
}

TEST_F(ChartKeys, HomeFitsTheActiveLayerToItsData) {
  chart->AddMark(20, 30, 1);
  chart->AddMark(60, 50, 1);
  chart->SetActiveLayer(2);
  // Lies on layer 2, far away, so a fit that took in other layers would be plain to see.
  chart->AddMark(-500, -500, 1);
  chart->SetActiveLayer(1);
  host.SendKeyDown(*chart, VK_HOME);
  // Adds a twentieth of the data's extent at both ends: x from 20 to 60 gains 2 on either side, y
  // from 30 to 50 gains 1.
  Expect(1, 18, 62, 29, 51);
  host.SendKeyDown(*chart, VK_BACK);
  Expect(1, 0, 100, 0, 100);
}

TEST_F(ChartKeys, OnlyTheMouseActiveLayersMove) {
  chart->SetJointRange(2, 0, 0, 10, 10, false, false);
  chart->SetLayerMouseActive(2, true);
  chart->SetLayerMouseActive(1, false);
  host.SendKeyDown(*chart, VK_RIGHT);
  Expect(1, 0, 100, 0, 100);
  // Moves by a tenth of its own span of 10, so by 1, and not by the 10 that layer 1 would move.
  Expect(2, 1, 11, 0, 10);
}

TEST_F(ChartKeys, AHandlerThatTakesAKeyKeepsItFromTheChart) {
  // The key arrives by reference, and setting it to 0 is how a handler keeps it from the chart.
  // Keys it does not change go on to the chart, which is why VK_LEFT still pans at the end.
  chart->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    if (key == VK_RIGHT) key = 0;
  };
  chart->OnKeyPress = [](TObject*, char& key) {
    if (key == '+') key = 0;
  };
  host.SendKeyDown(*chart, VK_RIGHT);
  host.SendKeyPress(*chart, '+');
  Expect(1, 0, 100, 0, 100);
  EXPECT_EQ(zoomPans, 0);
  // Other keys, and keys with Ctrl or Alt, are left alone.
  host.SendKeyDown(*chart, VK_LEFT, {ssAlt});
  host.SendKeyDown(*chart, VK_UP, {ssCtrl});
  host.SendKeyDown(*chart, VK_PRIOR);
  host.SendKeyPress(*chart, 'x');
  Expect(1, 0, 100, 0, 100);
  host.SendKeyDown(*chart, VK_LEFT);
  Expect(1, -10, 90, 0, 100);
}

TEST_F(ChartKeys, TheWheelZoomsANewChart) {
  EXPECT_TRUE(chart->WheelZoom());
  // The point 250, 120 is the middle of the chart area, so both ends move alike: 100 divided by
  // 1.25 leaves 80, from 10 to 90.
  host.SendWheel(*chart, 250, 120, 120);
  EXPECT_NEAR(chart->ScalePropsX(1).RangeLow(), 10, 1e-9);  // step 1.25 about the centre
  EXPECT_NEAR(chart->ScalePropsX(1).RangeHigh(), 90, 1e-9);
  chart->SetWheelZoom(false);
  host.SendWheel(*chart, 250, 120, 120);
  // The same wheel turn as before leaves the range where it was once the zoom is off.
  EXPECT_NEAR(chart->ScalePropsX(1).RangeLow(), 10, 1e-9);
}

TEST(ChartWheelZoom, TheDefaultIsNotStoredAndTheSwitchedOffStateIs) {
  TIxgraph c;
  c.SetName("Ixgraph1");
  // A value equal to the default is left out of the text, so reading has to supply it, as the last
  // check confirms.
  EXPECT_EQ(WriteComponent(c).find("WheelZoom"), std::string::npos);
  c.SetWheelZoom(false);
  const std::string text = WriteComponent(c);
  EXPECT_NE(text.find("WheelZoom = False"), std::string::npos) << text;
  std::unique_ptr<TComponent> read = ReadComponentFromText(text);
  auto* r = dynamic_cast<TIxgraph*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->WheelZoom());
  // A description without the property gives the default.
  std::unique_ptr<TComponent> plain = ReadComponentFromText("object Ixgraph1: TIxgraph\nend\n");
  EXPECT_TRUE(dynamic_cast<TIxgraph*>(plain.get())->WheelZoom());
}

}  // namespace
}  // namespace zelk
