// The demo's chart answers the mouse like any chart.
#include <gtest/gtest.h>

#include "platform/model/headless_host.h"
#include "tests/demo/demo_app.h"

namespace zelk {
namespace {

// The area is dragged a quarter of its width to the right, so the values under it move right and
// both ends of the X range must drop by the same amount.
TEST(LegendDemoMouse, ADragPansTheDemosChart) {
  testing::TDemoApp demo;
  ASSERT_NE(demo.Form, nullptr);
  TIxgraph& chart = demo.Chart();
  chart.SetMouseAction(maPan);
  // Read before the drag, because panning changes the range these are compared with.
  const double low = chart.ScalePropsX(1).RangeLow(), high = chart.ScalePropsX(1).RangeHigh();
  const TChartGeometry g = chart.Geometry();
  const int y = static_cast<int>((g.AreaTop() + g.AreaBottom()) / 2);
  const int x0 = static_cast<int>(g.AreaLeft() + g.AreaWidth() / 2);
  const int dx = static_cast<int>(g.AreaWidth() / 4);
  THeadlessHost& host = DefaultHeadlessHost();
  host.SendPress(chart, x0, y);
  host.SendMove(chart, x0, y);
  host.SendMove(chart, x0 + dx, y);
  host.SendRelease(chart, x0 + dx, y);
  // Computed from the whole-pixel dx rather than as a quarter of the range: a width of 654 gives
  // dx 163, hence 163/654.
  const double shift = (high - low) * dx / static_cast<double>(g.AreaWidth());
  EXPECT_NEAR(chart.ScalePropsX(1).RangeLow(), low - shift, 1e-9 * (high - low));
  EXPECT_NEAR(chart.ScalePropsX(1).RangeHigh(), high - shift, 1e-9 * (high - low));
}

}  // namespace
}  // namespace zelk
