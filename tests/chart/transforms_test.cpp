#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "chart/ixgraph.h"

namespace zelk {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void SetRanges(TIxgraph& c, int32_t layer, double xlo, double xhi, double ylo, double yhi) {
  c.SetLayerRange(layer, xlo, ylo, xhi, yhi, false, false);
}

int32_t PX(const TIxgraph& c, double x, int32_t layer = 1) {
  int32_t px, py;
  c.WorldToPixel(layer, x, 0, px, py);
  return px;
}

int32_t PY(const TIxgraph& c, double y, int32_t layer = 1) {
  int32_t px, py;
  c.WorldToPixel(layer, 0, y, px, py);
  return py;
}

TEST(ChartTransforms, PinnedPixels) {
  TIxgraph c;  // 280 x 200, margins 50, 20, 20, 40
  ASSERT_EQ(c.Width(), 280);
  ASSERT_EQ(c.Height(), 200);
  c.SetMarginRight(10);
  EXPECT_EQ(PX(c, 0), 50);
  EXPECT_EQ(PX(c, 1), 270);
  EXPECT_EQ(PY(c, 1), 20);    // RangeHigh at the top margin
  EXPECT_EQ(PY(c, 0), 160);   // RangeLow at Height - MarginBottom
  c.SetShadowWidth(5);
  EXPECT_EQ(PX(c, 1), 265);
  EXPECT_EQ(PY(c, 0), 155);
  c.SetShadowWidth(0);
  c.SetMarginRight(20);

  c.ScalePropsX(1).SetRangeHigh(1000);
  c.ScalePropsX(1).SetRangeLow(1);
  c.ScalePropsX(1).SetLogarithmic(true);
  c.ScalePropsY(1).SetRangeHigh(1000);
  c.ScalePropsY(1).SetRangeLow(1);
  c.ScalePropsY(1).SetLogarithmic(true);
  ASSERT_TRUE(c.ScalePropsX(1).Logarithmic());
  EXPECT_EQ(PX(c, 10), 120);  // a third of the way across 50..260
  EXPECT_EQ(PX(c, 0), 0);     // non-positive values on a log axis: the low edge
  EXPECT_EQ(PX(c, -3), 0);
  EXPECT_EQ(PY(c, 0), 200);   // ... and the bottom of the control for y
  SetRanges(c, 1, 1000, 1, 1000, 1);
  EXPECT_EQ(PX(c, 0), 280);   // reversed: the far edges
  EXPECT_EQ(PY(c, 0), 0);
}

TEST(ChartTransforms, ExtremeValues) {
  TIxgraph c;
  struct Case { const char* what; double lo, hi, x; int32_t px; };
  const Case cases[] = {
      {"far above", 0, 1, 1e300, 2147483647},
      {"far below", 0, 1, -1e300, -2147483647},
      {"plus infinity", 0, 1, kInf, 2147483647},
      {"minus infinity", 0, 1, -kInf, -2147483647},
      {"NaN", 0, 1, kNaN, 0},
      {"reversed low end", 1, 0, 1, 50},
      {"reversed high end", 1, 0, 0, 260},
      {"whole double range", -1e308, 1e308, 0, 155},
      {"whole double range top", -1e308, 1e308, 1e308, 260},
      {"far from zero", 1e15, 1e15 + 1, 1e15 + 0.5, 155},
  };
  for (const Case& k : cases) {
    SetRanges(c, 1, k.lo, k.hi, 0, 1);
    EXPECT_EQ(PX(c, k.x), k.px) << k.what;
  }
  // 1e15..1e15+1 on an odd span: the middle value lies on a half pixel.
  c.SetMarginRight(19);  // area 50..261
  SetRanges(c, 1, 1e15, 1e15 + 1, 0, 1);
  EXPECT_DOUBLE_EQ(c.LayerMaps(1).X.ToPixelValue(1e15 + 0.5), 155.5);
  EXPECT_EQ(PX(c, 1e15 + 0.5), 156);  // half to even
}

TEST(ChartTransforms, LayerNumbersAreClamped) {
  TIxgraph c;
  SetRanges(c, 1, 0, 10, 0, 10);
  SetRanges(c, 16, 0, 100, 0, 100);
  EXPECT_EQ(PX(c, 10, 0), PX(c, 10, 1));
  EXPECT_EQ(PX(c, 100, 17), PX(c, 100, 16));
  double x, y;
  c.PixelToWorld(-5, 50, 20, x, y);
  EXPECT_DOUBLE_EQ(x, 0);
  EXPECT_DOUBLE_EQ(y, 10);
  c.PixelToWorld(99, 260, 160, x, y);
  EXPECT_DOUBLE_EQ(x, 100);
  EXPECT_DOUBLE_EQ(y, 0);
  // Settings of an invalid layer are layer 1's.
  EXPECT_EQ(&c.ScalePropsX(0), &c.ScalePropsX(1));
  EXPECT_EQ(&c.ScalePropsY(17), &c.ScalePropsY(1));
}

TEST(ChartTransforms, NoChartAreaMapsEverythingToTheMiddle) {
  TIxgraph c;
  c.SetMarginLeft(400);  // wider than the control
  ASSERT_LE(c.Geometry().AreaWidth(), 0);
  EXPECT_EQ(c.LayerMaps(1).X.K(), 0);
  const int32_t mid = Round(c.Width() / 2.0L);
  for (double x : {-1e9, 0.0, 0.5, kInf, -kInf}) EXPECT_EQ(PX(c, x), mid) << x;
  EXPECT_EQ(PX(c, kNaN), 0);
  double x, y;
  c.PixelToWorld(1, 10, 100, x, y);
  EXPECT_TRUE(std::isnan(x));
  EXPECT_FALSE(std::isnan(y));
}

TEST(ChartTransforms, EveryChartAreaPixelSurvivesTheRoundTrip) {
  struct Case { double xlo, xhi, ylo, yhi; bool log; };
  const Case cases[] = {{0, 1, -5, 5, false}, {1, 1e5, 1e-3, 10, true}, {7, -3, 2, -2, false},
                        {1e4, 2, 50, 1, true}};
  for (const Case& k : cases) {
    TIxgraph c;
    c.SetBounds(0, 0, 640, 480);
    for (TScaleProps* p : {static_cast<TScaleProps*>(&c.ScalePropsX(1)), static_cast<TScaleProps*>(&c.ScalePropsY(1))}) {
      p->SetRangeLow(p == &c.ScalePropsX(1) ? k.xlo : k.ylo);
      p->SetRangeHigh(p == &c.ScalePropsX(1) ? k.xhi : k.yhi);
      p->SetLogarithmic(k.log);
    }
    ASSERT_EQ(c.ScalePropsX(1).Logarithmic(), k.log);
    const TChartGeometry g = c.Geometry();
    int failures = 0;
    for (int64_t px = g.AreaLeft(); px <= g.AreaRight(); ++px) {
      for (int64_t py = g.AreaTop(); py <= g.AreaBottom(); py += 7) {
        double x, y;
        int32_t bx, by;
        c.PixelToWorld(1, static_cast<int32_t>(px), static_cast<int32_t>(py), x, y);
        c.WorldToPixel(1, x, y, bx, by);
        failures += bx != px || by != py;
      }
    }
    EXPECT_EQ(failures, 0) << k.xlo << ".." << k.xhi << " log " << k.log;
  }
}

TEST(ChartTransforms, SpanFormEqualsThePerPointCall) {
  TIxgraph c;
  c.SetBounds(0, 0, 1000, 700);
  SetRanges(c, 3, -123.25, 4567.5, 1e6, -2e6);
  struct Item { uint8_t kind; double x; int32_t layer; double y; };
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> xs(-1000, 6000), ys(-3e6, 2e6);
  std::vector<Item> items(1000000);
  for (Item& it : items) it = {0, xs(rng), 3, ys(rng)};
  // Half-pixel ties and neighbours within 4 units in the last place.
  const TLayerMaps& m = c.LayerMaps(3);
  for (int32_t p = 0; p < 1000; ++p) {
    double x = m.X.ToWorld(p + 0.5L), y = m.Y.ToWorld(p + 0.5L);
    for (int u = 0; u < 4; ++u) { x = std::nextafter(x, -kInf); y = std::nextafter(y, -kInf); }
    for (int u = 0; u < 9; ++u) {
      items.push_back({0, x, 3, y});
      x = std::nextafter(x, kInf);
      y = std::nextafter(y, kInf);
    }
  }
  items.push_back({0, kNaN, 3, kInf});
  items.push_back({0, -kInf, 3, kNaN});
  std::vector<int32_t> px(items.size()), py(items.size());
  c.WorldToPixels(3, {&items[0].x, sizeof(Item)}, {&items[0].y, sizeof(Item)}, items.size(),
                  {px.data()}, {py.data()});
  size_t differ = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    int32_t ex, ey;
    c.WorldToPixel(3, items[i].x, items[i].y, ex, ey);
    differ += ex != px[i] || ey != py[i];
  }
  EXPECT_EQ(differ, 0u);
}

TEST(ChartTransforms, InternalScalesLandOnTheTransformsPixels) {
  // With no right or bottom margin a scale would need a margin of -1.
  struct Case { int32_t mr, mb, shadow; };
  for (const Case& k : {Case{0, 0, 0}, Case{20, 40, 0}, Case{0, 0, 3}, Case{1, 1, 0}}) {
    TIxgraph c;
    c.SetMarginRight(k.mr);
    c.SetMarginBottom(k.mb);
    c.SetShadowWidth(k.shadow);
    SetRanges(c, 1, -3, 17, 2, 9);
    for (double v : {-3.0, 0.0, 4.4, 17.0}) EXPECT_EQ(c.ScaleX(1).ValueToPixel(v), PX(c, v)) << k.mr << " " << v;
    for (double v : {2.0, 5.5, 9.0}) EXPECT_EQ(c.ScaleY(1).ValueToPixel(v), PY(c, v)) << k.mb << " " << v;
  }
}

TEST(ChartLayerRange, MinRangeLogAndNonFiniteRequests) {
  TIxgraph c;
  SetRanges(c, 2, 0, 10, 0, 10);
  // x below 0.99 MinRange: x stays, y applies.
  c.ScalePropsX(2).SetMinRange(1);
  SetRanges(c, 2, 5, 5.5, 3, 4);
  EXPECT_EQ(c.ScalePropsX(2).RangeLow(), 0);
  EXPECT_EQ(c.ScalePropsX(2).RangeHigh(), 10);
  EXPECT_EQ(c.ScalePropsY(2).RangeLow(), 3);
  EXPECT_EQ(c.ScalePropsY(2).RangeHigh(), 4);
  SetRanges(c, 2, 5, 5.995, 3, 4);  // 0.995 >= 0.99: accepted
  EXPECT_EQ(c.ScalePropsX(2).RangeHigh(), 5.995);

  // Non-finite ends are ignored.
  SetRanges(c, 2, kNaN, 20, -kInf, kInf);
  EXPECT_EQ(c.ScalePropsX(2).RangeLow(), 5);
  EXPECT_EQ(c.ScalePropsX(2).RangeHigh(), 20);
  EXPECT_EQ(c.ScalePropsY(2).RangeLow(), 3);
  EXPECT_EQ(c.ScalePropsY(2).RangeHigh(), 4);

  // A log axis never keeps one end and drops the other into an empty range.
  TScalePropsHoriz& lx = c.ScalePropsX(4);
  lx.SetRangeHigh(10);
  lx.SetRangeLow(1);
  lx.SetLogarithmic(true);
  SetRanges(c, 4, -5, 1, 0, 1);
  EXPECT_EQ(lx.RangeLow(), 1);
  EXPECT_EQ(lx.RangeHigh(), 10);
  SetRanges(c, 4, -5, 100, 0, 1);  // the usable end applies
  EXPECT_EQ(lx.RangeLow(), 1);
  EXPECT_EQ(lx.RangeHigh(), 100);

  // Far out, where MinRange is below the spacing of doubles, nothing empties.
  SetRanges(c, 5, 1e17, 1e17, 0, 1);
  EXPECT_NE(c.ScalePropsX(5).RangeLow(), c.ScalePropsX(5).RangeHigh());
  EXPECT_TRUE(std::isfinite(c.LayerMaps(5).X.K()));
}

TEST(ChartLayerRange, PanZoomLimits) {
  // The request runs past the lower limit (-2..3) or the upper one (8..13).
  struct Case { TMouseActMode action; double askLo, askHi, lo, hi; };
  for (const Case& k : {Case{maPan, -2, 3, 0, 5}, Case{maPanHoriz, -2, 3, 0, 5}, Case{maZoom, -2, 3, 0, 3},
                        Case{maPan, 8, 13, 5, 10}, Case{maZoom, 8, 13, 8, 10}}) {
    SCOPED_TRACE(::testing::Message() << k.askLo << ".." << k.askHi);
    TIxgraph c;
    c.SetMouseAction(k.action);
    c.SetPanZoomLimits(0, 0, 10, 0);  // y has no limits: both 0
    c.SetLayerRange(1, k.askLo, -7, k.askHi, 7, false, true);
    EXPECT_EQ(c.ScalePropsX(1).RangeLow(), k.lo) << k.action;
    EXPECT_EQ(c.ScalePropsX(1).RangeHigh(), k.hi) << k.action;
    EXPECT_EQ(c.ScalePropsY(1).RangeLow(), -7);
    EXPECT_EQ(c.ScalePropsY(1).RangeHigh(), 7);
    // Without ApplyLimits they do not apply.
    c.SetLayerRange(1, -2, -7, 3, 7, false, false);
    EXPECT_EQ(c.ScalePropsX(1).RangeLow(), -2);
  }
  TIxgraph c;
  c.SetPanZoomLimits(kNaN, 0, 1, 1);
  EXPECT_EQ(c.PanZoomLimits(), TPanZoomLimits{});
  c.SetPanZoomLimits(10, 5, 0, -5);  // put in order
  EXPECT_EQ(c.PanZoomLimits().XMin, 0);
  EXPECT_EQ(c.PanZoomLimits().XMax, 10);
}

TEST(ChartLayerRange, History) {
  TIxgraph c;
  const TRangeHistory& h = c.RangeHistory();
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(h.Entry(1)[0], (TLayerRanges{.XLow = 0, .XHigh = 1, .YLow = 0, .YHigh = 1}));
  EXPECT_EQ(h.Entry(1)[15], (TLayerRanges{.XLow = 0, .XHigh = 1, .YLow = 0, .YHigh = 1}));
  EXPECT_EQ(h.Entry(2)[0], TLayerRanges{});
  // A range set counts as a change even when it equals the one there; a
  // request that sets nothing (below MinRange, no usable end) records
  // nothing. The ring wraps.
  c.SetLayerRange(1, 0, 0, 1e-12, 1e-12, true, false);
  EXPECT_EQ(h.Position(), 2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  c.SetLayerRange(1, nan, nan, nan, nan, true, false);
  EXPECT_EQ(h.Position(), 2);
  c.SetLayerRange(1, 0, 0, 1, 1, true, false);
  EXPECT_EQ(h.Position(), 3);
  for (int i = 2; i <= 16; ++i) c.SetLayerRange(1, 0, 0, i + 1, 1, true, false);
  EXPECT_EQ(h.Position(), 2);
  EXPECT_EQ(h.Entry(1)[0].XHigh, 17);
  EXPECT_EQ(h.Recent(0)[0].XHigh, 17);
  EXPECT_EQ(h.Recent(1)[0].XHigh, 16);
  // A group leaves one entry holding the final state.
  {
    auto group = c.GroupRangeHistory();
    c.SetLayerRange(1, 0, 0, 50, 1, true, false);
    c.SetLayerRange(2, 0, 0, 60, 1, true, false);
  }
  EXPECT_EQ(h.Position(), 3);
  EXPECT_EQ(h.Recent(0)[0].XHigh, 50);
  EXPECT_EQ(h.Recent(0)[1].XHigh, 60);
}

}  // namespace
}  // namespace zelk
