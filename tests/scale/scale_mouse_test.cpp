// Pan and zoom of the stand-alone scale with the mouse, driven through the
// headless host, and the drag arithmetic on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/model/headless_host.h"
#include "platform/model/host.h"
#include "scale/scale.h"
#include "scale/scale_drag.h"

namespace zelk {
namespace {

class ScaleMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    SetHost(&host);
    scale = std::make_unique<TScale>();
    scale->HandleNeeded();  // a window of its own: painting is on
    scale->OnZoomPan = [this](TObject* sender) {
      EXPECT_EQ(sender, scale.get());
      ++zoomPans;
    };
  }
  void TearDown() override {
    scale.reset();
    SetHost(nullptr);
  }

  // Press at `from`, one move there (which only records the start), then a
  // move to `to`, and the release.
  void Drag(int fromX, int fromY, int toX, int toY) {
    host.SendPress(*scale, fromX, fromY);
    host.SendMove(*scale, fromX, fromY);
    host.SendMove(*scale, toX, toY);
    host.SendRelease(*scale, toX, toY);
  }

  THeadlessHost host;
  std::unique_ptr<TScale> scale;
  int zoomPans = 0;
};

// The drags of a 400 x 400 scale with margins 20: axis from pixel 20 to 380.
TEST_F(ScaleMouse, DragsGiveTheirRanges) {
  struct Case {
    const char* name;
    TScaleType type;
    TMouseActMode action;
    bool logarithmic;
    double low, high;
    int fromX, fromY, toX, toY;
    double newLow, newHigh;
  };
  const double r10 = std::sqrt(10.0);
  const Case cases[] = {
      {"pan 36 pixels right", sctXB, maPan, false, 0, 100, 100, 200, 136, 200, -10, 90},
      {"pan on a top scale", sctXT, maPan, false, 0, 100, 300, 50, 264, 390, 10, 110},
      {"zoom drag 200 right", sctXB, maZoomDrag, false, 0, 100, 100, 200, 300, 200, 25, 75},
      {"zoom drag 200 left widens", sctXB, maZoomDrag, false, 0, 100, 300, 200, 100, 200, -25, 125},
      {"zoom right of the middle keeps the low end", sctXB, maZoom, false, 0, 100, 290, 200, 200, 200, 0, 150},
      {"zoom left of the middle keeps the high end", sctXB, maZoom, false, 0, 100, 110, 200, 200, 200, -50, 100},
      {"logarithmic pan half the axis left", sctXB, maPan, true, 1, 100, 210, 200, 30, 200, 10, 1000},
      {"logarithmic zoom drag", sctXB, maZoomDrag, true, 1, 100, 100, 200, 300, 200, 10 / r10, 10 * r10},
      {"logarithmic zoom, low end fixed", sctXB, maZoom, true, 1, 100, 290, 200, 200, 200, 1, 10 * std::pow(10.0, 1.25)},
      {"vertical pan 36 down", sctYL, maPan, false, 0, 100, 200, 200, 200, 236, 10, 110},
      {"vertical zoom drag 200 up", sctYR, maZoomDrag, false, 0, 100, 200, 300, 200, 100, 25, 75},
      {"vertical zoom, started low", sctYL, maZoom, false, 0, 100, 200, 290, 200, 200, -50, 100},
      {"vertical zoom, started high", sctYL, maZoom, false, 0, 100, 200, 110, 200, 200, 0, 150},
      {"vertical logarithmic pan half the axis down", sctYL, maPan, true, 1, 100, 200, 100, 200, 280, 10, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scale->SetScaleType(c.type);
    scale->SetLogarithmic(false);
    scale->SetRange(c.low, c.high);
    scale->SetLogarithmic(c.logarithmic);
    scale->SetMouseAction(c.action);
    zoomPans = 0;
    // The first move with the button held only records the start.
    host.SendPress(*scale, c.fromX, c.fromY);
    host.SendMove(*scale, c.fromX, c.fromY);
    EXPECT_EQ(scale->RangeLow(), c.low);
    EXPECT_EQ(scale->RangeHigh(), c.high);
    EXPECT_EQ(zoomPans, 0);
    host.SendMove(*scale, c.toX, c.toY);
    host.SendRelease(*scale, c.toX, c.toY);
    EXPECT_NEAR(scale->RangeLow(), c.newLow, 1e-9 * (std::fabs(c.newLow) + 1));
    EXPECT_NEAR(scale->RangeHigh(), c.newHigh, 1e-9 * (std::fabs(c.newHigh) + 1));
    EXPECT_EQ(zoomPans, 1);
  }
}

// The drag arithmetic on its own, on a 400-pixel control with margins 20.
// Every case runs on a horizontal axis and, mirrored, on a vertical one
// (pixel x along the bottom scale is row 400 - x on the left one): both must
// give the same range to the last bit.
bool DragBothWays(int32_t x, int32_t startX, double savedLow, double savedHigh,
                  TMouseActMode action, bool logarithmic, double low, double high, double& newLow,
                  double& newHigh) {
  const TDragAxis horiz =
      DragAxisOfControl(sctXB, 400, 400, 20, 20, 20, 20, low, high, logarithmic);
  const TDragAxis vert = DragAxisOfControl(sctYL, 400, 400, 20, 20, 20, 20, low, high, logarithmic);
  double vLow = newLow, vHigh = newHigh;
  const bool h = ScaleDragRange(horiz, {startX, savedLow, savedHigh}, x, action, newLow, newHigh);
  const bool v =
      ScaleDragRange(vert, {400 - startX, savedLow, savedHigh}, 400 - x, action, vLow, vHigh);
  EXPECT_EQ(h, v);
  EXPECT_EQ(newLow, vLow);
  EXPECT_EQ(newHigh, vHigh);
  return h;
}

TEST(ScaleDragRange, TheCasesOfA400PixelScaleInBothOrientations) {
  double lo = 0, hi = 0;
  ASSERT_TRUE(DragBothWays(136, 100, 0, 100, maPan, false, 0, 100, lo, hi));
  EXPECT_EQ(lo, -10);
  EXPECT_EQ(hi, 90);
  ASSERT_TRUE(DragBothWays(300, 100, 0, 100, maZoomDrag, false, 0, 100, lo, hi));
  EXPECT_EQ(lo, 25);
  EXPECT_EQ(hi, 75);
  ASSERT_TRUE(DragBothWays(200, 290, 0, 100, maZoom, false, 0, 100, lo, hi));
  EXPECT_EQ(lo, 0);
  EXPECT_DOUBLE_EQ(hi, 150);
  // Logarithmic 1..100 dragged half of the axis (180 pixels) to the left.
  ASSERT_TRUE(DragBothWays(20, 200, 1, 100, maPan, true, 1, 100, lo, hi));
  EXPECT_DOUBLE_EQ(lo, 10);
  EXPECT_DOUBLE_EQ(hi, 1000);
  // The pan uses the current range for the scale of the move, the saved one
  // as the origin.
  ASSERT_TRUE(DragBothWays(136, 100, 0, 100, maPan, false, 0, 200, lo, hi));
  EXPECT_EQ(lo, -20);
  EXPECT_EQ(hi, 80);
}

// Extra cases that walk each branch of the zoom and the start of the middle.
TEST(ScaleDragRange, ZoomHalvesAgreeInBothOrientations) {
  struct Case {
    int32_t x, startX;
    TMouseActMode action;
    bool logarithmic;
  };
  const Case cases[] = {
      {250, 110, maZoom, false}, {250, 110, maZoom, true},  {150, 290, maZoom, false},
      {150, 290, maZoom, true},  {250, 200, maZoom, false}, {20, 380, maZoomDrag, true},
      {379, 21, maPan, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " from " + std::to_string(c.startX));
    double lo = 0, hi = 0;
    EXPECT_TRUE(DragBothWays(c.x, c.startX, 1, 1000, c.action, c.logarithmic, 1, 1000, lo, hi));
    EXPECT_LT(lo, hi);
  }
}

TEST(ScaleDragRange, OtherActionsAndUnusableResultsLeaveTheOutputsAlone) {
  struct Case {
    TMouseActMode action;
    bool logarithmic;
    double savedLow, savedHigh, low, high;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {maNone, false, 0, 100, 0, 100},
      {maRubberBand, false, 0, 100, 0, 100},
      {maPanHoriz, false, 0, 100, 0, 100},
      {maZoomWind, false, 0, 100, 0, 100},
      {maPan, true, -1, 100, -1, 100},         // logarithm of a negative ratio
      {maZoomDrag, true, -1, 100, -1, 100},    // no geometric centre
      {maPan, false, -1.7e308, 1e308, -1e308, 1e308},  // beyond the doubles
      {maPan, false, nan, 100, 0, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.action));
    double lo = 7, hi = 8;
    EXPECT_FALSE(DragBothWays(300, 100, c.savedLow, c.savedHigh, c.action, c.logarithmic, c.low,
                              c.high, lo, hi));
    EXPECT_EQ(lo, 7);
    EXPECT_EQ(hi, 8);
  }
}

TEST_F(ScaleMouse, NoActionChangesNothing) {
  scale->SetMouseAction(maNone);
  Drag(100, 200, 136, 200);
  EXPECT_EQ(scale->RangeLow(), 0);
  EXPECT_EQ(scale->RangeHigh(), 100);
  EXPECT_EQ(zoomPans, 0);
  scale->SetMouseAction(maRubberBand);
  Drag(100, 200, 300, 200);
  EXPECT_EQ(scale->RangeHigh(), 100);
  EXPECT_EQ(zoomPans, 0);
}

TEST_F(ScaleMouse, TheDragStartsAtTheFirstActiveMoveNotAtThePress) {
  scale->SetMouseAction(maPan);
  host.SendPress(*scale, 5, 200);      // in the left margin
  host.SendMove(*scale, 10, 200);      // still outside the axis: ignored
  host.SendMove(*scale, 100, 0);       // on the top edge: ignored (limits exclusive)
  EXPECT_EQ(scale->RangeLow(), 0);
  host.SendMove(*scale, 100, 200);     // the start
  EXPECT_EQ(scale->RangeLow(), 0);
  EXPECT_EQ(zoomPans, 0);
  host.SendMove(*scale, 136, 200);
  EXPECT_EQ(scale->RangeLow(), -10);
  // Leaving the active area pauses the drag; coming back resumes it from the
  // same start.
  host.SendMove(*scale, 390, 200);
  host.SendMove(*scale, 200, 400);
  EXPECT_EQ(scale->RangeLow(), -10);
  EXPECT_EQ(zoomPans, 1);
  host.SendMove(*scale, 118, 200);
  EXPECT_EQ(scale->RangeLow(), -5);
  EXPECT_EQ(scale->RangeHigh(), 95);
  host.SendRelease(*scale, 118, 200);
}

TEST_F(ScaleMouse, MovesWithoutTheLeftButtonNeitherStartNorEndADrag) {
  scale->SetMouseAction(maPan);
  host.SendMove(*scale, 100, 200);  // no button
  host.SendPress(*scale, 136, 200, mbRight);
  host.SendMove(*scale, 136, 200);  // right button only
  host.SendRelease(*scale, 136, 200, mbRight);
  EXPECT_EQ(scale->RangeLow(), 0);
  EXPECT_EQ(zoomPans, 0);

  host.SendPress(*scale, 100, 200);
  host.SendMove(*scale, 100, 200);
  // A move that reports no left button (another window took the release)
  // leaves the drag as it is.
  scale->DeliverMouseMove(TShiftState{}, 300, 200);
  host.SendMove(*scale, 136, 200);
  EXPECT_EQ(scale->RangeLow(), -10);
  host.SendRelease(*scale, 136, 200);
}

TEST_F(ScaleMouse, ReleaseEndsTheDragAndTheNextOneStartsAfresh) {
  scale->SetMouseAction(maPan);
  Drag(100, 200, 136, 200);
  EXPECT_EQ(scale->RangeLow(), -10);
  // A new drag starts from where the mouse is now and from the new range.
  host.SendPress(*scale, 300, 200);
  host.SendMove(*scale, 300, 200);
  EXPECT_EQ(scale->RangeLow(), -10);
  host.SendMove(*scale, 336, 200);
  EXPECT_EQ(scale->RangeLow(), -20);
  EXPECT_EQ(scale->RangeHigh(), 80);
  host.SendRelease(*scale, 336, 200);
  EXPECT_EQ(zoomPans, 2);
}

TEST_F(ScaleMouse, FrameworkEventsStillFire) {
  std::vector<std::string> log;
  scale->OnMouseMove = [&](TObject*, TShiftState, int x, int) {
    log.push_back("move " + std::to_string(x));
  };
  scale->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
  scale->OnZoomPan = [&](TObject*) { log.push_back("zoompan"); };
  scale->SetMouseAction(maPan);
  host.SendPress(*scale, 100, 200);
  host.SendMove(*scale, 100, 200);
  host.SendMove(*scale, 5, 200);
  host.SendMove(*scale, 136, 200);
  host.SendRelease(*scale, 136, 200);
  EXPECT_EQ(log, (std::vector<std::string>{"move 100", "move 5", "move 136", "zoompan", "up"}));
}

TEST_F(ScaleMouse, TheWindowShowsThePannedScale) {
  scale->SetMouseAction(maPan);
  const TBitmap& before = host.Pixels(*scale);
  EXPECT_EQ(before.PixelColor(20, 373), clBlack);  // the tick of 0
  EXPECT_NE(before.PixelColor(56, 373), clBlack);
  Drag(100, 200, 136, 200);  // -10 .. 90: 0 now at 20 + 35.9
  const TBitmap& after = host.Pixels(*scale);
  EXPECT_EQ(after.PixelColor(56, 373), clBlack);
  EXPECT_EQ(after.PixelColor(56, 372), ColorToRGB(clBtnFace));
  EXPECT_FALSE(scale->PaintSuspended());
}

TEST_F(ScaleMouse, APaintSuspendedScaleStaysSuspended) {
  scale->SetMouseAction(maPan);
  scale->SetPaintSuspended(true);
  int renders = 0;
  scale->OnBeforeScaleRendered = [&](TObject*, TCanvas*) { ++renders; };
  Drag(100, 200, 136, 200);
  EXPECT_EQ(scale->RangeLow(), -10);
  EXPECT_TRUE(scale->PaintSuspended());
  EXPECT_EQ(renders, 0);
  scale->SetPaintSuspended(false);
  EXPECT_EQ(renders, 1);
}

TEST_F(ScaleMouse, DoubleClickTogglesPanAndZoom) {
  struct Case { TMouseActMode before, after; };
  const Case cases[] = {{maPan, maZoom}, {maZoom, maPan}, {maZoomDrag, maZoomDrag}, {maNone, maNone}};
  int clicks = 0;
  scale->OnDblClick = [&](TObject*) { ++clicks; };
  for (const Case& c : cases) {
    scale->SetMouseAction(c.before);
    clicks = 0;
    host.SendDoubleClick(*scale, 200, 200);
    EXPECT_EQ(scale->MouseAction(), c.after);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scale->RangeLow(), 0);  // a double click is no drag
  }
  scale->SetMouseAction(maPan);
  host.SendDoubleClick(*scale, 200, 200);
  host.SendDoubleClick(*scale, 200, 200);
  EXPECT_EQ(scale->MouseAction(), maPan);
}

}  // namespace
}  // namespace zelk
