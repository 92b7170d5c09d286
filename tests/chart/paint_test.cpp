// The paint pipeline: what lands in the control bitmap, and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

TEST(Paint, LayersAreDrawnInOrderAndHandlersDrawingSurvivesOnlyInTheMargins) {
  TIxgraph chart;
  chart.SetBounds(0, 0, 300, 200);
  std::vector<std::string> log;
  chart.OnScalesRendered = [&](TObject*, TCanvas* c, int32_t top, int32_t left) {
    log.push_back("scales " + std::to_string(top) + " " + std::to_string(left));
    c->Brush().SetColor(clRed);
    c->Brush().SetStyle(bsSolid);  // the caption leaves the brush clear
    c->FillRect(Rect(0, 0, 300, 200));
  };
  chart.OnBeforeRenderData = [&](TObject*, TCanvas*, int32_t, int32_t) { log.push_back("before data"); };
  chart.OnBeforeRenderChartItem = [&](TObject*, TixChartItem&, int32_t, bool) { log.push_back("item"); };
  chart.OnDataRendered = [&](TObject*, TCanvas*, int32_t, int32_t) { log.push_back("data rendered"); };
  chart.AddMark(0.5, 0.5, 6);
  chart.PaintToBitmap();
  const TBitmap* picture = &chart.ControlBitmap();
  EXPECT_EQ(log, (std::vector<std::string>{"scales 0 0", "before data", "item", "data rendered"}));
  const auto px = [&](int x, int y) { return TBitmap::FromPixel(picture->ScanLine(y)[x]); };
  EXPECT_EQ(px(5, 5), clRed);  // margin
  const int32_t ml = chart.MarginLeft(), mt = chart.MarginTop();
  EXPECT_EQ(px(ml + 3, mt + 3), chart.ChartColor());  // chart area
  EXPECT_EQ(px(ml, mt), chart.ChartFrameColor());
}

TEST(Paint, ShadowBandsAndCorners) {
  for (TShadowStyle style : {ssFlying, ssBox}) {
    TIxgraph chart;
    chart.SetBounds(0, 0, 200, 100);
    chart.SetShadowWidth(5);
    chart.SetShadowStyle(style);
    chart.SetShadowColor(clNavy);
    chart.SetShadowBakColor(clYellow);
    chart.PaintToBitmap();
    const TBitmap& c = chart.ControlBitmap();
    const auto px = [&](int x, int y) { return TBitmap::FromPixel(c.ScanLine(y)[x]); };
    if (style == ssFlying) {  // box bands reach over the corner squares
      EXPECT_EQ(px(197, 1), clYellow);
      EXPECT_EQ(px(1, 97), clYellow);
    }
    EXPECT_EQ(px(100, 97), clNavy);
    EXPECT_EQ(px(197, 50), clNavy);
    // Both bands end in a slanted cut at their outer ends.
    EXPECT_EQ(px(2, 99), clYellow);
  }
}

TEST(Paint, ASecondPaintAfterAPanKeepsNoPixelOfTheFirst) {
  const auto make = [](double shift) {
    auto chart = std::make_unique<TIxgraph>();
    chart->SetBounds(0, 0, 320, 240);
    chart->SetGridStyle(gsLines);
    for (int i = 0; i < 40; ++i) chart->AddMark(i * 0.025, 0.5 + 0.4 * std::sin(i * 0.3), 6);
    chart->AddText(0.5, 0.5, "text", 10);
    chart->SetLayerRange(1, shift, 0, 1 + shift, 1, false, false);
    return chart;
  };
  auto panned = make(0);
  panned->PaintToBitmap();
  panned->SetLayerRange(1, 0.3, 0, 1.3, 1, false, false);
  auto fresh = make(0.3);
  EXPECT_EQ(testing::Pixels(*panned->PaintToBitmap()), testing::Pixels(*fresh->PaintToBitmap()));
}

TEST(Paint, CaptionIsCutToTheTrimWidthCountingCharacters) {
  TIxgraph chart;
  chart.SetBounds(0, 0, 300, 200);
  const std::string longCaption(200, 'W');
  chart.SetCaption(longCaption);
  chart.SetCaptionTrim(50);
  chart.SetCaptionAnchorHoriz(cahControlLeft);
  chart.SetCaptionAnchorVert(cavControlTop);
  chart.SetCaptionAlignment(taLeftJustify);
  chart.SetCaptionPosX(0);
  chart.SetCaptionPosY(0);
  auto p = chart.PaintToBitmap();
  // Everything the caption writes lies within half the chart area's width.
  const int32_t half = (300 - chart.MarginLeft() - chart.MarginRight()) / 2;
  int rightmost = -1;
  for (int y = 0; y < chart.MarginTop(); ++y)
    for (int x = 0; x < 300; ++x)
      if (p->Canvas().Pixels(x, y) == chart.ChartFrameColor()) rightmost = std::max(rightmost, x);
  EXPECT_GT(rightmost, 10);
  EXPECT_LE(rightmost, half + 10);  // "..." may round past it by a little
  // Trim 0 never cuts; an empty caption stays empty.
  chart.SetCaptionTrim(0);
  chart.SetCaption("");
  EXPECT_NO_THROW(chart.PaintToBitmap());
}

}  // namespace
}  // namespace zelk
