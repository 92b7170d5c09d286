/*
 * Exercises a TIxgraph from construction through loading, layout, copying and storing, without a
 * host or a shown window. Text descriptions go in through ReadComponentFromText or ReadComponent
 * and come out through WriteComponent, so a stored chart can be compared both value by value and
 * as text. Repaints are counted through OnScalesRendered, which stays silent until
 * SetPaintSuppressed(false), because a new chart starts suppressed. Several tests set the axis
 * properties (ScalePropsX, ScalePropsY) and then read the scales and pixel positions derived from
 * them, so a missing resync shows up as a difference between the two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/errors.h"
#include "chart/ixgraph.h"
#include "demo/mainfrm.h"
#include "platform/forms/form_reader.h"
#include "platform/forms/form_writer.h"
#include "platform/model/forms.h"
#include "platform/model/properties.h"

namespace zelk {
namespace {

// A chart whose painting is allowed, counting its full repaints.
struct PaintedChart {
  TIxgraph chart;
  int paints = 0;
  PaintedChart() {
    // The handler captures this, so a PaintedChart must stay where it was built: a copied or moved
    // one would count into the old object.
    chart.OnScalesRendered = [this](TObject*, TCanvas*, int32_t, int32_t) { ++paints; };
    chart.SetPaintSuppressed(false);
    // Lifting the suppression paints once by itself. Resetting here lets each test count from 0
    // and see only the repaints it causes.
    paints = 0;
  }
};

// Wraps the property lines in an object header and an end line, so each line of body must bring
// its own newline. Returns null when the text yields some other class.
std::unique_ptr<TIxgraph> ReadChart(const std::string& body) {
  std::unique_ptr<TComponent> c = ReadComponentFromText("object Ixgraph1: TIxgraph\n" + body + "end\n");
  auto* chart = dynamic_cast<TIxgraph*>(c.get());
  if (!chart) return nullptr;
  // Ownership moves only after the cast has succeeded; on the early return above, c still owns the
  // component and frees it.
  c.release();
  return std::unique_ptr<TIxgraph>(chart);
}

// These values are also what a description means when it leaves a property out, so changing one
// changes how stored charts without that property load.
TEST(ChartConstruction, PublishedValuesOfANewChart) {
  TIxgraph c;
  EXPECT_EQ(c.Width(), 280);
  EXPECT_EQ(c.Height(), 200);
  EXPECT_EQ(c.MarginLeft(), 50);
  EXPECT_EQ(c.MarginRight(), 20);
  EXPECT_EQ(c.MarginTop(), 20);
  EXPECT_EQ(c.MarginBottom(), 40);
  EXPECT_EQ(c.ShadowWidth(), 0);
  EXPECT_EQ(c.ShadowStyle(), ssFlying);
  EXPECT_EQ(c.Caption(), "");
  EXPECT_EQ(c.CaptionTrim(), 100);
  EXPECT_EQ(c.CaptionPosX(), 0);
  EXPECT_EQ(c.CaptionPosY(), -16);
  EXPECT_EQ(c.CaptionAlignment(), taRightJustify);
  EXPECT_EQ(c.CaptionAnchorHoriz(), cahChartRight);
  EXPECT_EQ(c.CaptionAnchorVert(), cavChartTop);
  EXPECT_EQ(c.GridStyle(), gsNone);
  EXPECT_EQ(c.GridDx(), 0);
  EXPECT_FALSE(c.Isometric());
  EXPECT_EQ(c.StandardLayout(), ixl_X1Bottom_Y1Left);
  EXPECT_EQ(c.MouseAction(), maNone);
  EXPECT_TRUE(c.MouseCursorFixed());
  EXPECT_EQ(c.PanGridDx(), 1);
  EXPECT_EQ(c.PanGridDy(), 1);
  EXPECT_EQ(c.PanGridOffsX(), 0);
  EXPECT_EQ(c.PanGridOffsY(), 0);
  EXPECT_TRUE(c.AutoRedraw());
  EXPECT_EQ(c.AspectX(), c.AspectY());  // square screen pixels
  EXPECT_EQ(c.PanZoomLimits(), TPanZoomLimits{});
  // Axes: layer 1 visible by the standard layout, the rest hidden.
  EXPECT_TRUE(c.ScalePropsX(1).Visible());
  EXPECT_TRUE(c.ScalePropsY(1).Visible());
  EXPECT_EQ(c.ScalePropsX(1).CaptionPosY(), 22);
  EXPECT_EQ(c.ScalePropsY(1).CaptionPosY(), -16);
  // Layers run from 1 to 16 on both axes; only layer 1 starts visible.
  for (int32_t i = 2; i <= 16; ++i) {
    EXPECT_FALSE(c.ScalePropsX(i).Visible()) << i;
    EXPECT_FALSE(c.ScalePropsY(i).Visible()) << i;
  }
  // Each cross hair starts on the layer of its own number, so the default differs from one to the
  // next.
  for (int32_t n = 1; n <= 4; ++n) {
    const TCrossHair& h = c.CrossHair(n);
    EXPECT_EQ(h.Layer(), n);
    EXPECT_EQ(h.Color(), clRed);
    EXPECT_EQ(h.Mode(), chOff);
    EXPECT_EQ(h.LineType(), psDashDotDot);
    EXPECT_EQ(h.LineWid(), 1);
  }
  // The first and the last label stand for the whole range of 1 to 50.
  for (int32_t n : {1, 50}) {
    const TTextLabel& l = c.TextLabel(n);
    EXPECT_EQ(l.Layer(), 1);
    EXPECT_EQ(l.AttachToData(), tlamBoth);
    EXPECT_EQ(l.ColorBkg(), clWhite);
    EXPECT_EQ(l.ShadowDx(), 3);
    EXPECT_FALSE(l.Visible());
    EXPECT_EQ(l.Mode(), tlOff);
    EXPECT_EQ(l.PosX(), 0);
  }
  EXPECT_EQ(c.BackGroundImg().Name(), "");
  EXPECT_EQ(c.BackGroundImg().AreaColor(), 0xDDDDDD);
  // Indices outside the range are clamped, not refused: 0 gives the first cross hair, and 99 gives
  // label 50, the last one.
  EXPECT_EQ(&c.CrossHair(0), &c.CrossHair(1));
  EXPECT_EQ(&c.TextLabel(99), &c.TextLabel(50));
}

// Changes made while painting is suppressed are not queued one by one: the three setters below
// lead to a single paint once the suppression ends. Setting the flag to the value it already has
// does nothing, in either state.
TEST(ChartConstruction, NoPaintBeforeTheWindowAndOneOnUnsuppress) {
  TIxgraph c;
  int paints = 0;
  c.OnScalesRendered = [&](TObject*, TCanvas*, int32_t, int32_t) { ++paints; };
  EXPECT_TRUE(c.PaintSuppressed());
  c.SetMarginBottom(30);
  c.ScalePropsX(1).SetRangeHigh(5);
  c.CrossHair(1).SetMode(chBoth);
  EXPECT_EQ(paints, 0);
  c.SetPaintSuppressed(true);  // unchanged: nothing
  EXPECT_EQ(paints, 0);
  c.SetPaintSuppressed(false);
  EXPECT_EQ(paints, 1);
  c.SetPaintSuppressed(false);
  EXPECT_EQ(paints, 1);
}

// Cross hairs, labels, the background image and the axes are separate objects that must notify the
// chart holding them. The running count shows that each change causes exactly one repaint, neither
// none nor two.
TEST(ChartConstruction, OwnedObjectsRepaintTheirChart) {
  PaintedChart p;
  p.chart.CrossHair(2).SetColor(clBlue);
  EXPECT_EQ(p.paints, 1);
  p.chart.TextLabel(7).SetCaption("x");
  EXPECT_EQ(p.paints, 2);
  p.chart.BackGroundImg().SetAreaMode(bamLeft);
  EXPECT_EQ(p.paints, 3);
  p.chart.ScalePropsY(3).SetCaption("volts");  // resync, then one repaint
  EXPECT_EQ(p.paints, 4);
  // With AutoRedraw off the colour still changes, but the chart no longer repaints by itself, so
  // the count stays at 4.
  p.chart.SetAutoRedraw(false);
  p.chart.CrossHair(2).SetColor(clGreen);
  EXPECT_EQ(p.paints, 4);
}

TEST(ChartLoading, MarginsAndLogarithmicAxes) {
  std::unique_ptr<TIxgraph> c = ReadChart("  MarginTop = 20\n  MarginLeft = 70\n");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->MarginTop(), 20);
  EXPECT_EQ(c->MarginRight(), 20);  // missing: as a new chart has it
  EXPECT_EQ(c->MarginLeft(), 70);
  EXPECT_EQ(c->ChartAreaBitmap().Width(), 280 - 70 - 20 + 1);

  // Logarithmic before the range: accepted while the form is read.
  c = ReadChart("  Scale1X.Logarithmic = True\n  Scale1X.RangeLow = 1\n  Scale1X.RangeHigh = 1000\n");
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->ScalePropsX(1).Logarithmic());
  int32_t px, py;
  c->WorldToPixel(1, 10, 0, px, py);
  // The chart area spans x = 50 to 260, which is 210 pixels for the three decades from 1 to 1000.
  // The value 10 lies one decade in: 50 + 210 / 3 = 120.
  EXPECT_EQ(px, 120);
  // Built in code, the check applies: no way to a broken log axis.
  TIxgraph code;
  // The new chart's range does not suit a logarithmic axis, so the setter leaves the flag off
  // without throwing. While loading, the flag has to be accepted first, since the range may follow
  // on later lines.
  code.ScalePropsX(1).SetLogarithmic(true);
  EXPECT_FALSE(code.ScalePropsX(1).Logarithmic());
}

TEST(ChartLoading, RefusalsNameTheLineAndLeaveNothingBehind) {
  struct Case { const char* what; std::string text; std::string message; };
  // The first text turns on a logarithmic axis and never supplies a range that suits it, so the
  // deferred check fails. The second makes layer 2 follow layer 1 and then layer 3 follow layer 2;
  // a layer that is itself controlled cannot control another, so chains are refused.
  const Case cases[] = {
      {"log range at 0",
       "object Form1: TForm\n  object Ixgraph1: TIxgraph\n    Scale1X.Logarithmic = True\n  end\nend\n",
       "Logarithmic axis must not be negative."},
      {"bad joint",
       "object Form1: TForm\n  object Ixgraph1: TIxgraph\n    JointLayers.L02xControlledBy = 1\n"
       "    JointLayers.L03xControlledBy = 2\n  end\nend\n",
       "Destination layer 2 is already joined"},
  };
  for (const Case& k : cases) {
    TForm form;
    std::string message;
    try {
      ReadComponent(k.text, form);
    } catch (const Exception& e) {
      message = e.Message();
    }
    EXPECT_NE(message.find(k.message), std::string::npos) << k.what << ": " << message;
    // The reader must add the position in the text to the chart's own message, or the user could
    // not find the offending property.
    EXPECT_NE(message.find("line"), std::string::npos) << k.what << ": " << message;
    // The chart had already been started inside the form when the error came up, so the failed
    // read has to take it out again.
    EXPECT_EQ(form.ComponentCount(), 0) << k.what;
  }
}

TEST(ChartLoading, SizesSettleOnceAfterReading) {
  // A huge chart in a description reads without allocating its size while
  // reading, and its bitmaps are limited like window surfaces.
  std::unique_ptr<TIxgraph> c = ReadChart("  Width = 16384\n  Height = 16384\n");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Width(), 16384);
  // The geometry already reports the limited size, and the real bitmap must match it. If the two
  // differed, pixel positions would be computed for a bitmap of another size.
  const TSize32 area = c->Geometry().ChartAreaBitmap();
  EXPECT_LE(int64_t{area.Width} * area.Height, kMaxChartBitmapPixels);
  EXPECT_EQ(c->ChartAreaBitmap().Width(), area.Width);
  EXPECT_EQ(c->ChartAreaBitmap().Height(), area.Height);
  c->ClearItems();
  c->SetPaintSuppressed(false);  // paints without a huge allocation
}

TEST(ChartLoading, MarginsOverTheWholeIntegerRange) {
  // Form descriptions may hold any 32-bit margin; nothing overflows or wraps.
  std::unique_ptr<TIxgraph> c = ReadChart("  MarginLeft = -2147483648\n  MarginRight = 2147483647\n");
  ASSERT_TRUE(c);
  // Negative margins become 0 and huge ones stop at kMaxChartMargin. That still exceeds the
  // chart's width, so the area has no positive width and the bitmap gets width 0 rather than a
  // negative one.
  EXPECT_EQ(c->MarginLeft(), 0);
  EXPECT_EQ(c->MarginRight(), kMaxChartMargin);
  EXPECT_EQ(c->ChartAreaBitmap().Width(), 0);
  EXPECT_LE(c->Geometry().AreaWidth(), 0);
  TIxgraph d;
  d.SetMarginTop(2147483647);
  d.SetMarginBottom(2147483647);
  EXPECT_EQ(d.ChartAreaBitmap().Height(), 0);
  // Even the largest size combined with the largest margins must not wrap round to a negative
  // height.
  d.SetBounds(0, 0, 2147483647, 2147483647);
  EXPECT_GE(d.Height(), d.MarginTop());
}

TEST(ChartLayout, RefusedSizeChangesNothing) {
  TIxgraph c;
  c.SetBounds(0, 0, 30000, 30000);  // bitmaps limited: no failure
  EXPECT_EQ(c.Width(), 30000);
  c.ClearItems();
  c.SetPaintSuppressed(false);
  const TSize32 s = c.Geometry().ChartAreaBitmap();
  EXPECT_LE(int64_t{s.Width} * s.Height, kMaxChartBitmapPixels);
  // A log axis whose range became invalid while loading makes the size
  // change fail; the chart keeps its old size.
  TIxgraph d;
  const TRect before = d.BoundsRect();
  // StoreRange puts the limits in without the check that the setters make, which is how a
  // description being read can hold a range that is not yet valid.
  d.ScalePropsX(1).StoreRange(0, 10);
  TScalePropsHoriz log;
  log.SetRangeHigh(10);
  log.SetRangeLow(1);
  // The order matters: the range is made positive first so that the flag is accepted, and only
  // then is the low limit stored as 0. The result is a logarithmic axis starting at 0, which the
  // setters alone would refuse.
  log.SetLogarithmic(true);
  log.StoreRange(0, 10);
  // Assign takes over the invalid combination without complaint; the error appears only when the
  // new size makes the chart compute its scales.
  d.ScalePropsX(1).Assign(log);
  EXPECT_THROW(d.SetBounds(0, 0, 500, 400), EZelkIxgraphError);
  // A caller that catches the error must find the old bounds, not a control half changed to 500 x
  // 400.
  EXPECT_EQ(d.BoundsRect(), before);
}

TEST(ChartLayout, SetBoundsKeepsRoomForTheChartArea) {
  TIxgraph c;
  // A size too small for the margins is raised, not refused: the chart area keeps at least 80
  // pixels across and 20 down.
  c.SetBounds(0, 0, 10, 10);
  EXPECT_EQ(c.Height(), 80);   // 20 + 20 + 40
  EXPECT_EQ(c.Width(), 150);   // 50 + 80 + 20
  c.SetShadowWidth(40);
  // The shadow width is held between 0 and 32.
  EXPECT_EQ(c.ShadowWidth(), 32);
  c.SetShadowWidth(-1);
  EXPECT_EQ(c.ShadowWidth(), 0);
}

TEST(ChartLayout, ChartAreaAndBitmapSizes) {
  // The bitmap counts both edge pixels: bw = w - ml - mr - s + 1, so 280 - 50 - 20 - 5 + 1 = 206
  // with a shadow of 5. The height works the same way, and a negative result becomes 0.
  struct Case { int32_t w, h, ml, mr, mt, mb, s; int32_t bw, bh; };
  const Case cases[] = {
      {280, 200, 50, 20, 20, 40, 0, 211, 141},
      {280, 200, 50, 20, 20, 40, 5, 206, 136},
      {400, 300, 10, 0, 0, 0, 0, 391, 301},
      {280, 200, 50, 20, 20, 300, 0, 211, 0},  // bottom margin beyond the height
  };
  for (const Case& k : cases) {
    TIxgraph c;
    // The size goes in before the margins. SetBounds makes room for the margins it finds, so with
    // a bottom margin of 300 already set it would raise the height and the case without a chart
    // area would not arise.
    c.SetBounds(0, 0, k.w, k.h);
    c.SetMarginLeft(k.ml);
    c.SetMarginRight(k.mr);
    c.SetMarginTop(k.mt);
    c.SetMarginBottom(k.mb);
    c.SetShadowWidth(k.s);
    EXPECT_EQ(c.ChartAreaBitmap().Width(), k.bw) << k.mb;
    EXPECT_EQ(c.ChartAreaBitmap().Height(), k.bh) << k.mb;
    if (k.bh == 0) {
      // Without an area height the y map has slope 0, so any value, here 123, lands in the middle
      // of the control: 200 / 2 = 100. This avoids a division by an empty area.
      EXPECT_EQ(c.LayerMaps(1).Y.K(), 0);
      int32_t px, py;
      c.WorldToPixel(1, 0, 123, px, py);
      EXPECT_EQ(py, k.h / 2);
    }
  }
  // MarginBottom 0: the chart area reaches the bottom edge, and the y axis with it.
  TIxgraph z;
  z.SetMarginBottom(0);
  int32_t px, py;
  z.WorldToPixel(1, 0, 0, px, py);
  EXPECT_EQ(py, 200);
  EXPECT_EQ(z.ScaleY(1).ValueToPixel(0), 200);
}

TEST(ChartLayout, StandardLayouts) {
  struct Case {
    TixLayout layout;
    int32_t ml, mr, mt, mb, capY;
    std::array<bool, 4> xVisible, yVisible;
    std::array<int32_t, 4> yPos;
  };
  // Each further y axis on the left widens the left margin by 50 and sits 50 further out: three
  // axes give a margin of 150 and positions 0, 50 and 100. A second x axis at the bottom raises
  // that margin from 40 to 70.
  const Case cases[] = {
      {ixl_X1Bottom_Y1Left, 50, 20, 20, 40, -16, {1, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}},
      {ixl_X1Bottom_Y2Left, 100, 20, 24, 40, -16, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 50, 0, 0}},
      {ixl_X1Bottom_Y3Left, 150, 20, 24, 40, -16, {1, 0, 0, 0}, {1, 1, 1, 0}, {0, 50, 100, 0}},
      {ixl_X1Bottom_Y4Left, 200, 20, 24, 40, -16, {1, 0, 0, 0}, {1, 1, 1, 1}, {0, 50, 100, 150}},
      {ixl_X1Bottom_Y2Both, 50, 50, 24, 40, -20, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}},
      {ixl_X2Bottom_Y2Left, 100, 20, 24, 70, -16, {1, 1, 0, 0}, {1, 1, 0, 0}, {0, 50, 0, 0}},
      {ixl_X2Both_Y2Both, 50, 50, 64, 40, -60, {1, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    TIxgraph c;
    // Layer 6 belongs to none of the layouts. It is shown first to prove that choosing a layout
    // also hides axes outside the four it arranges.
    c.ScalePropsX(6).SetVisible(true);
    c.SetStandardLayout(k.layout);
    EXPECT_EQ(c.StandardLayout(), k.layout);
    EXPECT_EQ(c.MarginLeft(), k.ml) << k.layout;
    EXPECT_EQ(c.MarginRight(), k.mr) << k.layout;
    EXPECT_EQ(c.MarginTop(), k.mt) << k.layout;
    EXPECT_EQ(c.MarginBottom(), k.mb) << k.layout;
    EXPECT_EQ(c.CaptionPosY(), k.capY) << k.layout;
    for (int32_t i = 1; i <= 4; ++i) {
      EXPECT_EQ(c.ScalePropsX(i).Visible(), k.xVisible[i - 1]) << k.layout << " x" << i;
      EXPECT_EQ(c.ScalePropsY(i).Visible(), k.yVisible[i - 1]) << k.layout << " y" << i;
      EXPECT_EQ(c.ScalePropsY(i).ScalePos(), k.yPos[i - 1]) << k.layout << " y" << i;
      // The drawn scale must follow the property, or an axis would be drawn although its property
      // says hidden.
      EXPECT_EQ(c.ScaleY(i).Visible(), k.yVisible[i - 1]) << k.layout << " scale y" << i;
    }
    EXPECT_FALSE(c.ScalePropsX(6).Visible());
  }
  TIxgraph both;
  both.SetStandardLayout(ixl_X2Both_Y2Both);
  EXPECT_EQ(both.ScalePropsX(2).ScaleLocation(), slTop);
  EXPECT_EQ(both.ScalePropsY(2).ScaleLocation(), slRight);
  EXPECT_EQ(both.ScaleX(2).ScaleType(), sctXB);
}

TEST(ChartLayout, Isometric) {
  TIxgraph c;
  c.SetBounds(0, 0, 50 + 399 + 20, 20 + 199 + 40);  // chart area 400 x 200 pixels
  c.SetLayerRange(1, 0, 10, 100, 30, false, false);
  const int32_t before = c.RangeHistory().Position();
  c.SetIsometric(true);
  // The x range of 100 over 400 pixels is 0.25 per pixel, so 200 pixels of height need a y span of
  // 50. The fit keeps the centre of 10 to 30, which is 20, giving -5 to 45; the next line checks
  // that centre as the sum 40. The x range is left alone.
  EXPECT_DOUBLE_EQ(c.ScalePropsY(1).RangeHigh() - c.ScalePropsY(1).RangeLow(), 50);
  EXPECT_DOUBLE_EQ(c.ScalePropsY(1).RangeHigh() + c.ScalePropsY(1).RangeLow(), 40);
  EXPECT_EQ(c.ScalePropsX(1).RangeHigh(), 100);
  // The fit counts as one step in the range history. Positions run from 1 to 16 and then wrap, so
  // 16 is followed by 1.
  EXPECT_EQ(c.RangeHistory().Position(), before % 16 + 1);
  // Narrowing the chart area refits y.
  c.SetMarginRight(220);  // 200 x 200
  EXPECT_DOUBLE_EQ(c.ScalePropsY(1).RangeHigh() - c.ScalePropsY(1).RangeLow(), 100);
  // Without a chart area the ranges stay.
  c.SetMarginRight(1000);
  EXPECT_DOUBLE_EQ(c.ScalePropsY(1).RangeHigh() - c.ScalePropsY(1).RangeLow(), 100);
  EXPECT_LT(c.ScalePropsY(1).RangeLow(), c.ScalePropsY(1).RangeHigh());
}

TEST(ChartLayout, SetterRules) {
  TIxgraph c;
  // A trim of 0 is kept as a value of its own; other values are held between 5 and 100, so 3
  // becomes 5.
  c.SetCaptionTrim(0);
  EXPECT_EQ(c.CaptionTrim(), 0);
  c.SetCaptionTrim(3);
  EXPECT_EQ(c.CaptionTrim(), 5);
  c.SetCaptionTrim(150);
  EXPECT_EQ(c.CaptionTrim(), 100);
  c.SetGridDx(-3);
  EXPECT_EQ(c.GridDx(), -3);
  // Fractions are not stored: -3.5 reads back as -3, not as -4.
  c.SetGridDx(-3.5);
  EXPECT_EQ(c.GridDx(), -3);
  // A NaN must not get into the grid spacing; it reads back as 0.
  c.SetGridDy(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(c.GridDy(), 0);
  // With the path excluded, only what follows the last separator remains. Backslash, slash and
  // colon all count, so "/tmp/a:b.bmp" comes back as "b.bmp" below.
  c.BackGroundImg().SetName("C:\\pics/sub\\wave.bmp");
  EXPECT_EQ(c.BackGroundImg().Name(), "wave.bmp");
  c.BackGroundImg().SetIncludePath(true);
  c.BackGroundImg().SetName("/tmp/a:b.bmp");
  EXPECT_EQ(c.BackGroundImg().Name(), "/tmp/a:b.bmp");
  c.BackGroundImg().SetIncludePath(false);
  EXPECT_EQ(c.BackGroundImg().Name(), "b.bmp");
}

TEST(ChartAssign, CopiesAWholeChart) {
  TIxgraph a;
  a.SetAllocSize(1000);
  for (int i = 0; i < 1500; ++i) a.AddMark(i, -i, 3);
  a.SetMarginBottom(77);
  a.SetCaption("copied");
  a.ScalePropsX(1).SetRangeHigh(42);
  a.JointLayers().SetXControlledBy(2, 1);
  a.CrossHair(3).SetMode(chBox);
  TIxgraph b;
  b.Assign(a);
  EXPECT_EQ(b.DataItems().Count(), 1500);
  EXPECT_EQ(b.DataItems().Capacity(), 2000);
  EXPECT_EQ(b.DataItems()[1499].PosX, 1499);
  EXPECT_EQ(b.MarginBottom(), 77);
  EXPECT_EQ(b.Caption(), "copied");
  EXPECT_EQ(b.ScalePropsX(1).RangeHigh(), 42);
  // ScalePropsX holds the copied setting and ScaleX the scale derived from it; both are checked
  // because a copy of the properties alone would leave the drawn axis on its old range.
  EXPECT_EQ(b.ScaleX(1).RangeHigh(), 42);
  EXPECT_EQ(b.ScalePropsX(2).RangeHigh(), 42);  // joined, resynced
  EXPECT_EQ(b.CrossHair(3).Mode(), chBox);
  EXPECT_EQ(b.ChartAreaBitmap().Height(), 200 - 20 - 77 + 1);
  a.AddMark(0, 0, 1);
  EXPECT_EQ(b.DataItems().Count(), 1500);  // separate lists

  // Self-assignment changes nothing.
  b.Assign(b);
  // An Assign that emptied its own lists before reading the source would lose all 1500 items here.
  EXPECT_EQ(b.DataItems().Count(), 1500);
  EXPECT_EQ(b.MarginBottom(), 77);
  // Other classes are refused.
  TScalePropsHoriz other;
  EXPECT_ANY_THROW(b.Assign(other));
}

TEST(ChartAssign, CopiedListsHaveRoomForWholeAllocSizeBlocks) {
  // AllocSize * (count div AllocSize + 1): an exact multiple gets a whole
  // block more, an empty list one block.
  struct Case { int count, allocSize, capacity; };
  for (const Case& c : {Case{0, 1000, 1000}, Case{999, 1000, 1000}, Case{1000, 1000, 2000},
                        Case{1001, 1000, 2000}, Case{1500, 1000, 2000}, Case{2000, 1000, 3000},
                        Case{10, 7, 14}, Case{14, 7, 21}}) {
    TIxgraph a;
    a.SetAllocSize(c.allocSize);
    for (int i = 0; i < c.count; ++i) a.AddMark(i, i, 1);
    // In annotation mode AddMark fills AnnotationItems instead of DataItems. The negated x values
    // make a mix-up of the two lists visible.
    a.SetAnnotationMode(true);
    for (int i = 0; i < c.count; ++i) a.AddMark(-i, i, 2);
    TIxgraph b;
    b.AddMark(5, 5, 1);  // replaced, not kept
    b.Assign(a);
    SCOPED_TRACE(c.count);
    EXPECT_EQ(b.DataItems().Count(), c.count);
    EXPECT_EQ(b.DataItems().Capacity(), c.capacity);
    EXPECT_EQ(b.AnnotationItems().Count(), c.count);
    EXPECT_EQ(b.AnnotationItems().Capacity(), c.capacity);
    if (c.count > 0) {
      EXPECT_EQ(b.DataItems()[c.count - 1].PosX, c.count - 1);
      EXPECT_EQ(b.AnnotationItems()[c.count - 1].PosX, 1 - c.count);
    }
    // The copy grows by AllocSize from there.
    b.SetAnnotationMode(false);
    // The loop includes c.capacity itself, so it adds one item more than fits. With 1500 items and
    // room for 2000 it adds 501, and the 2001st forces one more block, to 3000. This also shows
    // that AllocSize was copied.
    for (int i = c.count; i <= c.capacity; ++i) b.AddMark(i, i, 1);
    EXPECT_EQ(b.DataItems().Capacity(), c.capacity + c.allocSize);
  }
  // The rule would give 1000 * (2147483 + 1) = 2147484000, which is beyond 32 bits, so the result
  // stops at INT32_MAX.
  EXPECT_EQ(CopiedListCapacity(INT32_MAX, 1000), INT32_MAX);
  EXPECT_EQ(CopiedListCapacity(5, 0), 6);  // a step below 1 counts as 1
}

// Every one of the chart's fifteen events goes with a copy; the text hook
// and the framework's events stay the control's own.
TEST(ChartAssign, CopiesTheFifteenChartEvents) {
  TIxgraph a, b;
  // Taking any arguments, this one lambda fits every handler signature.
  const auto handler = [](auto&&...) {};
  a.OnMouseMoveInChart = handler;
  a.OnZoomPan = handler;
  a.OnSelectRect = handler;
  a.OnRubberBand = handler;
  a.OnScaleTickDrawn = handler;
  a.OnBeforeTickLabel = handler;
  a.OnBeforeRenderChartItem = handler;
  a.OnDataRendered = handler;
  a.OnBeforeRenderData = handler;
  a.OnBeforeCrossHairMove = handler;
  a.OnScalesRendered = handler;
  a.OnCrossHairMove = handler;
  a.OnTextLabelMove = handler;
  a.OnMouseLeave = handler;
  a.OnMouseEnter = handler;
  a.OnBeforeRenderText = handler;
  b.Assign(a);
  EXPECT_TRUE(b.OnMouseMoveInChart && b.OnZoomPan && b.OnSelectRect && b.OnRubberBand &&
              b.OnScaleTickDrawn && b.OnBeforeTickLabel && b.OnBeforeRenderChartItem &&
              b.OnDataRendered && b.OnBeforeRenderData && b.OnBeforeCrossHairMove &&
              b.OnScalesRendered && b.OnCrossHairMove && b.OnTextLabelMove && b.OnMouseLeave &&
              b.OnMouseEnter);
  // The text hook was set on the source as well, so an empty one here proves that Assign leaves it
  // out.
  EXPECT_FALSE(b.OnBeforeRenderText);
}

TEST(ChartAssign, HandlersStayWithTheirChartAfterTheSourceDies) {
  auto a = std::make_unique<TIxgraph>();
  PaintedChart p;
  TIxgraph& b = p.chart;
  b.Assign(*a);  // takes a's (empty) event handlers too
  // The source dies before any setter runs. If the copied parts still notified the chart they came
  // from, the calls below would reach a destroyed object.
  a.reset();
  // Assign replaced the counting handler with the source's empty one, so it has to be installed
  // again.
  b.OnScalesRendered = [&](TObject*, TCanvas*, int32_t, int32_t) { ++p.paints; };
  p.paints = 0;
  b.ScalePropsX(1).SetRangeHigh(9);
  b.CrossHair(1).SetMode(chVert);
  b.TextLabel(1).SetCaption("t");
  b.BackGroundImg().SetAreaMode(bamTop);
  b.JointLayers().SetYControlledBy(2, 1);
  // One repaint for each of the five setters. It also shows that the source's paint suppression
  // was not copied, or the count would be 0.
  EXPECT_EQ(p.paints, 5);
  EXPECT_EQ(b.ScaleX(1).RangeHigh(), 9);
}

// Values equal to those of a new chart are left out of the text; reading them back as missing
// gives the same chart.
TEST(ChartRoundTrip, DefaultChartStoresNothingOfItsOwn) {
  TIxgraph c;
  c.SetName("Ixgraph1");
  const std::string text = WriteComponent(c);
  EXPECT_EQ(text.find("Margin"), std::string::npos) << text;
  EXPECT_EQ(text.find("Scale1X"), std::string::npos) << text;
  EXPECT_EQ(text.find("CrossHair"), std::string::npos) << text;
  EXPECT_EQ(text.find("JointLayers"), std::string::npos) << text;
  EXPECT_EQ(text.find("StandardLayout"), std::string::npos) << text;
}

TEST(ChartRoundTrip, ValuesThatEqualOldDefaultsSurvive) {
  // The values set here differ from a new chart's, so each has to be written: a margin of 10
  // against 20, or a hidden x axis on layer 1 against a visible one.
  TIxgraph c;
  c.SetName("Ixgraph1");
  c.SetMarginRight(10);
  c.SetMarginTop(16);
  c.SetMarginBottom(32);
  c.ScalePropsX(1).SetVisible(false);
  c.ScalePropsX(2).SetColorScale(clBlack);
  c.ScalePropsY(3).SetColorScale(clBlack);
  c.ScalePropsY(4).SetScaleLocation(slRight);
  // So small a number must not be taken for 0, either when deciding whether to store it or when
  // turning it into text and back.
  c.ScalePropsX(3).SetRangeLow(-1e-300);
  c.ScalePropsY(1).SetMinRange(2);
  c.CrossHair(2).SetColor(clBlack);
  c.CrossHair(4).SetLayer(1);
  c.JointLayers().SetYControlledBy(3, 2);
  c.SetIsometric(false);
  c.SetMouseAction(maZoom);
  // The path option goes on before the name; otherwise the directory would be cut off.
  c.BackGroundImg().SetIncludePath(true);
  c.BackGroundImg().SetName("/data/bg.bmp");
  const std::string text = WriteComponent(c);
  std::unique_ptr<TComponent> read = ReadComponentFromText(text);
  auto* r = dynamic_cast<TIxgraph*>(read.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->MarginRight(), 10);
  EXPECT_EQ(r->MarginTop(), 16);
  EXPECT_EQ(r->MarginBottom(), 32);
  EXPECT_FALSE(r->ScalePropsX(1).Visible());
  EXPECT_FALSE(r->ScaleX(1).Visible());
  EXPECT_EQ(r->ScalePropsX(2).ColorScale(), clBlack);
  EXPECT_EQ(r->ScalePropsY(3).ColorScale(), clBlack);
  EXPECT_EQ(r->ScalePropsY(4).ScaleLocation(), slRight);
  EXPECT_EQ(r->ScaleY(4).ScaleType(), sctYL);
  EXPECT_EQ(r->ScalePropsX(3).RangeLow(), -1e-300);
  EXPECT_EQ(r->ScalePropsY(1).MinRange(), 2);
  EXPECT_EQ(r->CrossHair(2).Color(), clBlack);
  EXPECT_EQ(r->CrossHair(4).Layer(), 1);
  EXPECT_EQ(r->JointLayers().YControlledBy(3), 2);
  EXPECT_EQ(r->MouseAction(), maZoom);
  EXPECT_EQ(r->BackGroundImg().Name(), "/data/bg.bmp");
  // Writing the chart that was read must give the identical text, which also catches properties
  // not checked one by one above.
  EXPECT_EQ(WriteComponent(*r), text);
}

TEST(ChartRoundTrip, TheDemoForm) {
  std::unique_ptr<TComponent> form = ReadComponentFromText(kForm1Description);
  auto* f = dynamic_cast<TForm1*>(form.get());
  ASSERT_NE(f, nullptr);
  TIxgraph& c = *f->Ixgraph1;
  EXPECT_EQ(c.MouseAction(), maPan);
  EXPECT_EQ(c.ScalePropsX(1).RangeHigh(), 75);
  EXPECT_EQ(c.ScalePropsY(1).RangeLow(), -1.2);
  EXPECT_EQ(c.ScalePropsY(1).RangeHigh(), 1.2);
  EXPECT_EQ(c.ScalePropsY(1).CaptionAlignment(), taLeftJustify);
  EXPECT_EQ(c.ScalePropsX(2).CaptionPosX(), 10);
  EXPECT_EQ(c.ScalePropsX(2).ColorScale(), clMaroon);
  EXPECT_EQ(c.CrossHair(3).Color(), clBlack);
  EXPECT_EQ(c.CrossHair(3).LineType(), psSolid);
  EXPECT_EQ(c.CrossHair(3).Layer(), 3);
  EXPECT_EQ(c.ScalePropsY(1).Font().Name(), "MS Sans Serif");
  EXPECT_EQ(c.ScalePropsY(1).Font().Color(), clWindowText);
  // The range read from the text must have reached the drawn scale, not just the property.
  EXPECT_EQ(c.ScaleY(1).RangeLow(), -1.2);
  const std::string text = WriteComponent(*form);
  std::unique_ptr<TComponent> again = ReadComponentFromText(text);
  // The comparison is between two written texts, not with kForm1Description, so the description's
  // own layout and order need not match what the writer produces.
  EXPECT_EQ(WriteComponent(*again), text);
  auto* g = dynamic_cast<TForm1*>(again.get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Ixgraph1->ScalePropsY(1).RangeLow(), -1.2);
  EXPECT_EQ(g->Ixgraph1->MarginBottom(), 120);
  EXPECT_EQ(g->Ixgraph1->CrossHair(1).Color(), clBlack);
}

}  // namespace
}  // namespace zelk
