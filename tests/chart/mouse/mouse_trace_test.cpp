/*
 * Tests the store for points drawn with the mouse. Points are appended to the stroke in progress,
 * and EndStroke flags the last one so that the next point is not joined to it. The storage stays
 * in place from the first append on, also across Clear, and a full store refuses points.
 */
#include <gtest/gtest.h>

#include "chart/mouse/mouse_trace.h"

namespace zelk {
namespace {

TEST(MouseTrace, StrokesAreNotJoinedAndFlagsFollowTheSettings) {
  TMouseTrace t;
  EXPECT_TRUE(t.Append(1, 2, clWhite, true));
  EXPECT_FALSE(t.LastJoinsPrevious());  // a single point draws nothing
  EXPECT_TRUE(t.Append(3, 4, clRed, false));
  EXPECT_TRUE(t.LastJoinsPrevious());
  t.EndStroke();
  t.Append(5, 6, clBlue, true);
  EXPECT_FALSE(t.LastJoinsPrevious());  // the next stroke starts fresh
  ASSERT_EQ(t.Count(), 3);
  EXPECT_EQ(t.Point(0).Flags, kTraceInvert);
  // This point was added without inverting, so the stroke end is its one flag.
  EXPECT_EQ(t.Point(1).Flags, kTraceStrokeEnd);
  EXPECT_EQ(t.Point(1).Color, clRed);
  EXPECT_EQ(t.Point(2).X, 5);
  EXPECT_EQ(t.Point(2).Y, 6);
}

TEST(MouseTrace, TheFiveThousandFirstPointIsDroppedUntilCleared) {
  TMouseTrace t;
  const TMouseTracePoint* storage = nullptr;
  for (int i = 0; i < TMouseTrace::kCapacity; ++i) {
    ASSERT_TRUE(t.Append(i, i, clWhite, true));
    if (i == 0) storage = &t.Point(0);
  }
  EXPECT_EQ(&t.Point(0), storage);  // never reallocated
  EXPECT_FALSE(t.Append(1, 1, clWhite, true));
  EXPECT_EQ(t.Count(), 5000);
  EXPECT_EQ(t.Point(4999).X, 4999);
  t.Clear();
  EXPECT_TRUE(t.Append(7, 7, clWhite, false));
  EXPECT_EQ(&t.Point(0), storage);
  t.EndStroke();
  t.Clear();
  t.EndStroke();  // on an empty trace: nothing
  EXPECT_TRUE(t.Empty());
}

}  // namespace
}  // namespace zelk
