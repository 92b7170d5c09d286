// The paint pipeline: what lands in the control bitmap, and in which order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// --- Margins drawn around the chart area ------------------------------------------

// The chart area is rendered in its place in the control bitmap and the
// margins' background is filled around it; a handler that runs before the
// area is drawn brings back the fill of the whole bitmap. Both must give the
// same picture.
struct TPaintSetup {
  const char* name;
  int w, h;
  std::function<void(TIxgraph&)> setup;
};

std::vector<TPaintSetup> PaintSetups() {
  const auto items = [](TIxgraph& c) {
    c.SetLayerRange(1, 0, 0, 1, 1, false, false);
    c.SetGridStyle(gsLines);
    for (int i = 0; i < 60; ++i) c.AddMark(i / 60.0, 0.5 + 0.4 * std::sin(i * 0.2), static_cast<uint8_t>(i % 8));
    c.AddText(0.5, 0.5, "text", 10);
    c.CrossHair(1).SetLayer(1);
    c.CrossHair(1).SetPosX(0.02);  // a cross box over the frame
    c.CrossHair(1).SetPosY(0.97);
    c.CrossHair(1).SetMode(chCrossBox);
    c.CrossHair(2).SetLayer(1);
    c.CrossHair(2).SetPosX(0.5);
    c.CrossHair(2).SetPosY(0.4);
    c.CrossHair(2).SetMode(chBoth);
  };
  return {
      {"plain", 300, 200, [](TIxgraph&) {}},
      {"items and crosshairs", 300, 200, items},
      {"flying shadow, caption over the area", 300, 200,
       [items](TIxgraph& c) {
         items(c);
         c.SetShadowWidth(6);
         c.SetCaption("A caption across the middle of the chart area");
         c.SetCaptionAnchorHoriz(cahChartCenter);
         c.SetCaptionAnchorVert(cavChartCenter);
         c.SetCaptionAlignment(taCenter);
       }},
      {"box shadow, inverted background box", 300, 200,
       [items](TIxgraph& c) {
         items(c);
         c.SetShadowWidth(4);
         c.SetShadowStyle(ssBox);
         c.BackGroundImg().SetAreaMode(bamRectInv);
         c.BackGroundImg().SetAreaLeft(0.2);
         c.BackGroundImg().SetAreaRight(0.7);
         c.BackGroundImg().SetAreaTop(0.8);
         c.BackGroundImg().SetAreaBottom(0.3);
       }},
      // The area's last column lies beyond the control: it is rendered apart
      // and copied in.
      {"no right and bottom margin", 300, 200,
       [items](TIxgraph& c) {
         items(c);
         c.SetMarginRight(0);
         c.SetMarginBottom(0);
       }},
      {"margins beyond the control", 120, 90,
       [](TIxgraph& c) {
         c.SetMarginLeft(200);
         c.SetMarginTop(100);
       }},
      {"four axes", 320, 240, [items](TIxgraph& c) {
         c.SetStandardLayout(ixl_X1Bottom_Y4Left);
         items(c);
       }},
  };
}

TEST(PaintMargins, FilledAroundTheAreaAsUnderIt) {
  for (const TPaintSetup& k : PaintSetups()) {
    SCOPED_TRACE(k.name);
    TIxgraph around, whole;
    for (TIxgraph* c : {&around, &whole}) {
      c->SetBounds(0, 0, k.w, k.h);
      c->SetWindColor(clTeal);
      k.setup(*c);
    }
    whole.OnScalesRendered = [](TObject*, TCanvas*, int32_t, int32_t) {};
    const auto picture = around.PaintToBitmap();
    EXPECT_EQ(testing::Pixels(*picture), testing::Pixels(*whole.PaintToBitmap()));
    EXPECT_EQ(testing::Pixels(around.ControlBitmap()), testing::Pixels(*picture));
    EXPECT_EQ(picture->Canvas().Pixels(1, 1), clTeal);
  }
}

TEST(PaintMargins, NoPixelOfEarlierPaintsSurvivesLayoutAndRangeChanges) {
  // Every paint draws over the picture of the paint before the last: the
  // area's place moves between them, and the pictures must still equal
  // those of charts painted once.
  struct TStep {
    int32_t left, top, right, bottom, shadow;
    double shift;
  };
  const TStep steps[] = {{50, 20, 20, 40, 0, 0},   {90, 60, 40, 70, 3, 0.1}, {30, 10, 10, 20, 0, 0.2},
                         {50, 20, 20, 40, 0, 0.3}, {20, 40, 60, 10, 5, 0.4}, {50, 20, 20, 40, 0, 0.5}};
  const auto apply = [](TIxgraph& c, const TStep& s) {
    c.SetMarginLeft(s.left);
    c.SetMarginTop(s.top);
    c.SetMarginRight(s.right);
    c.SetMarginBottom(s.bottom);
    c.SetShadowWidth(s.shadow);
    c.SetLayerRange(1, s.shift, 0, 1 + s.shift, 1, false, false);
  };
  const auto make = [] {
    auto c = std::make_unique<TIxgraph>();
    c->SetBounds(0, 0, 300, 200);
    c->SetGridStyle(gsLines);
    for (int i = 0; i < 30; ++i) c->AddMark(i / 20.0, 0.5 + 0.4 * std::sin(i * 0.3), 6);
    return c;
  };
  auto painted = make();
  for (const TStep& s : steps) {
    SCOPED_TRACE(s.left);
    apply(*painted, s);
    auto fresh = make();
    apply(*fresh, s);
    EXPECT_EQ(testing::Pixels(*painted->PaintToBitmap()), testing::Pixels(*fresh->PaintToBitmap()));
  }
}

TEST(PaintMargins, AFailedPaintLeavesTheMarginsBackgroundUnderTheArea) {
  TIxgraph around, whole;
  whole.OnScalesRendered = [](TObject*, TCanvas*, int32_t, int32_t) {};
  for (TIxgraph* c : {&around, &whole}) {
    c->SetBounds(0, 0, 300, 200);
    c->SetShadowWidth(4);
    c->SetCaption("Caption in the area");
    c->SetCaptionAnchorVert(cavChartCenter);
    c->SetLayerRange(1, 0, 0, 1, 1, false, false);
    // Two paints, so that the control bitmap holds an older picture.
    c->PaintToBitmap();
    c->PaintToBitmap();
    c->SetWindColor(clYellow);
    c->SetLayerRange(1, 0, 0, 1, 1, true, false);
    TScalePropsHoriz log;
    log.Assign(c->ScalePropsX(1));
    log.SetRangeLow(1);
    log.SetLogarithmic(true);
    log.StoreRange(0, 10);
    c->ScalePropsX(1).Assign(log);
    EXPECT_THROW(c->PaintToBitmap(), EZelkIxgraphError);
  }
  const TBitmap& failed = around.ControlBitmap();
  EXPECT_EQ(failed.PixelColor(150, 100), clYellow);
  EXPECT_EQ(testing::Pixels(failed), testing::Pixels(whole.ControlBitmap()));
}

TEST(PaintScales, UnchangedScalesKeepTheirTicksAndChangedOnesComputeThem) {
  TIxgraph chart;
  chart.SetBounds(0, 0, 300, 200);
  chart.SetLayerRange(1, 0, 0, 10, 5, false, false);
  chart.PaintToBitmap();
  const int64_t x = chart.ScaleX(1).TicksComputed(), y = chart.ScaleY(1).TicksComputed();
  const auto again = chart.PaintToBitmap();
  EXPECT_EQ(chart.ScaleX(1).TicksComputed(), x);
  EXPECT_EQ(chart.ScaleY(1).TicksComputed(), y);
  // A pan of x changes the x scale's ticks only; the picture is that of a
  // chart painted once.
  chart.SetLayerRange(1, 2.5, 0, 12.5, 5, false, false);
  chart.ScalePropsY(1).SetDecPlaces(2);
  const auto panned = chart.PaintToBitmap();
  EXPECT_EQ(chart.ScaleX(1).TicksComputed(), x + 1);
  EXPECT_EQ(chart.ScaleY(1).TicksComputed(), y + 1);
  TIxgraph fresh;
  fresh.SetBounds(0, 0, 300, 200);
  fresh.SetLayerRange(1, 2.5, 0, 12.5, 5, false, false);
  fresh.ScalePropsY(1).SetDecPlaces(2);
  EXPECT_EQ(testing::Pixels(*panned), testing::Pixels(*fresh.PaintToBitmap()));
  EXPECT_NE(testing::Pixels(*panned), testing::Pixels(*again));
}

TEST(PaintMargins, AHandlerThatMovesTheAreaGetsItAtItsNewPlace) {
  TIxgraph chart;
  chart.SetBounds(0, 0, 300, 200);
  chart.SetChartColor(clYellow);
  bool moved = false;
  chart.OnScalesRendered = [&](TObject*, TCanvas*, int32_t, int32_t) {
    if (moved) return;
    moved = true;
    // The same width 10 pixels further right; the repaints asked for are
    // dropped.
    chart.SetMarginLeft(60);
    chart.SetMarginRight(10);
  };
  const auto p = chart.PaintToBitmap();
  EXPECT_TRUE(moved);
  EXPECT_EQ(p->Canvas().Pixels(60, 100), chart.ChartFrameColor());
  EXPECT_EQ(p->Canvas().Pixels(65, 100), clYellow);
  EXPECT_EQ(p->Canvas().Pixels(55, 100), ColorToRGB(chart.WindColor()));
}

}  // namespace
}  // namespace zelk
