// Drags as gestures: which gesture a press opens, what each gesture's move
// asks of the chart, how a gesture takes its start from a scale, and how it
// ends. What choosing the gesture once means for a drag through a real
// chart is in tests/chart/mouse_chart_test.cpp.
#include "chart/mouse/gestures.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace zelk {
namespace {

TChartDragStart StartAt(int32_t x, int32_t y) {
  TChartDragStart s{.At = {x, y}};
  s.Saved[0] = {{0, 100, 0, 100}, false, false};
  return s;
}

TEST(Gestures, TheOpeningMoveChoosesTheGestureByTheAction) {
  struct Case {
    TMouseActMode action;
    size_t gesture;  // index in TGesture
  };
  const size_t idle = 0, pan = 2, zoom = 3, crossHair = 4, label = 5, trace = 6;
  for (const Case& c :
       {Case{maPan, pan}, Case{maPanHoriz, pan}, Case{maPanVert, pan}, Case{maPanGrid, pan},
        Case{maZoomDrag, zoom}, Case{maDragCrossH, crossHair}, Case{maDragLabel, label},
        Case{maDrawMTrace, trace}, Case{maNone, idle}, Case{maZoom, idle}, Case{maZoomWind, idle},
        Case{maZoomWindPos, idle}, Case{maSelectRect, idle}, Case{maRubberBand, idle},
        Case{maRotate, idle}, Case{maZoomPanColors, idle}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    const TGesture g = OpenGesture(c.action);
    EXPECT_EQ(g.index(), c.gesture);
    // Nothing is recorded by opening: the move records the start (or a
    // scale gives one), so no gesture opens active.
    EXPECT_EQ(DragStartOf(g), nullptr);
    if (const auto* p = std::get_if<TPanGesture>(&g)) {
      EXPECT_EQ(p->Mode, c.action);
    }
  }
}

TEST(Gestures, AStartFromAScaleMakesAnIdleGestureAScaleDragAndKeepsAHeldOne) {
  TGesture idle = TIdleGesture{};
  AdoptDragStart(idle, StartAt(20, 100));
  ASSERT_TRUE(std::holds_alternative<TScaleDragGesture>(idle));
  EXPECT_EQ(DragStartOf(idle)->At, (TPoint{20, 100}));

  for (TMouseActMode a : {maPan, maZoomDrag, maDragCrossH, maDragLabel, maDrawMTrace}) {
    SCOPED_TRACE(static_cast<int>(a));
    TGesture g = OpenGesture(a);
    AdoptDragStart(g, StartAt(20, 100));
    EXPECT_EQ(g.index(), OpenGesture(a).index());  // still the action's gesture
    ASSERT_NE(DragStartOf(g), nullptr);
    AdoptDragStart(g, StartAt(300, 150));
    EXPECT_EQ(DragStartOf(g)->At, (TPoint{20, 100}));  // recorded once per drag
  }
}

// One move of each gesture, inside and outside the chart area.
TEST(Gestures, AMoveOfEachGestureAsksForItsStep) {
  const TPoint at{200, 120};
  const TChartDragStart start = StartAt(150, 100);
  struct Case {
    const char* name;
    TGesture gesture;
    size_t inArea, outside;  // index in TGestureStep
  };
  const size_t none = 0, record = 1, ranges = 2, pickHair = 3, moveHair = 4, pickLabel = 5,
               moveLabel = 6, traceStep = 7;
  const std::vector<Case> cases = {
      {"idle", TIdleGesture{}, none, none},
      {"scale drag", TScaleDragGesture{start}, none, none},
      {"pan, opening", TPanGesture{std::nullopt, maPanVert}, record, record},
      {"pan", TPanGesture{start, maPanVert}, ranges, none},
      {"zoom drag, opening", TZoomDragGesture{}, record, record},
      {"zoom drag", TZoomDragGesture{start}, ranges, none},
      {"crosshair, none picked", TCrossHairGesture{}, pickHair, none},
      {"crosshair from a scale", TCrossHairGesture{start, 0}, pickHair, none},
      {"crosshair 3", TCrossHairGesture{start, 3}, moveHair, none},
      {"label, opening", TLabelGesture{}, pickLabel, pickLabel},
      {"label 7", TLabelGesture{start, 7}, moveLabel, moveLabel},
      {"trace", TTraceGesture{}, traceStep, traceStep},
      {"trace over a scale", TTraceGesture{start}, traceStep, traceStep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StepGesture(c.gesture, at, true).index(), c.inArea);
    EXPECT_EQ(StepGesture(c.gesture, at, false).index(), c.outside);
  }

  const TGestureStep pan = StepGesture(TPanGesture{start, maPanVert}, at, true);
  const auto& r = std::get<TDragRangesStep>(pan);
  EXPECT_EQ(r.Mode, maPanVert);
  EXPECT_EQ(r.From.At, start.At);
  EXPECT_EQ(r.From.Saved[0].XHigh, 100);
  EXPECT_EQ(r.To, at);
  EXPECT_EQ(std::get<TDragRangesStep>(StepGesture(TZoomDragGesture{start}, at, true)).Mode,
            maZoomDrag);
  const auto hair =
      std::get<TMoveCrossHairStep>(StepGesture(TCrossHairGesture{start, 3}, at, true));
  EXPECT_EQ(hair.CrossHair, 3);
  EXPECT_EQ(hair.To, at);
  const auto label = std::get<TMoveLabelStep>(StepGesture(TLabelGesture{start, 7}, at, false));
  EXPECT_EQ(label.Label, 7);
  EXPECT_EQ(label.To, at);
  EXPECT_EQ(std::get<TPickCrossHairStep>(StepGesture(TCrossHairGesture{}, at, true)).At, at);
  EXPECT_EQ(std::get<TTraceStep>(StepGesture(TTraceGesture{}, at, false)).At, at);
}

// A press on a scale under a pan action: the scale records the start on the
// opening move, so the pan steps on that move too, by nothing yet.
TEST(Gestures, APanBegunOnAScaleStepsOnItsOpeningMove) {
  for (TMouseActMode a : {maPan, maPanGrid, maZoomDrag}) {
    SCOPED_TRACE(static_cast<int>(a));
    TGesture g = OpenGesture(a);
    AdoptDragStart(g, StartAt(20, 100));
    const TDragRangesStep step = std::get<TDragRangesStep>(StepGesture(g, {20, 100}, true));
    EXPECT_EQ(step.From.At, step.To);
    EXPECT_EQ(step.Mode, a);
  }
}

TEST(Gestures, TheEndSaysWhetherTheDragChangedRangesAndGoesIdle) {
  struct Case {
    const char* name;
    TGesture gesture;
    bool noted, changed;
  };
  const std::vector<Case> cases = {
      {"pan moved", TPanGesture{StartAt(1, 1), maPan}, true, true},
      {"pan that waited outside", TPanGesture{StartAt(1, 1), maPan}, false, false},
      {"scale drag", TScaleDragGesture{StartAt(1, 1)}, true, true},
      {"crosshair over a scale", TCrossHairGesture{StartAt(1, 1), 2}, true, true},
      {"trace without a start", TTraceGesture{}, true, false},
      {"idle", TIdleGesture{}, true, false},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    if (c.noted) NoteRangesChanged(c.gesture);
    EXPECT_EQ(EndGesture(c.gesture).RangesChanged, c.changed);
    EXPECT_TRUE(std::holds_alternative<TIdleGesture>(c.gesture));
    EXPECT_FALSE(EndGesture(c.gesture).RangesChanged);  // said once
  }
}

}  // namespace
}  // namespace zelk
