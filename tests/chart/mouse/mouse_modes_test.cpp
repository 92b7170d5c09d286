/*
 * Checks the range arithmetic and the two small figure state machines behind the chart's mouse
 * actions, using plain pixel coordinates and no chart. Expected numbers follow from one shared
 * frame and a 0..100 range. The pan and zoom functions return an optional that is empty when
 * nothing may change, so the tests check it before reading values. The figure and box tests pass
 * one state through press, move and release in order, comparing the XOR commands returned with the
 * state left behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "chart/mouse/mouse_modes.h"

namespace zelk {
namespace {

// 500 x 300 control, margins 50/50/20/80, no shadow: area x 50..450, y 20..220.
const TChartGeometry kFrame{500, 300, 50, 50, 20, 80, 0};
// Bounds are given as x low, x high, y low, y high, then the two logarithm flags. On kFrame one
// unit is 4 pixels in x and 2 pixels in y.
const TAxisRanges kUnit{0, 100, 0, 100, false, false};

TEST(MouseModes, ChartAreaTestAndClamp) {
  EXPECT_TRUE(kFrame.Contains(50, 20));
  EXPECT_TRUE(kFrame.Contains(450, 220));
  EXPECT_FALSE(kFrame.Contains(49, 100));
  EXPECT_FALSE(kFrame.Contains(100, 221));
  EXPECT_EQ(kFrame.Clamp(-5, 999), (TPoint{50, 220}));
  EXPECT_EQ(kFrame.Clamp(470, 0), (TPoint{450, 20}));
  EXPECT_EQ(kFrame.AreaWidth(), 400);
  EXPECT_EQ(kFrame.AreaHeight(), 200);
  const TChartGeometry empty{100, 100, 60, 60, 10, 10, 0};
  EXPECT_TRUE(!empty.HasArea());
  EXPECT_EQ(empty.Clamp(0, 0), (TPoint{60, 10}));
}

TEST(MouseModes, PanFormulas) {
  struct Case {
    const char* name;
    TMouseActMode action;
    int sx, sy, x, y;
    TAxisRanges saved;
    TPanGrid grid;
    bool changes;
    double xl, yl, xh, yh;
  };
  const TAxisRanges logX{1, 100, 0, 100, true, false};
  const TAxisRanges grid{0.3, 10.3, 0, 100, false, false};
  const TAxisRanges gridLogY{0.3, 10.3, 1, 100, false, true};
  // Pan moves 100 of 400 pixels right, so x drops by 25; 50 of 200 pixels down raise y by 25. On
  // the log axis half the width is one decade. On the grid 64 pixels are 1.6 units: 0.3 + 1.6 =
  // 1.9 truncates to 1, or to 1.25 with offset 0.25, and the high end follows to keep the span of
  // 10.
  const std::vector<Case> cases = {
      {"pan", maPan, 250, 120, 350, 170, kUnit, {}, true, -25, 25, 75, 125},
      {"horizontal", maPanHoriz, 250, 120, 350, 170, kUnit, {}, true, -25, 0, 75, 100},
      {"vertical", maPanVert, 250, 120, 350, 170, kUnit, {}, true, 0, 25, 100, 125},
      {"log x, half the width left", maPan, 350, 120, 150, 120, logX, {}, true, 10, 0, 1000, 100},
      {"grid 1.6 left", maPanGrid, 300, 120, 236, 120, grid, {1, 1, 0, 0}, true, 1, 0, 11, 100},
      {"grid 0.5 right, truncation", maPanGrid, 300, 120, 320, 120, grid, {1, 1, 0, 0}, true, 0, 0, 10, 100},
      {"grid offset", maPanGrid, 300, 120, 236, 120, grid, {1, 0, 0.25, 0}, true, 1.25, 0, 11.25, 100},
      {"grid with log y: untouched", maPanGrid, 300, 120, 236, 120, gridLogY, {1, 1, 0, 0}, false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = PanRanges(c.action, kFrame, c.sx, c.sy, c.x, c.y, c.saved, c.saved, c.grid);
    ASSERT_EQ(r.has_value(), c.changes);
    if (!r) continue;
    EXPECT_NEAR(r->XLow, c.xl, 1e-9);
    EXPECT_NEAR(r->YLow, c.yl, 1e-9);
    EXPECT_NEAR(r->XHigh, c.xh, 1e-9);
    EXPECT_NEAR(r->YHigh, c.yh, 1e-9);
  }
}

TEST(MouseModes, PanComputesFromTheSavedRangesWithTheCurrentSpan) {
  // A long drag recomputes from the start: the saved ranges move, the
  // current span only scales the displacement.
  const TAxisRanges saved{0, 100, 0, 100, false, false};
  const TAxisRanges current{-50, 150, 0, 100, false, false};
  // 100 pixels are a quarter of the width and the current span is 200, so the shift is 50, taken
  // off the saved 0..100.
  const auto r = PanRanges(maPanHoriz, kFrame, 100, 100, 200, 100, saved, current, {});
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->XLow, -50);
  EXPECT_DOUBLE_EQ(r->XHigh, 50);
}

TEST(MouseModes, DegenerateAreaOrNonFiniteResultChangesNothing) {
  const TChartGeometry flat{500, 300, 50, 50, 150, 150, 0};
  EXPECT_FALSE(PanRanges(maPan, flat, 100, 100, 200, 100, kUnit, kUnit, {}));
  EXPECT_FALSE(ZoomDragRanges(TChartGeometry{}, 0, 0, 10, 10, kUnit, false));
  const double big = std::numeric_limits<double>::max();
  // The span of this range overflows a double to infinity, so the pan has no finite result.
  const TAxisRanges huge{-big, big, 0, 1, false, false};
  EXPECT_FALSE(PanRanges(maPan, kFrame, 100, 100, 300, 100, huge, huge, {}));
}

TEST(MouseModes, ZoomDragScalesAboutTheCentre) {
  struct Case {
    const char* name;
    int sx, sy, x, y;
    bool isometric;
    double xl, yl, xh, yh;
  };
  // Distances are taken against the whole control, 500 x 300, not the chart area: 250 pixels right
  // halve the x span about 50, and 150 pixels down stretch the y span to 150. In isometric mode
  // the vertical part is ignored and x's factor serves both axes.
  const std::vector<Case> cases = {
      {"right by half the width", 100, 120, 350, 120, false, 25, 0, 75, 100},
      {"down by half the height", 100, 40, 100, 190, false, 0, -25, 100, 125},
      {"isometric vertical drag: none", 100, 40, 100, 190, true, 0, 0, 100, 100},
      {"isometric: y follows x", 100, 120, 350, 150, true, 25, 25, 75, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = ZoomDragRanges(kFrame, c.sx, c.sy, c.x, c.y, kUnit, c.isometric);
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->XLow, c.xl);
    EXPECT_DOUBLE_EQ(r->YLow, c.yl);
    EXPECT_DOUBLE_EQ(r->XHigh, c.xh);
    EXPECT_DOUBLE_EQ(r->YHigh, c.yh);
  }
}

TEST(MouseModes, WheelZoomKeepsTheValueUnderTheCursor) {
  // One notch of 120 divides the span by the step, and part notches take the matching power: 60
  // gives 2 to the power -0.5.
  EXPECT_DOUBLE_EQ(WheelZoomFactor(2, 120), 0.5);
  EXPECT_DOUBLE_EQ(WheelZoomFactor(2, -120), 2);
  EXPECT_DOUBLE_EQ(WheelZoomFactor(2, 60), std::sqrt(0.5));
  for (double bad : {1.0, 0.5, -3.0, std::nan(""), std::numeric_limits<double>::infinity()})
    EXPECT_EQ(WheelZoomFactor(bad, 120), 1.0) << bad;

  // Each end keeps half its distance from 25: 25 - 12.5 and 25 + 37.5. These values are exact in
  // binary, so zooming back can be compared without a tolerance.
  auto x = ZoomAxisAbout(0, 100, 25, 0.5, false);
  ASSERT_TRUE(x);
  EXPECT_DOUBLE_EQ(x->first, 12.5);
  EXPECT_DOUBLE_EQ(x->second, 62.5);
  auto back = ZoomAxisAbout(x->first, x->second, 25, 2, false);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->first, 0);
  EXPECT_EQ(back->second, 100);
  // The log axis is scaled in decades: 0..2 about 1 becomes 0.5..1.5.
  auto lg = ZoomAxisAbout(1, 100, 10, 0.5, true);
  ASSERT_TRUE(lg);
  EXPECT_NEAR(lg->first, std::sqrt(10.0), 1e-12);
  EXPECT_NEAR(lg->second, 10 * std::sqrt(10.0), 1e-12);
  EXPECT_FALSE(ZoomAxisAbout(-1, 100, 10, 0.5, true));
  EXPECT_FALSE(ZoomAxisAbout(0, 1e308, 0, 1e10, false));
}

TEST(MouseModes, SnapTruncatesTowardsZero) {
  EXPECT_EQ(SnapToGrid(1.9, 1, 0), 1);
  EXPECT_EQ(SnapToGrid(-0.2, 1, 0), 0);
  // (-1.7 - 0.1) / 0.5 is -3.6, which truncates to -3, giving -1.5 + 0.1; rounding down would give
  // -1.9.
  EXPECT_DOUBLE_EQ(SnapToGrid(-1.7, 0.5, 0.1), -1.4);
  // Without a positive step there is no grid and the value passes through.
  EXPECT_EQ(SnapToGrid(3.3, 0, 7), 3.3);
  EXPECT_EQ(SnapToGrid(3.3, -1, 7), 3.3);
}

TEST(MouseModes, FigureLifecycle) {
  TFigureState s;
  // A figure opens for a figure action, with the left button and inside the chart area; each
  // refusal here breaks one of these conditions.
  EXPECT_FALSE(FigurePress(s, maPan, mbLeft, 150, 70, kFrame));
  EXPECT_FALSE(FigurePress(s, maZoomWind, mbRight, 150, 70, kFrame));
  EXPECT_FALSE(FigurePress(s, maZoomWind, mbLeft, 40, 70, kFrame));  // in the margin
  ASSERT_TRUE(FigurePress(s, maZoomWind, mbLeft, 150, 70, kFrame));
  EXPECT_EQ(s.State, zsDrawWin);
  // The first move draws only; later moves erase the old figure first.
  TXorCommands c = FigureMove(s, 300, 100, kFrame, false);
  ASSERT_EQ(c.Count, 1);
  EXPECT_EQ(c.Figures[0], (TXorFigure{false, {150, 70}, {300, 100}}));
  c = FigureMove(s, 480, 260, kFrame, false);  // limited to the area
  ASSERT_EQ(c.Count, 2);
  EXPECT_EQ(c.Figures[0], (TXorFigure{false, {150, 70}, {300, 100}}));
  EXPECT_EQ(c.Figures[1], (TXorFigure{false, {150, 70}, {450, 220}}));
  // A right release cancels and erases.
  TXorCommands erase;
  EXPECT_EQ(FigureRelease(s, mbRight, erase), TFigureOutcome::Cancelled);
  ASSERT_EQ(erase.Count, 1);
  EXPECT_EQ(erase.Figures[0], (TXorFigure{false, {150, 70}, {450, 220}}));
  EXPECT_EQ(s.State, zsNormal);
  EXPECT_EQ(FigureRelease(s, mbLeft, erase), TFigureOutcome::None);

  // Rubber band: lines; a left release with extent applies.
  ASSERT_TRUE(FigurePress(s, maRubberBand, mbLeft, 150, 70, kFrame));
  c = FigureMove(s, 350, 170, kFrame, false);
  EXPECT_TRUE(c.Figures[0].Line);
  TXorCommands none;
  EXPECT_EQ(FigureRelease(s, mbLeft, none), TFigureOutcome::Apply);
  EXPECT_EQ(none.Count, 0);
  // Zero height, or the middle button: dropped.
  ASSERT_TRUE(FigurePress(s, maSelectRect, mbLeft, 150, 70, kFrame));
  FigureMove(s, 350, 70, kFrame, false);
  EXPECT_EQ(FigureRelease(s, mbLeft, none), TFigureOutcome::Dropped);
  ASSERT_TRUE(FigurePress(s, maSelectRect, mbLeft, 150, 70, kFrame));
  FigureMove(s, 350, 170, kFrame, false);
  EXPECT_EQ(FigureRelease(s, mbMiddle, none), TFigureOutcome::Dropped);
}

TEST(MouseModes, IsometricZoomWindowIsASquareOnTheMouseSide) {
  TFigureState s;
  ASSERT_TRUE(FigurePress(s, maZoomWind, mbLeft, 150, 100, kFrame));
  // The width sets the side: 50 pixels across put the corner at 100 + 50, or at 100 - 50 when the
  // mouse is above the start. At 250 across the clamp to 220 wins and the window is no longer
  // square.
  FigureMove(s, 200, 120, kFrame, true);
  EXPECT_EQ(s.RectEnd, (TPoint{200, 150}));
  FigureMove(s, 200, 90, kFrame, true);
  EXPECT_EQ(s.RectEnd, (TPoint{200, 50}));
  FigureMove(s, 400, 120, kFrame, true);  // the square would leave the area
  EXPECT_EQ(s.RectEnd, (TPoint{400, 220}));
}

TEST(MouseModes, OrderLikeAxis) {
  double a = 75, b = 25;
  OrderLikeAxis(a, b, 0, 100);
  EXPECT_EQ(a, 25);
  EXPECT_EQ(b, 75);
  OrderLikeAxis(a, b, 100, 0);
  EXPECT_EQ(a, 75);
  OrderLikeAxis(a, b, 5, 5);
  EXPECT_EQ(a, 75);
}

TEST(MouseModes, BoxPickStates) {
  TBoxPick b;
  BoxPress(b, mbLeft, 10, 10);  // not armed
  EXPECT_EQ(b.State, msNormal);
  BoxArm(b);
  BoxPress(b, mbRight, 10, 10);
  EXPECT_EQ(b.State, msNormal);
  BoxArm(b);
  BoxPress(b, mbMiddle, 100, 50);
  EXPECT_EQ(b.State, msRectDraw);
  TXorCommands c = BoxMove(b, 200, 80);
  ASSERT_EQ(c.Count, 1);
  c = BoxMove(b, 220, 90);
  ASSERT_EQ(c.Count, 2);
  EXPECT_EQ(c.Figures[0], (TXorFigure{false, {100, 50}, {200, 80}}));
  // The erase repeats the last figure drawn, ending at (220, 90), and not the release point, which
  // goes into End.
  c = BoxRelease(b, mbLeft, 600, 700);
  ASSERT_EQ(c.Count, 1);
  EXPECT_EQ(c.Figures[0], (TXorFigure{false, {100, 50}, {220, 90}}));
  EXPECT_EQ(b.State, msFinished);
  EXPECT_EQ(b.Start, (TPoint{100, 50}));
  EXPECT_EQ(b.End, (TPoint{600, 700}));  // unclamped
  BoxArm(b);
  BoxPress(b, mbLeft, 100, 50);
  BoxMove(b, 150, 60);
  c = BoxRelease(b, mbRight, 150, 60);
  EXPECT_EQ(c.Count, 1);
  EXPECT_EQ(b.State, msNormal);
  BoxArm(b);
  BoxPress(b, mbLeft, 100, 50);
  BoxMove(b, 150, 60);
  c = BoxCancel(b);
  EXPECT_EQ(c.Count, 1);
  EXPECT_EQ(b.State, msNormal);
}

TEST(MouseModes, Picks) {
  // A vertical hair is measured in x alone and a horizontal one in y alone. Hidden hairs do not
  // compete, even the third, which lies exactly under the first mouse position.
  const TCrossHairSpot hairs[4] = {{chVert, 100, 0}, {chHoriz, 0, 200}, {chOff, 102, 150}, {chOff, 0, 0}};
  EXPECT_EQ(PickCrossHair(hairs, 102, 150), 1);  // 4 against 2500
  EXPECT_EQ(PickCrossHair(hairs, 300, 199), 2);
  const TCrossHairSpot same[2] = {{chBoth, 10, 10}, {chBox, 10, 10}};
  EXPECT_EQ(PickCrossHair(same, 12, 12), 1);
  // With nothing to pick the answer is still 1, not zero, so the result cannot be read as a sign
  // that something was found.
  const TCrossHairSpot off[2] = {{chOff, 0, 0}, {chOff, 5, 5}};
  EXPECT_EQ(PickCrossHair(off, 5, 5), 1);

  const TLabelSpot labels[4] = {{false, 5, 5}, {true, 20, 20}, {true, 0, 40}, {true, 20, 20}};
  EXPECT_EQ(PickLabel(labels, 5, 5), 2);  // label 1 does not qualify; 2 ties with 4
  EXPECT_EQ(PickLabel(labels, 0, 35), 3);
  const TLabelSpot none[2] = {};
  EXPECT_EQ(PickLabel(none, 0, 0), 1);
}

}  // namespace
}  // namespace zelk
