// The chart's mouse handling end to end: events sent through the headless
// host to a real chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/ixgraph.h"
#include "platform/forms/form_reader.h"
#include "platform/model/headless_host.h"
#include "platform/model/forms.h"

namespace zelk {
namespace {

// 500 x 300 chart, margins 50/50/20/80, no shadow (area x 50..450, y
// 20..220), layer 1 0..100 on both axes.
struct ChartMouse : ::testing::Test {
  // Declared before the form so that it is destroyed after it. It delivers the mouse messages and
  // paints into a surface the tests can read back.
  THeadlessHost host;
  TForm form;
  TIxgraph* chart = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    SetHost(&host);
    chart = form.CreateComponent<TIxgraph>();
    chart->SetParent(&form);
    form.SetBounds(0, 0, 600, 400);
    chart->SetBounds(0, 0, 500, 300);
    chart->SetMarginLeft(50);
    chart->SetMarginRight(50);
    chart->SetMarginTop(20);
    chart->SetMarginBottom(80);
    chart->SetShadowWidth(0);
    form.Show();
    SetLayer(1, 0, 100, 0, 100);
    chart->OnZoomPan = [this](TObject*) { log.push_back("ZoomPan"); };
    chart->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("MouseUp"); };
    chart->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("MouseDown"); };
    chart->OnMouseMove = [this](TObject*, TShiftState, int, int) { log.push_back("MouseMove"); };
    chart->OnMouseMoveInChart = [this](TObject*, bool in, TShiftState, double, double) {
      log.push_back(in ? "InChart" : "OutOfChart");
    };
  }
  void TearDown() override { SetHost(nullptr); }

  // Takes the bounds axis by axis, while SetJointRange wants both lows before both highs. Setting
  // ranges this way leaves no undo entry, which the undo tests rely on to start with an empty
  // history.
  void SetLayer(int i, double xl, double xh, double yl, double yh) {
    chart->SetJointRange(i, xl, yl, xh, yh, false, false);
  }
  void Drag(std::vector<TPoint> path, TMouseButton b = mbLeft) {
    // The path needs at least one point. Its first point is sent as press and as first move, since
    // the drag opens at that move.
    host.SendPress(*chart, path[0].X, path[0].Y, b);
    for (const TPoint& p : path) host.SendMove(*chart, p.X, p.Y);
    host.SendRelease(*chart, path.back().X, path.back().Y, b);
  }
  void Expect(int i, double xl, double xh, double yl, double yh) {
    EXPECT_NEAR(chart->ScalePropsX(i).RangeLow(), xl, 1e-9);
    EXPECT_NEAR(chart->ScalePropsX(i).RangeHigh(), xh, 1e-9);
    EXPECT_NEAR(chart->ScalePropsY(i).RangeLow(), yl, 1e-9);
    EXPECT_NEAR(chart->ScalePropsY(i).RangeHigh(), yh, 1e-9);
  }
};

TEST_F(ChartMouse, PanVariants) {
  struct Case { TMouseActMode a; double xl, xh, yl, yh; };
  for (const Case& c : {Case{maPan, -25, 75, 25, 125}, Case{maPanHoriz, -25, 75, 0, 100},
                        Case{maPanVert, 0, 100, 25, 125}}) {
    SetLayer(1, 0, 100, 0, 100);
    chart->SetMouseAction(c.a);
    Drag({{250, 120}, {300, 150}, {350, 170}});
    Expect(1, c.xl, c.xh, c.yl, c.yh);
  }
}

TEST_F(ChartMouse, EventOrderOfAMoveAndARelease) {
  chart->SetMouseAction(maPan);
  host.SendPress(*chart, 250, 120);
  // Opens the drag; its events are cleared so that the log holds just one pan step.
  host.SendMove(*chart, 250, 120);
  log.clear();
  host.SendMove(*chart, 300, 120);
  // The user's OnMouseMove comes first, before the pan is reported, and OnMouseMoveInChart comes
  // last, when the ranges have already changed.
  EXPECT_EQ(log, (std::vector<std::string>{"MouseMove", "ZoomPan", "InChart"}));
  log.clear();
  host.SendRelease(*chart, 300, 120);
  EXPECT_EQ(log, (std::vector<std::string>{"MouseUp"}));
}

TEST_F(ChartMouse, NoSecondMouseDownOnADoubleClick) {
  host.SendDoubleClick(*chart, 200, 100);
  int downs = 0;
  for (const auto& e : log) downs += e == "MouseDown";
  EXPECT_EQ(downs, 1);
}

TEST_F(ChartMouse, PanOnALogarithmicAxisAndOnTheGrid) {
  chart->SetMouseAction(maPan);
  SetLayer(1, 1, 100, 0, 100);
  // The low end is 1 by now, as a log axis needs positive bounds. The drag then covers half of two
  // decades, a factor of 10.
  chart->ScalePropsX(1).SetLogarithmic(true);
  Drag({{350, 120}, {150, 120}});
  Expect(1, 10, 1000, 0, 100);

  chart->ScalePropsX(1).SetLogarithmic(false);
  chart->SetMouseAction(maPanGrid);
  struct Case { int dx; double xl, xh; };
  // 64 pixels left are 1.6 units, 0.3 + 1.6 = 1.9, truncated to 1; 20 pixels right give 0.3 - 0.5
  // = -0.2, truncated to 0. The span of 10 is kept.
  for (const Case& c : {Case{-64, 1, 11}, Case{20, 0, 10}}) {
    SetLayer(1, 0.3, 10.3, 0, 100);
    Drag({{300, 120}, {300 + c.dx, 120}});
    Expect(1, c.xl, c.xh, 0, 100);
  }
  SetLayer(1, 0.3, 10.3, 1, 100);
  chart->ScalePropsY(1).SetLogarithmic(true);
  Drag({{300, 120}, {236, 150}});
  Expect(1, 0.3, 10.3, 1, 100);  // a logarithmic axis leaves the layer untouched
}

TEST_F(ChartMouse, ZoomDragAndZoomWindows) {
  chart->SetMouseAction(maZoomDrag);
  Drag({{100, 120}, {350, 120}});
  Expect(1, 25, 75, 0, 100);
  SetLayer(1, 0, 100, 0, 100);
  Drag({{100, 40}, {100, 190}});
  Expect(1, 0, 100, -25, 125);

  chart->SetMouseAction(maZoomWind);
  SetLayer(1, 0, 100, 0, 100);
  // The start corner reads (25, 75) and becomes the low ends, the end corner (75, 25) the high
  // ends, so y is turned over. The drag back turns x over instead.
  Drag({{150, 70}, {250, 120}, {350, 170}});
  Expect(1, 25, 75, 75, 25);
  SetLayer(1, 0, 100, 0, 100);
  Drag({{350, 170}, {150, 70}});
  Expect(1, 75, 25, 25, 75);

  chart->SetMouseAction(maZoomWindPos);
  for (auto path : {std::vector<TPoint>{{150, 70}, {350, 170}}, std::vector<TPoint>{{350, 170}, {150, 70}}}) {
    SetLayer(1, 0, 100, 0, 100);
    Drag(path);
    Expect(1, 25, 75, 25, 75);
  }
}

// The range history records what the mouse does: a pan or zoom drag is one
// entry at its release, a zoom window one entry for each layer it zooms;
// a selection, a cancelled window and a click without an action record
// nothing.
TEST_F(ChartMouse, DragsAndZoomWindowsRecordTheRangeHistory) {
  struct Case {
    const char* name;
    TMouseActMode action;
    std::vector<TPoint> path;
    TMouseButton button;
    int activeLayers;
    int entries;
  };
  const std::vector<Case> cases = {
      {"pan", maPan, {{200, 100}, {220, 110}, {240, 120}}, mbLeft, 1, 1},
      {"zoom drag", maZoomDrag, {{200, 100}, {240, 140}}, mbLeft, 1, 1},
      {"zoom window", maZoomWind, {{100, 50}, {300, 150}}, mbLeft, 1, 1},
      {"zoom window, two layers", maZoomWindPos, {{100, 50}, {300, 150}}, mbLeft, 2, 2},
      {"cancelled zoom window", maZoomWind, {{100, 50}, {300, 150}}, mbRight, 1, 0},
      {"selection", maSelectRect, {{100, 50}, {300, 150}}, mbLeft, 1, 0},
      {"no action", maNone, {{100, 50}, {300, 150}}, mbLeft, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetLayer(2, 0, 100, 0, 100);
    chart->SetLayerMouseActive(2, c.activeLayers > 1);
    chart->SetMouseAction(c.action);
    const int32_t before = chart->RangeHistory().Position();
    Drag(c.path, c.button);
    // Position is an index into a ring of 16 entries. Adding 16 keeps the remainder from going
    // negative when it wraps: from 15 to 0 gives (0 - 15 + 16) % 16 = 1.
    EXPECT_EQ((chart->RangeHistory().Position() - before + 16) % 16, c.entries);
    if (c.entries > 0) {
      // The newest entry holds the ranges the gesture left.
      const TLayerRanges& now = chart->RangeHistory().Recent(0)[0];
      EXPECT_EQ(now.XLow, chart->ScalePropsX(1).RangeLow());
      EXPECT_EQ(now.XHigh, chart->ScalePropsX(1).RangeHigh());
    }
    SetLayer(1, 0, 100, 0, 100);
  }
}

TEST_F(ChartMouse, ACancelledZoomWindowRestoresTheSurface) {
  chart->SetMouseAction(maZoomWindPos);
  host.ProcessPaints();
  const auto before = host.Snapshot(*chart);
  host.SendPress(*chart, 150, 70);
  host.SendMove(*chart, 150, 70);
  host.SendMove(*chart, 350, 170);
  // (250, 70) is on the top edge of the window from (150, 70) to (350, 170).
  EXPECT_NE(host.Pixel(*chart, 250, 70), before->PixelColor(250, 70));  // the figure shows
  // The right button is pressed while the left is still down; its release cancels. The left
  // release after it must then find nothing to apply.
  host.SendPress(*chart, 350, 170, mbRight);
  host.SendRelease(*chart, 350, 170, mbRight);
  host.SendRelease(*chart, 350, 170);
  Expect(1, 0, 100, 0, 100);
  const auto after = host.Snapshot(*chart);
  // Sampling every 7th row and 3rd column is enough here because row 70 and column 150 are both
  // sampled, and they carry the figure's top and left edges. Other steps could miss the figure
  // altogether.
  for (int y = 0; y < 300; y += 7)
    for (int x = 0; x < 500; x += 3) ASSERT_EQ(after->PixelColor(x, y), before->PixelColor(x, y)) << x << "," << y;
}

TEST_F(ChartMouse, SelectionAndRubberBandReportTheActiveLayers) {
  SetLayer(2, 0, 1000, 0, 100);
  chart->SetLayerMouseActive(2, true);
  chart->SetMouseAction(maSelectRect);
  chart->OnSelectRect = [this](TObject*, int32_t l, double a, double b, double c, double d) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Select %d %g %g %g %g", l, a, b, c, d);
    log.push_back(buf);
  };
  chart->OnRubberBand = [this](TObject*, int32_t l, double a, double b, double c, double d) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Band %d %g %g %g %g", l, a, b, c, d);
    log.push_back(buf);
  };
  Drag({{150, 70}, {350, 170}});
  std::vector<std::string> events;
  // Events that depend on the number of moves are left out, so that the order of the rest can be
  // compared exactly.
  for (const auto& e : log)
    if (e != "MouseMove" && e != "InChart" && e != "MouseDown") events.push_back(e);
  EXPECT_EQ(events, (std::vector<std::string>{"Select 1 25 25 75 75", "Select 2 250 25 750 75",
                                              "ZoomPan", "MouseUp"}));
  Expect(1, 0, 100, 0, 100);
  chart->SetLayerMouseActive(2, false);
  chart->SetMouseAction(maRubberBand);
  log.clear();
  // The band is reported unsorted, from (25, 75) to (75, 25), where the selection above gave
  // sorted corners.
  Drag({{150, 70}, {350, 170}});
  EXPECT_NE(std::find(log.begin(), log.end(), "Band 1 25 75 75 25"), log.end());
}

TEST(ChartMouseLayers, EveryLayerFromOneToSixteenCanBeMouseActive) {
  TIxgraph chart;
  for (int32_t l : {1, 2, 16}) {
    chart.SetLayerMouseActive(l, true);
    EXPECT_TRUE(chart.LayerMouseActive(l)) << l;
    chart.SetLayerMouseActive(l, false);
    EXPECT_FALSE(chart.LayerMouseActive(l)) << l;
  }
  chart.SetLayerMouseActive(17, true);
  chart.SetLayerMouseActive(0, true);
  EXPECT_FALSE(chart.LayerMouseActive(17));
  EXPECT_FALSE(chart.LayerMouseActive(0));
}

TEST_F(ChartMouse, WheelZoom) {
  chart->SetWheelZoom(true);
  chart->SetWheelZoomStep(2);
  // The pixel is (25, 75) in world values and one notch with step 2 halves both spans about it;
  // the notch back restores the x bounds exactly, so they are compared without a tolerance.
  host.SendWheel(*chart, 150, 70, 120);
  Expect(1, 12.5, 62.5, 37.5, 87.5);
  host.SendWheel(*chart, 150, 70, -120);
  EXPECT_EQ(chart->ScalePropsX(1).RangeLow(), 0);
  EXPECT_EQ(chart->ScalePropsX(1).RangeHigh(), 100);
  SetLayer(1, 1, 100, 0, 100);
  chart->ScalePropsX(1).SetLogarithmic(true);
  // x pixel 250 is the middle of the axis, 10 on 1..100, so 0..2 decades shrink to 0.5..1.5.
  host.SendWheel(*chart, 250, 120, 120);
  EXPECT_NEAR(chart->ScalePropsX(1).RangeLow(), std::sqrt(10.0), 1e-9);
  EXPECT_NEAR(chart->ScalePropsX(1).RangeHigh(), 10 * std::sqrt(10.0), 1e-9);
  // A handler that takes the wheel wins.
  chart->OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool& handled) { handled = true; };
  host.SendWheel(*chart, 250, 120, 120);
  EXPECT_NEAR(chart->ScalePropsX(1).RangeLow(), std::sqrt(10.0), 1e-9);
}

TEST_F(ChartMouse, ScaleDragsAndTheirBands) {
  chart->ScalePropsX(1).SetMouseAction(maPan);
  Drag({{150, 230}, {250, 230}});
  Expect(1, -25, 75, 0, 100);
  // A drag starts within 40 pixels of the scale and continues within 50.
  SetLayer(1, 0, 100, 0, 100);
  // 260 is 40 pixels below the area edge at 220 and starts nothing, while 259 does, and 269 is
  // still near enough to go on.
  Drag({{150, 260}, {250, 260}});
  Expect(1, 0, 100, 0, 100);
  Drag({{150, 259}, {250, 269}});
  Expect(1, -25, 75, 0, 100);

  SetLayer(1, 0, 100, 0, 100);
  chart->ScalePropsX(1).SetMouseAction(maZoom);
  // The low end stays fixed: 75 at the press moves to 0.375 of the width, so the high end is 75 /
  // 0.375 = 200.
  Drag({{350, 230}, {200, 230}});
  Expect(1, 0, 200, 0, 100);
  chart->ScalePropsY(1).SetMouseAction(maPan);
  SetLayer(1, 0, 100, 0, 100);
  // x 0 is 50 pixels from the y scale at the left edge, x 20 is 30; only the second is in reach.
  Drag({{0, 120}, {0, 170}});
  Expect(1, 0, 100, 0, 100);
  Drag({{20, 120}, {20, 170}});
  Expect(1, 0, 100, 25, 125);
  // A double click on it switches it to zooming, at the click's position.
  host.SendDoubleClick(*chart, 20, 120);
  EXPECT_EQ(chart->ScalePropsY(1).MouseAction(), maZoom);
}

TEST_F(ChartMouse, UndoAndRedo) {
  chart->SetMouseAction(maPan);
  EXPECT_FALSE(chart->CanUndoZoom());
  Drag({{250, 120}, {350, 120}});
  Drag({{250, 120}, {350, 120}});
  host.SendClick(*chart, 200, 100);  // a bare click records nothing
  // Two pans led to -25 and then -50, so one step back gives -25. Had the click been recorded,
  // this undo would change nothing.
  EXPECT_TRUE(chart->UndoZoom());
  Expect(1, -25, 75, 0, 100);
  EXPECT_TRUE(chart->CanRedoZoom());
  Drag({{250, 120}, {250, 170}});
  EXPECT_FALSE(chart->CanRedoZoom());
  for (int i = 0; i < 20; ++i) Drag({{250, 120}, {260, 120}});
  int undos = 0;
  while (chart->UndoZoom()) ++undos;
  // The ring holds 16 states and one of them is the current one, so 15 steps back remain however
  // many drags were made.
  EXPECT_EQ(undos, 15);
}

TEST_F(ChartMouse, JoinedLayersAreOneUndoStep) {
  // Layer 2 follows layer 1 in x; only layer 1 takes the mouse.
  SetLayer(2, 0, 100, 0, 10);
  chart->JointLayers().SetXControlledBy(2, 1);
  chart->SetMouseAction(maPan);
  Drag({{250, 120}, {350, 120}});
  Expect(1, -25, 75, 0, 100);
  Expect(2, -25, 75, 0, 10);
  chart->SetMouseAction(maZoomWindPos);
  // Pixels 150 and 350 are a quarter and three quarters of -25..75, that is 0 and 50. Layer 2
  // takes this x range and keeps its own y.
  Drag({{150, 70}, {350, 170}});
  Expect(2, 0, 50, 0, 10);
  // One call restores both layers; a step that held layer 1 alone would leave layer 2 behind.
  EXPECT_TRUE(chart->UndoZoom());
  Expect(1, -25, 75, 0, 100);
  Expect(2, -25, 75, 0, 10);
  EXPECT_TRUE(chart->UndoZoom());
  Expect(1, 0, 100, 0, 100);
  Expect(2, 0, 100, 0, 10);
  EXPECT_FALSE(chart->UndoZoom());
}

TEST_F(ChartMouse, IsometricZoomsKeepTheAspect) {
  // The area's 401 x 201 pixels make y span about half of x.
  const double h = 50.0 * 201 / 401;
  chart->SetIsometric(true);
  Expect(1, 0, 100, 50 - h, 50 + h);
  chart->SetMouseAction(maZoomDrag);
  Drag({{100, 40}, {100, 190}});  // a purely vertical drag: none
  Expect(1, 0, 100, 50 - h, 50 + h);
  Drag({{100, 120}, {350, 120}});  // y follows x's factor
  Expect(1, 25, 75, 50 - h / 2, 50 + h / 2);

  // Zoom windows are squares: (150,70) to (250,200) ends at (250,170).
  chart->SetMouseAction(maZoomWindPos);
  SetLayer(1, 0, 100, 0, 100);
  // The side is the width of 100 pixels, a quarter of x but half of y, so the ranges are 25..50
  // and 25..75.
  Drag({{150, 70}, {250, 200}});
  Expect(1, 25, 50, 25, 75);
}

TEST_F(ChartMouse, SwitchingIsometricOnIsOneUndoStep) {
  chart->SetMouseAction(maPan);
  Drag({{250, 120}, {350, 120}});
  Expect(1, -25, 75, 0, 100);
  const double h = 50.0 * 201 / 401;
  chart->SetIsometric(true);
  Expect(1, -25, 75, 50 - h, 50 + h);
  chart->SetIsometric(false);  // off leaves the ranges and records nothing
  EXPECT_TRUE(chart->UndoZoom());
  Expect(1, -25, 75, 0, 100);
  EXPECT_TRUE(chart->RedoZoom());
  Expect(1, -25, 75, 50 - h, 50 + h);
  // Two steps remain: the isometric switch and the pan. The switch back to off added none.
  EXPECT_TRUE(chart->UndoZoom());
  EXPECT_TRUE(chart->UndoZoom());
  Expect(1, 0, 100, 0, 100);
  EXPECT_FALSE(chart->CanUndoZoom());
  // A form being read records no step.
  std::unique_ptr<TComponent> read = ReadComponentFromText(
      "object Ixgraph1: TIxgraph\n  Isometric = True\nend\n");
  auto* loaded = dynamic_cast<TIxgraph*>(read.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Isometric());
  EXPECT_FALSE(loaded->CanUndoZoom());
}

TEST_F(ChartMouse, CopyingAChartEndsItsGestureAndErasesItsFigures) {
  host.ProcessPaints();
  const auto before = host.Snapshot(*chart);
  chart->SetMouseAction(maZoomWind);
  host.SendPress(*chart, 150, 70);
  host.SendMove(*chart, 150, 70);
  host.SendMove(*chart, 350, 170);
  ASSERT_EQ(chart->ZoomRectState(), zsDrawWin);
  // A box pick runs beside the zoom window, so two XOR figures are on the surface when Assign is
  // called.
  chart->StartBoxPick();
  host.SendPress(*chart, 100, 100, mbMiddle);
  host.SendMove(*chart, 200, 200, TShiftState{ssMiddle});
  ASSERT_EQ(chart->BoxState(), msRectDraw);

  TIxgraph source;
  // The source gets the fixture's geometry and range, so the picture after Assign can be compared
  // with the one taken before the gesture.
  source.SetBounds(0, 0, 500, 300);
  source.SetMarginLeft(50);
  source.SetMarginRight(50);
  source.SetMarginTop(20);
  source.SetMarginBottom(80);
  source.SetJointRange(1, 0, 0, 100, 100, false, false);
  source.SetMouseAction(maPan);
  // The gesture must end and both figures be erased here. A state left live would draw or erase a
  // figure again at the next paint.
  chart->Assign(source);
  EXPECT_EQ(chart->ZoomRectState(), zsNormal);
  EXPECT_EQ(chart->BoxState(), msNormal);
  EXPECT_FALSE(chart->DragActive());
  // No figure survives on the new picture, and none comes back on the next.
  chart->Repaint();
  host.ProcessPaints();
  const auto after = host.Snapshot(*chart);
  for (int y = 0; y < 300; y += 5)
    for (int x = 0; x < 500; x += 3) ASSERT_EQ(after->PixelColor(x, y), before->PixelColor(x, y)) << x << "," << y;
  // The releases of the interrupted gesture change nothing.
  host.SendRelease(*chart, 200, 200, mbMiddle);
  host.SendRelease(*chart, 350, 170);
  Expect(1, 0, 100, 0, 100);
  EXPECT_EQ(chart->BoxState(), msNormal);
}

TEST_F(ChartMouse, CrossHairsFollowTheDragAndTheVeto) {
  chart->SetMouseAction(maDragCrossH);
  chart->CrossHair(1).SetMode(chVert);
  chart->CrossHair(1).SetPosX(12.5);  // x pixel 100
  chart->CrossHair(2).SetMode(chHoriz);
  chart->CrossHair(2).SetPosY(10);  // y pixel 200
  // Crosshair 1 is 2 pixels away in x, crosshair 2 is 50 away in y. The drop sets both coordinates
  // of the picked one, even the y that a vertical line does not show.
  Drag({{102, 150}, {150, 70}});
  EXPECT_EQ(chart->CrossHair(1).PosX(), 25);
  EXPECT_EQ(chart->CrossHair(1).PosY(), 75);
  chart->OnBeforeCrossHairMove = [](TObject*, TCrossHair*, int32_t, int32_t, bool& allow) { allow = false; };
  Drag({{150, 199}, {300, 120}, {320, 130}});
  EXPECT_EQ(chart->CrossHair(1).PosX(), 25);
  EXPECT_EQ(chart->CrossHair(2).PosY(), 10);
  // Layer 2 values for a crosshair on layer 2.
  chart->OnBeforeCrossHairMove = nullptr;
  SetLayer(2, 0, 1000, 0, 10);
  chart->CrossHair(1).SetLayer(2);
  // 125 of 0..1000 is an eighth, again x pixel 100; the drop in the middle of the area then reads
  // 500 and 5 on layer 2.
  chart->CrossHair(1).SetPosX(125);
  Drag({{100, 100}, {250, 120}});
  EXPECT_EQ(chart->CrossHair(1).PosX(), 500);
  EXPECT_EQ(chart->CrossHair(1).PosY(), 5);
}

TEST_F(ChartMouse, AFarAwayCrossHairReportsASaturatedOffset) {
  // At 1e300 the crosshair sits at the last 32-bit pixel; the offset from
  // the mouse wrapped round before.
  chart->SetMouseAction(maDragCrossH);
  chart->CrossHair(1).SetMode(chVert);
  chart->CrossHair(1).SetPosX(-1e300);
  int32_t seen = 0;
  chart->OnBeforeCrossHairMove = [&](TObject*, TCrossHair*, int32_t dx, int32_t, bool& allow) {
    seen = dx;
    allow = false;
  };
  Drag({{102, 150}, {150, 70}});
  // 102 minus the lowest 32-bit pixel does not fit in 32 bits, so the offset stops at the largest
  // value.
  EXPECT_EQ(seen, INT32_MAX);
  EXPECT_EQ(chart->CrossHair(1).PosX(), -1e300);
}

TEST_F(ChartMouse, LabelsFollowTheirAttachMode) {
  chart->SetMouseAction(maDragLabel);
  TTextLabel& l = chart->TextLabel(3);
  l.SetMode(tlBox);
  l.SetVisible(true);
  l.SetAttachToData(tlamXOnly);
  l.SetPosX(50);
  l.SetPosY(60);
  // x 50 is pixel 250 and y 60 is a pixel already, so the press is near the label. The drop gives
  // x 25 as a world value and y 180 as a pixel.
  Drag({{240, 70}, {150, 180}});
  EXPECT_EQ(l.PosX(), 25);
  EXPECT_EQ(l.PosY(), 180);
}

TEST_F(ChartMouse, TraceStrokesAndClearItems) {
  chart->SetMouseAction(maDrawMTrace);
  Drag({{150, 70}, {250, 120}, {600, 120}});
  Drag({{100, 100}, {110, 110}});
  ASSERT_EQ(chart->MouseTraceCount(), 5);
  EXPECT_EQ(chart->MouseTracePoint(2).X, 100);  // clamped to the edge
  EXPECT_EQ(chart->MouseTracePoint(2).Flags, kTraceInvert | kTraceStrokeEnd);
  chart->ClearItems();
  EXPECT_EQ(chart->MouseTraceCount(), 0);
}

TEST_F(ChartMouse, ZeroSizedChartAreaChangesNothing) {
  chart->SetMouseAction(maPan);
  chart->SetMarginTop(150);
  chart->SetMarginBottom(150);
  // The margins add up to the full height of 300. If the chart still keeps an area the case cannot
  // be built, so the test is skipped rather than failed.
  if (chart->Geometry().HasArea()) GTEST_SKIP() << "the chart keeps an area";
  const double xl = chart->ScalePropsX(1).RangeLow();
  Drag({{250, 150}, {300, 150}});
  EXPECT_EQ(chart->ScalePropsX(1).RangeLow(), xl);
  EXPECT_TRUE(std::isfinite(chart->ScalePropsY(1).RangeLow()));
}

TEST_F(ChartMouse, ADragKeepsItsGestureWhenMouseActionChanges) {
  chart->SetMouseAction(maPan);
  host.SendPress(*chart, 250, 120);
  host.SendMove(*chart, 250, 120);
  host.SendMove(*chart, 300, 120);
  EXPECT_DOUBLE_EQ(chart->ScalePropsX(1).RangeLow(), -12.5);
  chart->SetMouseAction(maNone);
  // The action was fixed when the drag opened, so this move still pans both axes from the start at
  // 250.
  host.SendMove(*chart, 350, 170);
  EXPECT_DOUBLE_EQ(chart->ScalePropsX(1).RangeLow(), -25);  // still the pan that began
  EXPECT_DOUBLE_EQ(chart->ScalePropsY(1).RangeLow(), 25);
  host.SendRelease(*chart, 350, 170);
  EXPECT_FALSE(chart->DragActive());
  // The next drag opens under the action of its own opening move.
  host.SendPress(*chart, 250, 120);
  host.SendMove(*chart, 250, 120);
  host.SendMove(*chart, 350, 120);
  EXPECT_FALSE(chart->DragActive());
  EXPECT_DOUBLE_EQ(chart->ScalePropsX(1).RangeLow(), -25);
  chart->SetMouseAction(maPanHoriz);  // while the button is held, nothing opened yet
  // This move opens the pan, so it is measured from 350 and not from the press at 250: 100 pixels
  // take another 25 off x. The 50 pixels down are ignored by maPanHoriz.
  host.SendMove(*chart, 350, 120);
  host.SendMove(*chart, 450, 170);
  host.SendRelease(*chart, 450, 170);
  EXPECT_DOUBLE_EQ(chart->ScalePropsX(1).RangeLow(), -50);
  EXPECT_DOUBLE_EQ(chart->ScalePropsY(1).RangeLow(), 25);
}

// A crosshair drag begun on a scale: the scale follows from where the drag
// began, the pick in the chart area does not start it again, and the whole
// drag is one undo step.
TEST_F(ChartMouse, ACrossHairDragBegunOnAScaleIsOneDrag) {
  chart->SetMouseAction(maDragCrossH);
  chart->ScalePropsX(1).SetMouseAction(maPan);
  chart->CrossHair(1).SetMode(chVert);
  host.SendPress(*chart, 150, 230);
  host.SendMove(*chart, 150, 230);
  EXPECT_TRUE(chart->DragActive());
  host.SendMove(*chart, 250, 230);
  EXPECT_DOUBLE_EQ(chart->ScalePropsX(1).RangeLow(), -25);
  host.SendMove(*chart, 250, 120);  // picks the crosshair
  host.SendMove(*chart, 300, 120);
  EXPECT_DOUBLE_EQ(chart->CrossHair(1).PosX(), -25 + 62.5);
  host.SendMove(*chart, 300, 230);  // back on the scale
  // 150 pixels from the press at 150 give -37.5, counted from the original 0..100. A restart at
  // the pick would have measured from 250.
  EXPECT_DOUBLE_EQ(chart->ScalePropsX(1).RangeLow(), -37.5);
  host.SendRelease(*chart, 300, 230);
  EXPECT_TRUE(chart->UndoZoom());
  EXPECT_DOUBLE_EQ(chart->ScalePropsX(1).RangeLow(), 0);
  EXPECT_FALSE(chart->CanUndoZoom());
}

}  // namespace
}  // namespace zelk
