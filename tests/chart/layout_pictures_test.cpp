// The seven standard layouts, a shadow and a zero bottom margin as painted:
// where each axis lies against the chart area's frame, how far apart the
// stacked axes are, and that tick labels keep clear of the captions. With
// ZELK_PICTURE_DIR set the pictures are written there (picture_dump.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "tests/chart/picture_dump.h"
#include "tests/demo/demo_app.h"

namespace zelk {
namespace {

TColor Px(const TBitmap& b, int32_t x, int32_t y) { return TBitmap::FromPixel(b.ScanLine(y)[x]); }

// Pixels of colour c in column x over rows y0..y1, or in row y over x0..x1.
int InColumn(const TBitmap& b, int32_t x, int32_t y0, int32_t y1, TColor c) {
  int n = 0;
  for (int32_t y = y0; y <= y1; ++y) n += Px(b, x, y) == c;
  return n;
}
int InRow(const TBitmap& b, int32_t y, int32_t x0, int32_t x1, TColor c) {
  int n = 0;
  for (int32_t x = x0; x <= x1; ++x) n += Px(b, x, y) == c;
  return n;
}

struct LayoutCase {
  TixLayout layout;
  const char* name;
};

constexpr LayoutCase kLayouts[] = {
    {ixl_X1Bottom_Y1Left, "x1bottom_y1left"}, {ixl_X1Bottom_Y2Left, "x1bottom_y2left"},
    {ixl_X1Bottom_Y3Left, "x1bottom_y3left"}, {ixl_X1Bottom_Y4Left, "x1bottom_y4left"},
    {ixl_X1Bottom_Y2Both, "x1bottom_y2both"}, {ixl_X2Bottom_Y2Left, "x2bottom_y2left"},
    {ixl_X2Both_Y2Both, "x2both_y2both"}};

// A chart of the given layout; with captions on the chart and on each axis
// unless bare.
void Prepare(TIxgraph& c, TixLayout layout, bool bare = false) {
  c.SetBounds(0, 0, 640, 420);
  c.SetStandardLayout(layout);
  c.SetCaption(bare ? "" : "Chart caption");
  for (int32_t l = 1; l <= 4; ++l) {
    c.ScalePropsX(l).SetCaption(bare ? "" : "x axis " + std::to_string(l));
    c.ScalePropsY(l).SetCaption(bare ? "" : "y axis " + std::to_string(l));
    c.SetJointRange(l, 0, 0, 100 * l, 10 * l, false, false);
  }
}

// Every visible axis: its base line runs along the whole side of the chart
// area (a line at ScalePos 0 is the frame itself), and the ticks of both
// range ends start on the pixel beside the base line, on the rows and
// columns WorldToPixel gives those values.
void ExpectAxesMeetTheFrame(const TIxgraph& c, const TBitmap& b, const std::string& what) {
  SCOPED_TRACE(what);
  const TChartGeometry g = c.Geometry();
  const auto l = static_cast<int32_t>(g.AreaLeft()), r = static_cast<int32_t>(g.AreaRight());
  const auto t = static_cast<int32_t>(g.AreaTop()), bo = static_cast<int32_t>(g.AreaBottom());
  const auto inside = [&](int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < b.Width() && y < b.Height(); };
  int axes = 0;
  for (int32_t layer = 1; layer <= 16; ++layer) {
    const TScalePropsHoriz& x = c.ScalePropsX(layer);
    if (x.Visible()) {
      ++axes;
      const bool top = x.ScaleLocation() == slTop;
      const int32_t base = top ? t - x.ScalePos() : bo + x.ScalePos();
      const TColor col = x.ScalePos() == 0 ? c.ChartFrameColor() : x.ColorScale();
      if (inside(l, base)) {
        EXPECT_EQ(InRow(b, base, l, r, col), r - l + 1) << "x" << layer;
      }
      for (double v : {x.RangeLow(), x.RangeHigh()}) {
        int32_t px, py;
        c.WorldToPixel(layer, v, 0, px, py);
        const int32_t tick = top ? base - 1 : base + 1;
        if (inside(px, tick)) {
          EXPECT_EQ(Px(b, px, tick), x.ColorScale()) << "x" << layer << " at " << v;
        }
      }
    }
    const TScalePropsVert& y = c.ScalePropsY(layer);
    if (y.Visible()) {
      ++axes;
      const bool right = y.ScaleLocation() == slRight;
      const int32_t base = right ? r + y.ScalePos() : l - y.ScalePos();
      const TColor col = y.ScalePos() == 0 ? c.ChartFrameColor() : y.ColorScale();
      const int32_t y1 = std::min(bo, b.Height() - 1);
      EXPECT_EQ(InColumn(b, base, t, y1, col), y1 - t + 1) << "y" << layer;
      for (double v : {y.RangeLow(), y.RangeHigh()}) {
        int32_t px, py;
        c.WorldToPixel(layer, 0, v, px, py);
        const int32_t tick = right ? base + 1 : base - 1;
        if (inside(tick, py)) {
          EXPECT_EQ(Px(b, tick, py), y.ColorScale()) << "y" << layer << " at " << v;
        }
      }
    }
  }
  EXPECT_GE(axes, 2);
}

// Axes stacked on one side stand 50 pixels apart (y) or 30 (x).
void ExpectScalePosSteps(const TIxgraph& c) {
  std::vector<int32_t> left, bottom;
  for (int32_t layer = 1; layer <= 16; ++layer) {
    const TScalePropsVert& y = c.ScalePropsY(layer);
    if (y.Visible() && y.ScaleLocation() == slLeft) left.push_back(y.ScalePos());
    const TScalePropsHoriz& x = c.ScalePropsX(layer);
    if (x.Visible() && x.ScaleLocation() == slBottom) bottom.push_back(x.ScalePos());
  }
  for (size_t i = 0; i < left.size(); ++i) EXPECT_EQ(left[i], static_cast<int32_t>(50 * i));
  for (size_t i = 0; i < bottom.size(); ++i) EXPECT_EQ(bottom[i], static_cast<int32_t>(30 * i));
}

// Captions draw only over the margins' background: where the picture with
// captions differs from the one without, the bare one showed nothing of an
// axis, a tick or a label.
void ExpectCaptionsClearOfLabels(const TBitmap& bare, const TBitmap& captioned, const std::string& what) {
  const TColor background = Px(bare, 0, 0);  // the margins' colour as painted
  int changed = 0, overDrawing = 0;
  for (int32_t y = 0; y < bare.Height(); ++y)
    for (int32_t x = 0; x < bare.Width(); ++x) {
      if (Px(bare, x, y) == Px(captioned, x, y)) continue;
      ++changed;
      overDrawing += Px(bare, x, y) != background;
    }
  EXPECT_GT(changed, 0) << what;
  EXPECT_EQ(overDrawing, 0) << what;
}

TEST(LayoutPictures, TheSevenLayouts) {
  for (const LayoutCase& lc : kLayouts) {
    TIxgraph bare, c;
    Prepare(bare, lc.layout, true);
    bare.PaintToBitmap();
    Prepare(c, lc.layout);
    c.PaintToBitmap();
    DumpPicture(c.ControlBitmap(), std::string("layout_") + lc.name);
    ExpectAxesMeetTheFrame(c, c.ControlBitmap(), lc.name);
    ExpectScalePosSteps(c);
    ExpectCaptionsClearOfLabels(bare.ControlBitmap(), c.ControlBitmap(), lc.name);
  }
}

TEST(LayoutPictures, ShadowAndNoBottomMargin) {
  struct Case { const char* name; int32_t shadow, marginBottom; };
  for (const Case& k : {Case{"shadow_5", 5, 40}, Case{"margin_bottom_0", 0, 0},
                        Case{"shadow_5_margin_bottom_0", 5, 0}}) {
    for (TixLayout layout : {ixl_X1Bottom_Y1Left, ixl_X2Both_Y2Both}) {
      TIxgraph c;
      Prepare(c, layout);
      c.SetShadowWidth(k.shadow);
      c.SetMarginBottom(k.marginBottom);
      c.PaintToBitmap();
      const std::string name = std::string(k.name) + (layout == ixl_X1Bottom_Y1Left ? "_x1y1" : "_x2y2");
      DumpPicture(c.ControlBitmap(), "layout_" + name);
      ExpectAxesMeetTheFrame(c, c.ControlBitmap(), name);
    }
  }
}

TEST(LayoutPictures, TheDemosChart) {
  testing::TDemoApp demo;
  ASSERT_NE(demo.Form, nullptr);
  TIxgraph& c = demo.Chart();
  for (int32_t bottom : {c.MarginBottom(), 0}) {
    c.SetMarginBottom(bottom);
    c.PaintToBitmap();
    const std::string name = "demo_margin_bottom_" + std::to_string(bottom);
    DumpPicture(c.ControlBitmap(), "layout_" + name);
    ExpectAxesMeetTheFrame(c, c.ControlBitmap(), name);
  }
}

}  // namespace
}  // namespace zelk
