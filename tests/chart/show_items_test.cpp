// ShowItems' quick refresh of the chart area, and when it repaints whole.
#include <gtest/gtest.h>

#include <vector>

#include "chart/ixgraph.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Pixels;

// A painting chart with a mark, its repaints counted.
struct ShowItems : ::testing::Test {
  TIxgraph chart;
  int paints = 0;
  void SetUp() override {
    chart.SetBounds(0, 0, 300, 200);
    chart.SetPaintSuppressed(false);
    chart.OnScalesRendered = [this](TObject*, TCanvas*, int32_t, int32_t) { ++paints; };
    chart.AddMark(50, 50, 6);
    chart.ShowItems();
    paints = 0;
  }
  // What a full repaint shows now.
  std::vector<uint32_t> Repainted() {
    chart.Repaint();
    return Pixels(chart.ControlBitmap());
  }
};

TEST_F(ShowItems, UnchangedAxesKeepTheQuickRefresh) {
  chart.AddMark(20, 80, 6);
  chart.ShowItems();
  EXPECT_EQ(paints, 0);
  const std::vector<uint32_t> shown = Pixels(chart.ControlBitmap());
  EXPECT_EQ(shown, Repainted());
}

TEST_F(ShowItems, ARangeChangedWithoutARepaintShowsTheNewNumbers) {
  const std::vector<uint32_t> before = Pixels(chart.ControlBitmap());
  struct Case { const char* what; void (*change)(TIxgraph&); };
  const Case cases[] = {
      {"x range", [](TIxgraph& c) { c.SetLayerRange(1, 0, 0, 1000, 100, false, false); }},
      {"y range", [](TIxgraph& c) { c.SetLayerRange(1, 0, 0, 1000, 7, false, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    paints = 0;
    c.change(chart);
    chart.ShowItems();
    EXPECT_EQ(paints, 1);
    const std::vector<uint32_t> shown = Pixels(chart.ControlBitmap());
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, Repainted());
  }
  // Once drawn, the next refresh is the quick one again.
  paints = 0;
  chart.ShowItems();
  EXPECT_EQ(paints, 0);
}

TEST_F(ShowItems, AChangeOfAHiddenAxisKeepsTheQuickRefresh) {
  ASSERT_FALSE(chart.ScalePropsX(5).Visible());
  chart.SetLayerRange(5, 0, 0, 1000, 1000, false, false);
  chart.ShowItems();
  EXPECT_EQ(paints, 0);
}

}  // namespace
}  // namespace zelk
