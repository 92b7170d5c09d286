// A chart's text kept for screens of more device pixels than its picture.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "platform/raster/text_strokes.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Pixels;

void Fill(TIxgraph& chart) {
  chart.SetBounds(0, 0, 320, 220);
  chart.SetLayerRange(1, 0, 0, 100, 50, false, false);
  for (int i = 0; i < 40; ++i) chart.AddMark(i * 2.5, (i * 7) % 50, 6);
  chart.AddText(50, 25, "peak", 10);
}

TEST(ChartSharpText, KeepingTextChangesNoPixelAndKeepsEveryLabel) {
  TIxgraph plain;
  Fill(plain);
  const std::vector<uint32_t> before = Pixels(*plain.PaintToBitmap());

  TTextStrokes::SetKeeping(true);
  TIxgraph kept;
  Fill(kept);
  kept.SetPaintSuppressed(false);
  kept.Repaint();
  TTextStrokes::SetKeeping(false);
  EXPECT_EQ(Pixels(kept.ControlBitmap()), before);
  ASSERT_NE(kept.Surface().TextStrokes(), nullptr);
  std::set<std::string> texts;
  for (const TTextStroke& s : kept.Surface().TextStrokes()->Current(kept.Surface())) {
    texts.insert(s.Text);
    // Each is the text as drawn, whatever font and place the chart chose.
    EXPECT_EQ(Pixels(*StrokeAtScale(s, 1)), s.Over) << s.Text;
  }
  // The text item inside the chart area, and tick labels of both axes.
  EXPECT_TRUE(texts.count("peak"));
  EXPECT_TRUE(texts.count("100"));
  EXPECT_TRUE(texts.count("50"));
}

}  // namespace
}  // namespace zelk
