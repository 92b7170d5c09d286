// The mouse's feedback as it looks over the demo's marks: zoom windows,
// rubber bands, cancelled figures, dragged crosshairs and labels, a trace
// and a pan, charts sharing data, wheel zoom. With ZELK_PICTURE_DIR set the
// pictures are written there (picture_dump.h); the assertions check what a
// person would look for.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "chart/ixgraph.h"
#include "platform/model/headless_host.h"
#include "tests/chart/picture_dump.h"
#include "tests/demo/demo_app.h"

namespace zelk {
namespace {

// Drives the demo's chart with simulated mouse input and compares pictures of it pixel by pixel.
// Each test gets a new demo, while form and chart point into it and live no longer than it does. A
// test typically takes a picture, plays a gesture through the host, takes another and then
// compares that with a forced full repaint: a difference there means the gesture left something on
// screen that the chart would not draw itself. The gesture pictures depend on Shot asking for no
// repaint, and on the mouse action being set before the press.
struct DemoPictures : ::testing::Test {
  testing::TDemoApp demo;
  // Initialised from demo, so it has to stay declared after it: members are initialised in
  // declaration order.
  TForm1* form = demo.Form;
  TIxgraph* chart = nullptr;
  THeadlessHost& host = DefaultHeadlessHost();

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a null
    // chart.
    ASSERT_NE(form, nullptr);
    chart = form->Ixgraph1;
    host.ProcessPaints();
  }
  // Takes the picture as it stands, with no Repaint first; that is what lets leftovers of a mouse
  // figure show up in a comparison.
  std::unique_ptr<TBitmap> Shot(const std::string& name) {
    std::unique_ptr<TBitmap> b = host.Snapshot(*chart);
    DumpPicture(*b, name);
    return b;
  }
  // The chart's picture as a fresh full repaint draws it.
  std::unique_ptr<TBitmap> Fresh(const std::string& name) {
    chart->Repaint();
    host.ProcessPaints();
    return Shot(name);
  }
  // Turns fractions of the chart area into a control pixel, (0, 0) being the top left corner and y
  // growing downwards. Fractions of a pixel are cut off: with the area's left edge at 50 and a
  // width of 240, fx 0.33 gives 129.2 and so column 129.
  TPoint AreaPoint(double fx, double fy) const {
    const TChartGeometry g = chart->Geometry();
    return {static_cast<int32_t>(g.AreaLeft() + fx * g.AreaWidth()),
            static_cast<int32_t>(g.AreaTop() + fy * g.AreaHeight())};
  }
  // Pixels in which two pictures differ, within a rectangle.
  static int Differing(const TBitmap& a, const TBitmap& b, TRect r) {
    // Right and Bottom are exclusive, and each unequal pixel adds 1. Both pictures must cover the
    // rectangle, since sizes are not compared.
    int n = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) n += a.PixelColor(x, y) != b.PixelColor(x, y);
    return n;
  }
  static int Differing(const TBitmap& a, const TBitmap& b) {
    return Differing(a, b, Rect(0, 0, a.Width(), a.Height()));
  }
  TRect Area() const {
    const TChartGeometry g = chart->Geometry();
    return Rect(static_cast<int32_t>(g.AreaLeft()), static_cast<int32_t>(g.AreaTop()),
                static_cast<int32_t>(g.AreaRight()), static_cast<int32_t>(g.AreaBottom()));
  }
  // One jump without points in between. Tests that need a picture in mid-drag send the same steps
  // themselves and call Shot before the release.
  void Drag(TPoint from, TPoint to) {
    host.SendPress(*chart, from.X, from.Y);
    host.SendMove(*chart, from.X, from.Y);
    host.SendMove(*chart, to.X, to.Y);
    host.SendRelease(*chart, to.X, to.Y);
  }
};

TEST_F(DemoPictures, ZoomWindowShowsOnLightAndDarkAndLeavesNoGhost) {
  for (TColor background : {clWhite, clBlack}) {
    const std::string tag = background == clWhite ? "light" : "dark";
    chart->SetChartColor(background);
    const auto before = Fresh("zoom_window_" + tag + "_0_before");
    chart->SetMouseAction(maZoomWind);
    const TPoint a = AreaPoint(0.2, 0.2), b = AreaPoint(0.7, 0.8);
    host.SendPress(*chart, a.X, a.Y);
    host.SendMove(*chart, a.X, a.Y);
    host.SendMove(*chart, b.X, b.Y);
    const auto drawn = Shot("zoom_window_" + tag + "_1_drawn");
    // Every pixel of the top and left edges is inverted, whatever it showed.
    int onBackground = 0, edge = 0;
    // Both corners are left out. The loop also counts how many of these pixels showed plain
    // background beforehand.
    for (int32_t x = a.X + 1; x < b.X - 1; ++x, ++edge) {
      ASSERT_EQ(drawn->PixelColor(x, a.Y), Inverted(before->PixelColor(x, a.Y))) << x;
      onBackground += before->PixelColor(x, a.Y) == background;
    }
    for (int32_t y = a.Y + 1; y < b.Y - 1; ++y)
      ASSERT_EQ(drawn->PixelColor(a.X, y), Inverted(before->PixelColor(a.X, y))) << y;
    // More than half the edge must have crossed plain background, so the inversion was tested on
    // that colour and not mainly on marks. The count below is that of a one pixel outline: two
    // widths and two heights, less the four corners counted twice. A 5 by 4 outline has 10 + 8 - 4
    // = 14 pixels.
    EXPECT_GT(onBackground, edge / 2) << tag;
    // Nothing else changed while drawing.
    EXPECT_EQ(Differing(*before, *drawn), 2 * (b.X - a.X) + 2 * (b.Y - a.Y) - 4) << tag;
    host.SendRelease(*chart, b.X, b.Y);
    const auto zoomed = Shot("zoom_window_" + tag + "_2_zoomed");
    // The zoomed picture was taken before Fresh repaints, so equality shows both that the window's
    // outline is gone and that the zoom had already redrawn everything.
    EXPECT_EQ(Differing(*zoomed, *Fresh("zoom_window_" + tag + "_3_repainted")), 0) << tag;
    ASSERT_TRUE(chart->UndoZoom());  // the demo's ranges for the next round
  }
}

TEST_F(DemoPictures, RubberBandMidDragSurvivesARepaint) {
  const auto before = Shot("rubber_band_0_before");
  chart->SetMouseAction(maRubberBand);
  const TPoint a = AreaPoint(0.1, 0.3);
  // The slope is exactly one half, so the line passes through the pixels (2k, k) from its start
  // without any rounding, for instance (100, 50) at k = 50.
  const TPoint b{a.X + 200, a.Y + 100};
  host.SendPress(*chart, a.X, a.Y);
  host.SendMove(*chart, a.X, a.Y);
  host.SendMove(*chart, b.X, b.Y);
  const auto drawn = Shot("rubber_band_1_mid_drag");
  for (int k = 1; k < 100; ++k)  // lattice points of the line
    ASSERT_EQ(drawn->PixelColor(a.X + 2 * k, a.Y + k), Inverted(before->PixelColor(a.X + 2 * k, a.Y + k))) << k;
  // A repaint mid-drag draws the band again over the new picture.
  const auto repainted = Fresh("rubber_band_2_repainted_mid_drag");
  // Inverting twice restores a pixel, so a repaint that drew the band twice would lose it just as
  // one that forgot it would. Equality needs exactly one drawing.
  EXPECT_EQ(Differing(*drawn, *repainted), 0);
  host.SendRelease(*chart, b.X, b.Y);
  const auto released = Shot("rubber_band_3_released");
  EXPECT_EQ(Differing(*before, *released), 0);  // no ghost, ranges kept
}

TEST_F(DemoPictures, ACancelledFigureRestoresEveryPixel) {
  const auto before = Shot("cancelled_0_before");
  chart->SetMouseAction(maZoomWindPos);
  const TPoint a = AreaPoint(0.3, 0.1), b = AreaPoint(0.9, 0.6);
  host.SendPress(*chart, a.X, a.Y);
  host.SendMove(*chart, a.X, a.Y);
  host.SendMove(*chart, b.X, b.Y);
  // Proves that a figure was there to cancel; without it the last comparison could pass with
  // nothing ever drawn.
  EXPECT_GT(Differing(*before, *Shot("cancelled_1_drawn")), 0);
  // The right button goes down while the left is still held. The left release follows after the
  // cancellation and must not complete the zoom, which would change the picture.
  host.SendPress(*chart, b.X, b.Y, mbRight);
  host.SendRelease(*chart, b.X, b.Y, mbRight);
  host.SendRelease(*chart, b.X, b.Y);
  EXPECT_EQ(Differing(*before, *Shot("cancelled_2_after_right_button")), 0);
}

TEST_F(DemoPictures, DraggedCrossHairsAndLabelsLeaveNoGhost) {
  const TRect area = Area();
  const TPoint from = AreaPoint(0.25, 0.5), to = AreaPoint(0.6, 0.3);
  double wx, wy;
  // The crosshair, and later the label, is placed at the world point under the pixel where the
  // drag begins, so that the press lands on it.
  chart->PixelToWorld(1, from.X, from.Y, wx, wy);
  TCrossHair& c = chart->CrossHair(1);
  c.SetColor(clLime);
  c.SetMode(chBoth);
  c.SetPosX(wx);
  c.SetPosY(wy);
  host.ProcessPaints();
  Shot("crosshair_0_before");
  chart->SetMouseAction(maDragCrossH);
  Drag(from, to);
  const auto after = Shot("crosshair_1_dragged");
  int32_t px, py;
  chart->WorldToPixel(1, c.PosX(), c.PosY(), px, py);
  EXPECT_NEAR(px, to.X, 1);
  EXPECT_NEAR(py, to.Y, 1);
  // Row py is skipped because the horizontal line crosses every column there and would add a lime
  // pixel even to the column the vertical line has left.
  auto limeInColumn = [&](const TBitmap& b, int32_t x) {
    int n = 0;
    for (int32_t y = area.Top + 1; y < area.Bottom; ++y) n += y != py && b.PixelColor(x, y) == clLime;
    return n;
  };
  // Half the column is enough, which tolerates gaps in the line pattern.
  EXPECT_GT(limeInColumn(*after, px), (area.Bottom - area.Top) / 2);
  EXPECT_EQ(limeInColumn(*after, from.X), 0);
  EXPECT_EQ(Differing(*after, *Fresh("crosshair_2_repainted")), 0);

  // With the crosshair off, the label is the only thing left at the drag's starting point.
  c.SetMode(chOff);
  TTextLabel& l = chart->TextLabel(1);
  l.SetCaption("dragged label");
  l.SetColorBkg(clYellow);
  l.SetMode(tlBox);
  l.SetVisible(true);
  l.SetPosX(wx);
  l.SetPosY(wy);
  host.ProcessPaints();
  const auto labelBefore = Shot("label_0_before");
  // Counts yellow in a window of 121 by 61 pixels around p. The check for zero at the old place
  // works only while the two points are far enough apart for the moved label to stay out of that
  // window.
  auto yellowNear = [&](const TBitmap& b, TPoint p) {
    int n = 0;
    for (int32_t y = p.Y - 30; y <= p.Y + 30; ++y)
      for (int32_t x = p.X - 60; x <= p.X + 60; ++x) n += b.PixelColor(x, y) == clYellow;
    return n;
  };
  EXPECT_GT(yellowNear(*labelBefore, from), 0);
  chart->SetMouseAction(maDragLabel);
  Drag(from, to);
  const auto labelAfter = Shot("label_1_dragged");
  EXPECT_EQ(yellowNear(*labelAfter, from), 0);
  EXPECT_GT(yellowNear(*labelAfter, to), 0);
  EXPECT_EQ(Differing(*labelAfter, *Fresh("label_2_repainted")), 0);
}

TEST_F(DemoPictures, ATraceFollowsAPan) {
  chart->SetMouseAction(maDrawMTrace);
  const TPoint a = AreaPoint(0.3, 0.5);
  host.SendPress(*chart, a.X, a.Y);
  // Integer division gives the rows: k = 5 is one pixel down, k = 10 three, k = 75 twenty-five,
  // which is the point tested below.
  for (int k = 0; k <= 150; k += 5) host.SendMove(*chart, a.X + k, a.Y + k / 3);
  host.SendRelease(*chart, a.X + 150, a.Y + 50);
  const auto before = Fresh("trace_0_before_pan");
  // White inverted over the white chart area is black.
  EXPECT_EQ(before->PixelColor(a.X + 75, a.Y + 25), clBlack);
  chart->SetMouseAction(maPan);
  const int dx = 40, dy = 30;
  Drag(AreaPoint(0.5, 0.5), {AreaPoint(0.5, 0.5).X + dx, AreaPoint(0.5, 0.5).Y + dy});
  const auto after = Shot("trace_1_after_pan");
  int same = 0, n = 0;
  for (int k = 0; k <= 150; ++k, ++n) {
    // Rounds k / 3 to the nearest row, so k = 2 gives 175 / 150 = 1. This can be a row off the
    // stroke, which does no harm because the same pixel is looked up in both pictures, shifted by
    // the pan in the second.
    const int32_t x = a.X + k, y = a.Y + (k * 50 + 75) / 150;
    same += after->PixelColor(x + dx, y + dy) == before->PixelColor(x, y);
  }
  // With n = 151 the limit is 135, so at least 136 points must have moved along with the pan.
  EXPECT_GT(same, n * 9 / 10);
  EXPECT_EQ(after->PixelColor(a.X + 75 + dx, a.Y + 25 + dy), clBlack);
}

TEST_F(DemoPictures, ChartsSharingTheDemosData) {
  auto* other = form->CreateComponent<TIxgraph>();
  other->SetParent(form);
  other->Assign(*chart);
  other->SetUseDataOf(chart);
  // Equal sizes give both charts the same area, which the pixel by pixel comparison relies on.
  other->SetBounds(0, 0, chart->Width(), chart->Height());
  host.ProcessPaints();
  auto mine = Shot("sharing_0_master");
  auto theirs = host.Snapshot(*other);
  DumpPicture(*theirs, "sharing_1_sharer");
  const TRect area = Area();
  EXPECT_EQ(Differing(*mine, *theirs, area), 0);
  // A mark added by the master shows in both after ShowItems.
  const TPoint p = AreaPoint(0.5, 0.1);
  // The mark is added at the world position of a known pixel, so its colour can be looked up at p
  // in both charts.
  double wx, wy;
  chart->PixelToWorld(1, p.X, p.Y, wx, wy);
  chart->SetDataColor(clFuchsia);
  chart->AddMark(wx, wy, 6);
  chart->ShowItems();
  host.ProcessPaints();
  mine = Shot("sharing_2_master_new_mark");
  theirs = host.Snapshot(*other);
  DumpPicture(*theirs, "sharing_3_sharer_new_mark");
  EXPECT_EQ(mine->PixelColor(p.X, p.Y), clFuchsia);
  EXPECT_EQ(theirs->PixelColor(p.X, p.Y), clFuchsia);
  EXPECT_EQ(Differing(*mine, *theirs, area), 0);
}

TEST_F(DemoPictures, WheelZoomKeepsTheCursorsPointOnItsPixel) {
  chart->SetWheelZoom(true);
  // Needs at least 21 items. The mark gives the cursor a recognisable pixel to hold on to.
  const TixChartItem& mark = chart->DataItems()[20];
  int32_t px, py;
  chart->WorldToPixel(mark.Layer, mark.PosX, mark.PosY, px, py);
  // Both layers take part in the mouse action.
  for (int32_t l = 1; l <= 2; ++l) chart->SetLayerMouseActive(l, true);
  const auto before = Shot("wheel_0_before");
  double bx, by;
  chart->PixelToWorld(mark.Layer, px, py, bx, by);
  for (int notch = 1; notch <= 3; ++notch) {
    ASSERT_TRUE(host.SendWheel(*chart, px, py, 120));
    const auto zoomed = Shot("wheel_" + std::to_string(notch) + "_in");
    double ax, ay;
    chart->PixelToWorld(mark.Layer, px, py, ax, ay);
    // The world width of one pixel on the mark's layer, used as the tolerance: a range of 100 over
    // 400 pixels gives 0.25. It is worked out again after each notch because zooming changes the
    // range, and fabs keeps it positive on a reversed scale.
    const double pixelX = std::fabs(chart->ScalePropsX(mark.Layer).RangeHigh() - chart->ScalePropsX(mark.Layer).RangeLow()) /
                          Area().Width();
    EXPECT_NEAR(ax, bx, pixelX);
    // The mark under the cursor stays there.
    EXPECT_EQ(zoomed->PixelColor(px, py), before->PixelColor(px, py)) << notch;
    int32_t qx, qy;
    chart->WorldToPixel(mark.Layer, mark.PosX, mark.PosY, qx, qy);
    EXPECT_NEAR(qx, px, 1);
    EXPECT_NEAR(qy, py, 1);
  }
}

}  // namespace
}  // namespace zelk
