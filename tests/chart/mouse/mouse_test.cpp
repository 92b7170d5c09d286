// The chart's mouse handlers against a chart stand-in: plain linear or
// logarithmic layers over the chart area, events written to a log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "chart/mouse/mouse.h"

namespace zelk {
namespace {

// Stands in for the chart behind TMousePort. Layers, crosshairs and labels are numbered from 1
// while the arrays start at 0, so the accessors subtract one. Paint calls and events change
// counters or go to the log, from which the tests read their order.
struct FakeChart : TMousePort {
  TMouseSettings settings;
  TChartGeometry frame{500, 300, 50, 50, 20, 80, 0};
  std::array<TAxisRanges, 16> layers;
  std::array<TScaleBand, 16> xScales{}, yScales{};
  std::array<TCrossHairSpot, 4> hairs{};
  // World values on layer 1; CrossHair turns them into pixels at each call, so a crosshair that
  // was moved is next picked at its new place.
  std::array<std::pair<double, double>, 4> hairPos{};
  std::array<TLabelSpot, 50> labels{};
  std::array<std::pair<double, double>, 50> labelPos{};
  std::array<TLabelPlace, 50> places{};
  bool suppressed = false;
  int repaints = 0;
  bool allowCrossHairMove = true;
  bool throwOnZoomPan = false;
  std::vector<std::string> log;
  // An XOR figure drawn twice vanishes, so drawing and erasing look alike here: an odd number of
  // equal entries means the figure is still on screen.
  std::vector<TXorFigure> xor_;
  std::vector<std::pair<TPoint, TPoint>> segments;
  TCursor cursor = crDefault;

  FakeChart() {
    for (auto& l : layers) l = {0, 100, 0, 100, false, false};
  }
  TMouseSettings MouseSettings() const override { return settings; }
  TChartGeometry Frame() const override { return frame; }
  TAxisRanges LayerRanges(int32_t i) const override { return layers[static_cast<size_t>(i - 1)]; }
  int historyPushes = 0;
  void PushRangeHistory() override { ++historyPushes; }
  // Copies the four bounds and leaves the log flags as the test set them. While painting is
  // suppressed the change is not counted as a repaint; it shows up once when suppression ends.
  void SetLayerRanges(int32_t i, const TLayerRanges& r, bool, bool pushHistory) override {
    if (pushHistory) ++historyPushes;
    auto& l = layers[static_cast<size_t>(i - 1)];
    l.XLow = r.XLow;
    l.XHigh = r.XHigh;
    l.YLow = r.YLow;
    l.YHigh = r.YHigh;
    if (!suppressed) ++repaints;
  }
  // t runs from 0 at lo to 1 at hi and may lie outside; on a log axis of 1..100, t = 0.5 gives 10.
  // ToUnit is the inverse.
  static double ToWorld(double lo, double hi, bool lg, double t) {
    return lg ? lo * std::pow(hi / lo, t) : lo + (hi - lo) * t;
  }
  static double ToUnit(double lo, double hi, bool lg, double v) {
    return lg ? std::log(v / lo) / std::log(hi / lo) : (v - lo) / (hi - lo);
  }
  void PixelToWorld(int32_t i, int32_t x, int32_t y, double& wx, double& wy) const override {
    const auto& l = layers[static_cast<size_t>(i - 1)];
    wx = ToWorld(l.XLow, l.XHigh, l.XLog, double(x - frame.MarginLeft) / frame.AreaWidth());
    // Pixels grow downwards and values upwards: y pixel 70 is (220 - 70) / 200 = 0.75 of the
    // range.
    wy = ToWorld(l.YLow, l.YHigh, l.YLog, double(frame.AreaBottom() - y) / frame.AreaHeight());
  }
  TPoint WorldToPixel(int32_t i, double wx, double wy) const override {
    const auto& l = layers[static_cast<size_t>(i - 1)];
    return {static_cast<int32_t>(std::lround(frame.MarginLeft + ToUnit(l.XLow, l.XHigh, l.XLog, wx) * frame.AreaWidth())),
            static_cast<int32_t>(std::lround(frame.AreaBottom() - ToUnit(l.YLow, l.YHigh, l.YLog, wy) * frame.AreaHeight()))};
  }
  TScaleBand ScaleAxis(int32_t i, bool h) const override {
    return (h ? xScales : yScales)[static_cast<size_t>(i - 1)];
  }
  void SetScaleAxisAction(int32_t i, bool h, TMouseActMode a) override {
    (h ? xScales : yScales)[static_cast<size_t>(i - 1)].Action = a;
  }
  TCrossHairSpot CrossHair(int32_t n) const override {
    TCrossHairSpot s = hairs[static_cast<size_t>(n - 1)];
    const TPoint p = WorldToPixel(1, hairPos[static_cast<size_t>(n - 1)].first, hairPos[static_cast<size_t>(n - 1)].second);
    s.Px = p.X;
    s.Py = p.Y;
    return s;
  }
  int32_t CrossHairLayer(int32_t) const override { return 1; }
  void MoveCrossHair(int32_t n, double wx, double wy) override { hairPos[static_cast<size_t>(n - 1)] = {wx, wy}; }
  TLabelSpot Label(int32_t n) const override { return labels[static_cast<size_t>(n - 1)]; }
  TLabelPlace LabelPlace(int32_t n) const override { return places[static_cast<size_t>(n - 1)]; }
  void MoveLabel(int32_t n, double x, double y) override { labelPos[static_cast<size_t>(n - 1)] = {x, y}; }
  bool PaintSuppressed() const override { return suppressed; }
  void SetPaintSuppressed(bool v) override {
    // Only the change from suppressed to not suppressed repaints, as one paint for all range
    // changes made in between. Without the check of the old value a redundant false would count as
    // another.
    const bool was = suppressed;
    suppressed = v;
    if (was && !v) RepaintNow();
  }
  void RepaintNow() override {
    ++repaints;
    log.push_back("repaint");
  }
  void DrawXor(const TXorCommands& c) override {
    for (int i = 0; i < c.Count; ++i) xor_.push_back(c.Figures[static_cast<size_t>(i)]);
  }
  void DrawTraceSegment(TPoint a, TPoint b, TColor, bool) override { segments.push_back({a, b}); }
  void SetScreenCursor(TCursor c) override { cursor = c; }
  void FireZoomPan() override {
    log.push_back("ZoomPan");
    if (throwOnZoomPan) throw std::runtime_error("handler failed");
  }
  void FireRubberBand(int32_t l, double a, double b, double c, double d) override {
    log.push_back("RubberBand " + Fmt(l, a, b, c, d));
  }
  void FireSelectRect(int32_t l, double a, double b, double c, double d) override {
    log.push_back("SelectRect " + Fmt(l, a, b, c, d));
  }
  bool FireBeforeCrossHairMove(int32_t n, int32_t dx, int32_t dy) override {
    log.push_back("BeforeCrossHairMove " + std::to_string(n) + " " + std::to_string(dx) + " " + std::to_string(dy));
    return allowCrossHairMove;
  }
  void FireCrossHairMove(int32_t n) override { log.push_back("CrossHairMove " + std::to_string(n)); }
  void FireTextLabelMove(int32_t n) override { log.push_back("TextLabelMove " + std::to_string(n)); }
  void FireMouseMoveInChart(bool in, TShiftState, double wx, double wy) override {
    log.push_back(std::string("InChart ") + (in ? "1 " : "0 ") + Fmt(0, wx, wy, 0, 0));
  }
  void DoubleClickInArea() override { log.push_back("DoubleClickInArea"); }
  static std::string Fmt(int32_t l, double a, double b, double c, double d) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d %g %g %g %g", l, a, b, c, d);
    return buf;
  }
};

struct Mouse : ::testing::Test {
  FakeChart chart;
  // Must stay below chart: members are built in order, and the chart is handed to this
  // constructor.
  TChartMouse mouse{chart};
  const TShiftState left{ssLeft};

  // A drag as a window system reports it: press, a move there, the moves,
  // release.
  void Drag(std::vector<TPoint> path, TMouseButton button = mbLeft) {
    const TShiftState held = button == mbLeft ? TShiftState{ssLeft}
                             : button == mbRight ? TShiftState{ssRight} : TShiftState{ssMiddle};
    // The path must hold at least one point. Its first point is used for the press and again for
    // the first move, because a drag opens at the first move after the press and measures from
    // there.
    mouse.Press(button, path[0].X, path[0].Y);
    for (const TPoint& p : path) Move(held, p.X, p.Y);
    mouse.Release(button, path.back().X, path.back().Y);
  }
  void Move(TShiftState s, int x, int y) {
    // The scope covers the whole move and ends by its destructor, also when an event handler
    // throws; a guard left set would make later moves be ignored.
    TChartMouse::TMoveScope scope(mouse);
    mouse.NoteMousePosition(x, y);
    mouse.Move(s, x, y);
  }
  const TAxisRanges& L(int i) { return chart.layers[static_cast<size_t>(i - 1)]; }
};

void ExpectRanges(const TAxisRanges& r, double xl, double xh, double yl, double yh) {
  EXPECT_NEAR(r.XLow, xl, 1e-9);
  EXPECT_NEAR(r.XHigh, xh, 1e-9);
  EXPECT_NEAR(r.YLow, yl, 1e-9);
  EXPECT_NEAR(r.YHigh, yh, 1e-9);
}

TEST_F(Mouse, PansZoomDragsAndRecordsOneHistoryEntryPerDrag) {
  chart.settings.Action = maPan;
  // Three moves and still one history entry. The end result depends on the total drag: 100 pixels
  // right and 50 down shift x by -25 and y by 25.
  Drag({{250, 120}, {300, 150}, {350, 170}});
  ExpectRanges(L(1), -25, 75, 25, 125);
  ExpectRanges(L(2), 0, 100, 0, 100);  // not mouse-active
  chart.settings.Action = maZoomDrag;
  // 250 pixels of the control's 500 halve x about its centre 25, so -25..75 becomes 0..50.
  Drag({{100, 120}, {350, 120}});
  ExpectRanges(L(1), 0, 50, 25, 125);
  EXPECT_TRUE(mouse.UndoZoom());
  ExpectRanges(L(1), -25, 75, 25, 125);
  EXPECT_TRUE(mouse.UndoZoom());
  ExpectRanges(L(1), 0, 100, 0, 100);
  EXPECT_FALSE(mouse.CanUndoZoom());
  EXPECT_TRUE(mouse.RedoZoom());
  ExpectRanges(L(1), -25, 75, 25, 125);
  // A new action drops what could have been redone; a bare click adds nothing.
  chart.settings.Action = maPanHoriz;
  // Press and release on one spot change no range, so the redo entry must survive until the real
  // drag below.
  Drag({{100, 100}, {100, 100}});
  EXPECT_TRUE(mouse.CanRedoZoom());
  Drag({{100, 100}, {140, 100}});
  EXPECT_FALSE(mouse.CanRedoZoom());
}

TEST_F(Mouse, PanPaintsOncePerMoveAndFiresZoomPan) {
  chart.settings.Action = maPan;
  mouse.SetLayerMouseActive(2, true);
  mouse.Press(mbLeft, 250, 120);
  // The opening move shifts nothing; the counters are cleared after it so that they hold one real
  // pan step.
  Move(left, 250, 120);
  chart.repaints = 0;
  chart.log.clear();
  Move(left, 300, 120);
  EXPECT_EQ(chart.repaints, 1);
  // One repaint covers both active layers and comes before the event, so a handler sees the new
  // picture. The mouse at 300 reads -12.5 + 62.5 = 50, the value that was under the press.
  EXPECT_EQ(chart.log, (std::vector<std::string>{"repaint", "ZoomPan", "InChart 1 0 50 50 0 0"}));
  ExpectRanges(L(2), -12.5, 87.5, 0, 100);
  // Outside the chart area the drag waits.
  Move(left, 470, 120);
  ExpectRanges(L(1), -12.5, 87.5, 0, 100);
}

TEST_F(Mouse, AThrowingHandlerLeavesPaintingAndTheMoveGuardReady) {
  chart.settings.Action = maPan;
  chart.throwOnZoomPan = true;
  mouse.Press(mbLeft, 250, 120);
  Move(left, 250, 120);
  EXPECT_THROW(Move(left, 300, 120), std::runtime_error);
  EXPECT_FALSE(chart.suppressed);
  chart.throwOnZoomPan = false;
  chart.log.clear();
  Move(left, 310, 120);
  EXPECT_FALSE(chart.log.empty());  // not deaf
}

TEST_F(Mouse, ZoomWindowsSelectionAndRubberBand) {
  chart.settings.Action = maZoomWind;
  Drag({{150, 70}, {250, 120}, {350, 170}});
  // This action keeps the drag's direction: the start corner gives the low ends and the end corner
  // the high ends, so a drag down the screen turns y over to 75..25. maZoomWindPos below sorts the
  // ends instead.
  ExpectRanges(L(1), 25, 75, 75, 25);
  EXPECT_EQ(chart.xor_.size(), 5u);  // drawn, then erased and drawn at each move
  mouse.UndoZoom();
  Drag({{350, 170}, {150, 70}});
  ExpectRanges(L(1), 75, 25, 25, 75);
  mouse.UndoZoom();
  chart.settings.Action = maZoomWindPos;
  Drag({{350, 170}, {150, 70}});
  ExpectRanges(L(1), 25, 75, 25, 75);
  mouse.UndoZoom();

  chart.settings.Action = maSelectRect;
  mouse.SetLayerMouseActive(2, true);
  chart.layers[1] = {0, 1000, 0, 100, false, false};
  chart.log.clear();
  Drag({{150, 70}, {350, 170}});
  std::vector<std::string> events;
  for (const auto& e : chart.log)
    if (e.rfind("InChart", 0) != 0) events.push_back(e);
  // Layer 2 spans 0..1000, so the same pixels read 250..750 there. The layers report in ascending
  // order, then one ZoomPan and one repaint close the gesture, though no range changed.
  EXPECT_EQ(events, (std::vector<std::string>{"SelectRect 1 25 25 75 75", "SelectRect 2 250 25 750 75",
                                              "ZoomPan", "repaint"}));
  ExpectRanges(L(1), 0, 100, 0, 100);
  chart.settings.Action = maRubberBand;
  mouse.SetLayerMouseActive(2, false);
  chart.log.clear();
  Drag({{150, 70}, {350, 170}});
  // The band's ends come unsorted, start corner first, and two more entries follow it in the log.
  EXPECT_EQ(chart.log[chart.log.size() - 3], "RubberBand 1 25 75 75 25");
}

TEST_F(Mouse, ARightReleaseCancelsAndAnyReleaseEndsAFigure) {
  chart.settings.Action = maZoomWindPos;
  Drag({{150, 70}, {350, 170}}, mbRight);  // a right press starts nothing
  EXPECT_EQ(mouse.ZoomRectState(), zsNormal);
  mouse.Press(mbLeft, 150, 70);
  Move(left, 150, 70);
  Move(left, 350, 170);
  chart.xor_.clear();
  mouse.Release(mbRight, 350, 170);
  ExpectRanges(L(1), 0, 100, 0, 100);
  ASSERT_EQ(chart.xor_.size(), 1u);  // the figure erased
  // A MouseAction changed mid-figure: the release still ends it and the
  // scales can be dragged again.
  mouse.Press(mbLeft, 150, 70);
  Move(left, 200, 100);
  chart.settings.Action = maNone;
  mouse.Release(mbLeft, 200, 100);
  EXPECT_EQ(mouse.ZoomRectState(), zsNormal);
}

TEST_F(Mouse, LiveFiguresAreRedrawnAfterASurfaceUpdate) {
  chart.settings.Action = maZoomWind;
  mouse.Press(mbLeft, 150, 70);
  Move(left, 150, 70);
  Move(left, 300, 100);
  mouse.StartBoxPick();
  mouse.Press(mbMiddle, 100, 50);  // box corner while the figure is up
  Move(left, 320, 110);
  chart.xor_.clear();
  // Both live figures end at the last mouse position, and the zoom figure is drawn before the box.
  mouse.RedrawLiveFigures();
  ASSERT_EQ(chart.xor_.size(), 2u);
  EXPECT_EQ(chart.xor_[0], (TXorFigure{false, {150, 70}, {320, 110}}));
  EXPECT_EQ(chart.xor_[1], (TXorFigure{false, {100, 50}, {320, 110}}));
}

TEST_F(Mouse, WheelZoomAboutTheCursor) {
  EXPECT_FALSE(mouse.Wheel(120, 150, 70));  // WheelZoom off by default
  chart.settings.WheelZoom = true;
  chart.settings.WheelZoomStep = 2;
  // The pixel stands for (25, 75): x runs from 25 - 12.5 to 25 + 37.5, y from 75 - 37.5 to 75 +
  // 12.5.
  EXPECT_TRUE(mouse.Wheel(120, 150, 70));
  ExpectRanges(L(1), 12.5, 62.5, 37.5, 87.5);
  EXPECT_TRUE(mouse.Wheel(-120, 150, 70));
  EXPECT_EQ(L(1).XLow, 0);
  EXPECT_EQ(L(1).XHigh, 100);
  chart.layers[0] = {1, 100, 0, 100, true, false};
  EXPECT_TRUE(mouse.Wheel(120, 250, 120));
  EXPECT_NEAR(L(1).XLow, std::sqrt(10.0), 1e-12);
  EXPECT_NEAR(L(1).XHigh, 10 * std::sqrt(10.0), 1e-12);
  EXPECT_TRUE(mouse.UndoZoom());
  ExpectRanges(L(1), 1, 100, 0, 100);
  // Over a scale band only that axis; in a margin without a scale nothing.
  chart.xScales[0].Visible = true;
  chart.xScales[0].FarSide = true;
  chart.layers[0] = {0, 100, 0, 100, false, false};
  // y 240 lies 20 pixels below the area, within the x scale's band, so x zooms about 50 and y
  // stays.
  EXPECT_TRUE(mouse.Wheel(120, 250, 240));
  ExpectRanges(L(1), 25, 75, 0, 100);
  EXPECT_FALSE(mouse.Wheel(120, 10, 10));
  chart.settings.WheelZoomStep = 0.5;
  EXPECT_FALSE(mouse.Wheel(120, 250, 120));
}

TEST_F(Mouse, ScaleDragBandsAndToggle) {
  chart.xScales[0] = {true, 0, true, maPan};
  Drag({{150, 230}, {250, 230}});
  ExpectRanges(L(1), -25, 75, 0, 100);
  // For layer 1 the result is -1 on the x scale, 1 on the y scale and 0 for a miss. The band is 40
  // pixels deep from the area edge at 220, so 259 hits and 260 misses.
  EXPECT_EQ(mouse.ScaleHit(150, 259), -1);
  EXPECT_EQ(mouse.ScaleHit(150, 260), 0);
  // A drag under way continues to y 269.
  chart.layers[0] = {0, 100, 0, 100, false, false};
  mouse.Press(mbLeft, 150, 259);
  Move(left, 150, 259);
  Move(left, 250, 269);
  ExpectRanges(L(1), -25, 75, 0, 100);
  // 50 pixels from the edge is too far even for a drag under way, so the range keeps its last
  // value.
  Move(left, 350, 270);
  ExpectRanges(L(1), -25, 75, 0, 100);
  mouse.Release(mbLeft, 350, 270);

  chart.layers[0] = {0, 100, 0, 100, false, false};
  chart.xScales[0].Action = maZoom;
  // This zoom holds the low end: the value 75 under the press follows the mouse to 37.5 percent of
  // the width, so the high end becomes 75 / 0.375 = 200.
  Drag({{350, 230}, {200, 230}});
  ExpectRanges(L(1), 0, 200, 0, 100);
  chart.yScales[0] = {true, 0, false, maPan};
  EXPECT_EQ(mouse.ScaleHit(20, 120), 1);
  EXPECT_EQ(mouse.ScaleHit(0, 120), 0);
  // A double click toggles at its own position.
  mouse.DoubleClick();
  // With the noted position elsewhere, the toggle must go by the coordinates passed to
  // SwallowPress.
  mouse.NoteMousePosition(300, 300);
  EXPECT_TRUE(mouse.SwallowPress(20, 120));
  EXPECT_EQ(chart.yScales[0].Action, maZoom);
  EXPECT_FALSE(mouse.SwallowRelease());
  mouse.DoubleClick();
  mouse.SwallowPress(20, 120);
  EXPECT_EQ(chart.yScales[0].Action, maPan);
  // The double click swaps maPan and maZoom; this third action stays as it is.
  chart.yScales[0].Action = maZoomDrag;
  mouse.DoubleClick();
  mouse.SwallowPress(20, 120);
  EXPECT_EQ(chart.yScales[0].Action, maZoomDrag);
}

TEST_F(Mouse, CrossHairsPickMoveAndVeto) {
  chart.settings.Action = maDragCrossH;
  chart.hairs[0].Mode = chVert;
  chart.hairPos[0] = {12.5, 0};  // x pixel 100
  chart.hairs[1].Mode = chHoriz;
  chart.hairPos[1] = {0, 10};  // y pixel 200
  chart.log.clear();
  Drag({{102, 150}, {150, 70}});
  EXPECT_EQ(chart.hairPos[0], (std::pair<double, double>{25, 75}));
  // The offset is mouse minus crosshair: 102 - 100 = 2, and 150 - 220 = -70, because the hair's y
  // value 0 lies on the bottom edge.
  EXPECT_EQ(chart.log[0], "BeforeCrossHairMove 1 2 -70");
  EXPECT_NE(std::find(chart.log.begin(), chart.log.end(), "CrossHairMove 1"), chart.log.end());
  chart.allowCrossHairMove = false;
  // At y 199 the horizontal hair is 1 pixel away, so it is picked, and the veto holds both hairs
  // in place.
  Drag({{150, 199}, {300, 100}, {310, 110}});
  EXPECT_EQ(chart.hairPos[0], (std::pair<double, double>{25, 75}));
  EXPECT_EQ(chart.hairPos[1], (std::pair<double, double>{0, 10}));
  // A drag begun on a scale picks nothing: the crosshair must not jump.
  chart.allowCrossHairMove = false;
  chart.yScales[0] = {true, 0, false, maNone};
  mouse.Press(mbLeft, 20, 100);
  Move(left, 20, 100);
  EXPECT_TRUE(mouse.DragActive());
  Move(left, 200, 100);
  Move(left, 210, 100);
  EXPECT_EQ(chart.hairPos[0], (std::pair<double, double>{25, 75}));
}

TEST_F(Mouse, LabelsPickTheNearestAndFollowTheirAttachMode) {
  chart.settings.Action = maDragLabel;
  chart.labels[2] = {true, 100, 100};
  chart.labels[4] = {true, 100, 100};
  chart.labels[6] = {true, 300, 200};
  // With tlamXOnly x is stored as a world value and y stays a pixel, hence 50 and 120 for the drop
  // at (250, 120).
  chart.places[2] = {tlamXOnly, 1};
  Drag({{110, 90}, {250, 120}});
  EXPECT_EQ(chart.labelPos[2], (std::pair<double, double>{50, 120}));  // ties: the lowest
  EXPECT_EQ(chart.log.back().rfind("InChart", 0), 0u);
  // Labels are not limited to the chart area.
  chart.places[6] = {tlamNone, 1};
  Drag({{290, 190}, {490, 5}});
  EXPECT_EQ(chart.labelPos[6], (std::pair<double, double>{490, 5}));
}

TEST_F(Mouse, TraceStrokesClampAndStayUnjoined) {
  chart.settings.Action = maDrawMTrace;
  // (600, 400) is clamped to (450, 220), which is world (100, 0).
  Drag({{150, 70}, {250, 120}, {600, 400}});
  ASSERT_EQ(mouse.Trace().Count(), 3);
  EXPECT_EQ(mouse.Trace().Point(2).X, 100);  // clamped to the area's corner
  EXPECT_EQ(mouse.Trace().Point(2).Y, 0);
  EXPECT_EQ(chart.segments.size(), 2u);
  Drag({{100, 100}, {110, 110}});
  EXPECT_EQ(chart.segments.size(), 3u);  // no segment between the strokes
  EXPECT_EQ(chart.segments.back().first, (TPoint{100, 100}));
  // Five points are stored already, so the trace fills up during this loop and the remaining moves
  // add nothing.
  for (int i = 0; i < 5000; ++i) Move(left, 100 + i % 50, 100);
  EXPECT_EQ(mouse.Trace().Count(), 5000);
}

TEST_F(Mouse, ZeroSizedAreaChangesNothing) {
  // The side margins exceed the width, so there is no area to convert a position in; the move
  // event at the end reports outside with zeros.
  chart.frame = {100, 100, 60, 60, 10, 10, 0};
  for (TMouseActMode a : {maPan, maZoomDrag, maZoomWind, maDrawMTrace}) {
    chart.settings.Action = a;
    Drag({{60, 10}, {60, 10}, {61, 10}});
    ExpectRanges(L(1), 0, 100, 0, 100);
  }
  EXPECT_EQ(mouse.Trace().Count(), 0);
  chart.log.clear();
  Move({}, 60, 10);
  EXPECT_EQ(chart.log.back(), "InChart 0 0 0 0 0 0");
}

TEST_F(Mouse, CursorsAndLeave) {
  chart.settings.Action = maPan;
  Move({}, 200, 100);
  EXPECT_EQ(chart.cursor, crDefault);  // MouseCursorFixed
  chart.settings.CursorFixed = false;
  Move({}, 200, 100);
  EXPECT_EQ(chart.cursor, 1);
  mouse.Leave();
  EXPECT_EQ(chart.cursor, crDefault);
  chart.settings.Action = maZoomWindPos;
  Move({}, 200, 100);
  EXPECT_EQ(chart.cursor, 4);
  Move({}, 10, 100);
  EXPECT_EQ(chart.cursor, crDefault);
  chart.settings.Action = maNone;
  Move({}, 200, 100);
  EXPECT_EQ(chart.cursor, crCross);
}

TEST_F(Mouse, BoxPickThroughTheHandlers) {
  mouse.StartBoxPick();
  EXPECT_EQ(mouse.BoxState(), msFirstCorner);
  mouse.Press(mbLeft, 100, 50);
  Move(left, 600, 30);  // clamped
  mouse.Release(mbLeft, 600, 30);
  EXPECT_EQ(mouse.BoxState(), msFinished);
  EXPECT_EQ(mouse.BoxStart(), (TPoint{100, 50}));
  // The figure is drawn inside the area, up to x 450, but the box reported keeps the unclamped
  // 600.
  EXPECT_EQ(mouse.BoxEnd(), (TPoint{600, 30}));
  ASSERT_EQ(chart.xor_.size(), 2u);
  EXPECT_EQ(chart.xor_[0], (TXorFigure{false, {100, 50}, {450, 30}}));
  EXPECT_EQ(chart.xor_[1], chart.xor_[0]);
}

}  // namespace
}  // namespace zelk
