/*
 * Drives the zoom history with BeginAction taking the state before a user action and Record the
 * state after it. Undo is handed the current state and returns the one to go back to, or nothing
 * at the oldest. Redo needs no argument.
 */
#include <gtest/gtest.h>

#include "chart/model/zoom_history.h"

namespace zelk {
namespace {

// One number identifies a state: State(5) puts 5, 105, 0, 100 in every entry.
TZoomState State(double x) {
  TZoomState s{};
  for (auto& l : s) l = {x, x + 100, 0, 100};
  return s;
}

TEST(ZoomHistory, UndoRedoAndANewActionDropsRedo) {
  TZoomHistory h;
  EXPECT_FALSE(h.CanUndo(State(0)));
  h.BeginAction(State(0));
  h.Record(State(1));
  // Repeats the state just recorded, so two undos, not three, reach State(0).
  h.BeginAction(State(1));
  h.Record(State(2));
  EXPECT_TRUE(h.CanUndo(State(2)));
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.Undo(State(2)), State(1));
  EXPECT_EQ(h.Undo(State(1)), State(0));
  EXPECT_FALSE(h.Undo(State(0)));
  EXPECT_FALSE(h.CanUndo(State(0)));
  EXPECT_EQ(h.Redo(), State(1));
  EXPECT_TRUE(h.CanRedo());
  // State(2) could still be redone here; the new action discards it.
  h.BeginAction(State(1));
  h.Record(State(5));
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.Undo(State(5)), State(1));
}

TEST(ZoomHistory, DuplicatesAreSkipped) {
  TZoomHistory h;
  h.BeginAction(State(0));
  h.Record(State(0));  // a bare click
  EXPECT_EQ(h.Count(), 1);
  EXPECT_FALSE(h.CanUndo(State(0)));
}

TEST(ZoomHistory, FifteenUndosAfterTwentyActions) {
  TZoomHistory h;
  for (int i = 0; i < 20; ++i) {
    h.BeginAction(State(i));
    h.Record(State(i + 1));
  }
  // States 0 to 20 make 21; the newest 16 stay, so 15 undos end at State(5).
  EXPECT_EQ(h.Count(), 16);
  TZoomState now = State(20);
  int undos = 0;
  while (auto s = h.Undo(now)) {
    now = *s;
    ++undos;
  }
  EXPECT_EQ(undos, 15);
  EXPECT_EQ(now, State(5));
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(h.Redo());
  EXPECT_FALSE(h.Redo());
}

TEST(ZoomHistory, ARangeSetByCodeIsUndoneFirst) {
  TZoomHistory h;
  h.BeginAction(State(0));
  h.Record(State(1));
  // Code moved the ranges to 7: undo goes back to the last user state.
  EXPECT_TRUE(h.CanUndo(State(7)));
  EXPECT_EQ(h.Undo(State(7)), State(1));
  // A user action after a code change keeps the code's state reachable.
  h.BeginAction(State(8));
  h.Record(State(9));
  EXPECT_EQ(h.Undo(State(9)), State(8));
  EXPECT_EQ(h.Undo(State(8)), State(1));
}

}  // namespace
}  // namespace zelk
