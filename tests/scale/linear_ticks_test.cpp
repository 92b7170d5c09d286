/*
 * Checks ticks on linear scales and the list that stores their positions. ComputeTicks makes two
 * passes, first all short ticks and then the long ones, so one position can appear in both. The
 * tests separate the passes with Positions, and use Recorded for the positions meant for a
 * TTickList. A tick count of zero asks for steps of one whole unit instead of a step chosen from
 * the range. The last tests hold the loops to an end on empty, infinite, huge and badly rounded
 * ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "scale/tick_list.h"
#include "scale/ticks.h"
#include "tests/scale/tick_test_util.h"

namespace zelk {
namespace {

using namespace testing_ticks;

// The defaults give a horizontal scale with short ticks and at least three ticks wanted.
TTickParams Linear(double low, double high, int minTicks = 3, bool shortTicks = true,
                   bool vertical = false) {
  TTickParams p = RangeParams(low, high, minTicks, shortTicks, vertical);
  return p;
}

// Steps are round numbers no larger than range / minTicks: 100 over 3 is about 33 and gives 20,
// with short ticks every 5. The short positions include those of the long ticks.
TEST(LinearTicks, MajorAndShortPositions) {
  struct Case {
    double low, high;
    int minTicks;
    std::vector<double> majors;
    double shortFrom, shortTo, shortStep;
  };
  const Case cases[] = {
      {0, 100, 3, Steps(0, 100, 20), 0, 100, 5},
      {0, 1, 3, Steps(0, 1, 0.2), 0, 1, 0.05},
      {0, 10, 10, Steps(0, 10, 1), 0, 10, 0.2},
      // 100 lies within a thousandth of a distance of the end.
      {0, 99.99, 3, Steps(0, 100, 20), 0, 95, 5},
      {0, 7, 0, Steps(0, 7, 1), 0, 7, 0.2},
      {0, 50, 0, Steps(0, 50, 1), 0, 50, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " / " << c.minTicks);
    const TTickSequence s = ComputeTicks(Linear(c.low, c.high, c.minTicks));
    EXPECT_EQ(s.Summary.Source, tsLinear);
    // For 0..99.99 the two passes end differently. The long tick at 100 overshoots by 0.01, within
    // a thousandth of its step of 20, which is 0.02; the short pass ends at 95.
    const std::vector<double> shorts = Steps(c.shortFrom, c.shortTo, c.shortStep);
    EXPECT_TRUE(Near(Positions(s, true), c.majors));
    EXPECT_TRUE(Near(Positions(s, false), shorts));
    // The whole short pass comes before the first major tick.
    ASSERT_FALSE(s.Marks.empty());
    EXPECT_FALSE(s.Marks.front().Long);
    EXPECT_TRUE(s.Marks.back().Long);
  }
}

// A reversed range is walked from its high start down to its low end, so the positions come out in
// falling order.
TEST(LinearTicks, DescendingRange) {
  const TTickSequence s = ComputeTicks(Linear(100, 0));
  EXPECT_TRUE(Near(Positions(s, true), {100, 80, 60, 40, 20, 0}));
  // Short ticks run downwards on the 5-grid to the end; the one at the start
  // may fall a rounding error outside the range and be skipped.
  const std::vector<double> shorts = Positions(s, false);
  ASSERT_GE(shorts.size(), 20u);
  EXPECT_NEAR(shorts.back(), 0, 1e-9);
  // Counted from the back, the twentieth value is 95 whether or not the tick at 100 was kept.
  EXPECT_NEAR(shorts[shorts.size() - 20], 95, 1e-9);
  for (size_t i = 1; i < shorts.size(); ++i) EXPECT_NEAR(shorts[i - 1] - shorts[i], 5, 1e-9);
}

// With whole-unit steps the first tick is the next integer from the start. For 0.2..0.7 that is 1,
// past the end, and it is kept so that the scale is not left without a tick.
TEST(LinearTicks, SingleMajorTickOutsideTheRangeIsStillDrawn) {
  const TTickSequence s = ComputeTicks(Linear(0.2, 0.7, 0, false));
  EXPECT_TRUE(Near(Positions(s, true), {1.0}));
}

// Seven units with short ticks every 0.2 give 7 / 0.2 + 1 = 36 short positions, both ends
// included.
TEST(LinearTicks, DescendingIntegerTicksEnd) {
  const TTickSequence s = ComputeTicks(Linear(7, 0, 0));
  EXPECT_TRUE(Near(Positions(s, true), {7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(Positions(s, false).size(), 36u);
}

// The counter starts at 1 and advances with each long tick. It selects the entry of the user text,
// and counters past the last entry repeat that entry.
TEST(LinearTicks, LabelsAndCounters) {
  TTickParams p = Linear(0, 100);
  p.LabelType = ftUserText;
  p.UserTickText = "a|b|c";
  const TTickSequence s = ComputeTicks(p);
  std::vector<int> counters;
  for (const TTickMark& m : s.Marks)
    if (m.Long) counters.push_back(m.LabelCounter);
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Labels(s), (std::vector<std::string>{"a", "b", "c", "c", "c", "c"}));

  // Turning labels off removes the text only; the ticks stay long.
  p.LabelType = ftNoFigs;
  const TTickSequence none = ComputeTicks(p);
  EXPECT_TRUE(Labels(none).empty());
  EXPECT_EQ(Positions(none, true).size(), 6u);  // still long ticks
}

// On a horizontal scale with short ticks the long pass is not recorded, since the short pass
// already stored those positions. A vertical scale records both passes, 21 + 6 = 27, so its majors
// appear twice.
TEST(LinearTicks, RecordingDiffersBetweenOrientations) {
  struct Case {
    bool vertical, shortTicks;
    size_t recorded;
  };
  // 0..100: 21 short positions (the six majors among them), 6 majors.
  const Case cases[] = {{false, true, 21}, {false, false, 6}, {true, true, 27}, {true, false, 6}};
  for (const Case& c : cases) {
    const TTickSequence s = ComputeTicks(Linear(0, 100, 3, c.shortTicks, c.vertical));
    EXPECT_EQ(Recorded(s).size(), c.recorded) << c.vertical << c.shortTicks;
  }
  // The arguments after the pass are vertical and then shortTicks, as in the cases above.
  EXPECT_FALSE(RecordsTick(trMajorPass, false, true));
  EXPECT_TRUE(RecordsTick(trMajorPass, true, true));
  EXPECT_TRUE(RecordsTick(trMajorPass, false, false));
  EXPECT_TRUE(RecordsTick(trShortPass, false, true));
  EXPECT_TRUE(RecordsTick(trCalendar, false, false));
}

// Positions are numbered from 1. Appending beyond 250 is ignored, so the earliest ticks are the
// ones kept.
TEST(TickList, KeepsTheFirst250Positions) {
  const TTickSequence s = ComputeTicks(Linear(0, 299, 0, false));
  ASSERT_EQ(Recorded(s).size(), 300u);
  TTickList list;
  for (double pos : Recorded(s)) list.Append(pos);
  EXPECT_EQ(list.NumTicks(), 250);
  EXPECT_EQ(list.TickPosition(1), 0.0);
  EXPECT_EQ(list.TickPosition(250), 249.0);
  // Had it been kept, this position would be 250. An index outside the list gives 0.0, which is
  // also the true position of tick 1 here, so only NumTicks tells the two apart.
  EXPECT_EQ(list.TickPosition(251), 0.0);
  EXPECT_EQ(list.TickPosition(0), 0.0);
  EXPECT_EQ(list.TickPosition(-5), 0.0);
  list.Clear();
  EXPECT_EQ(list.NumTicks(), 0);
  EXPECT_EQ(list.TickPosition(1), 0.0);
}

// An empty range, a NaN limit or an infinite limit must give no marks at all, in either position.
TEST(LinearTicks, DegenerateRangesGiveNoTicksAndNoHang) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double low, high; };
  const Case cases[] = {{5, 5}, {nan, 1}, {1, nan}, {-inf, inf}, {0, inf}};
  for (const Case& c : cases) {
    const TTickSequence s = ComputeTicks(Linear(c.low, c.high));
    EXPECT_TRUE(s.Marks.empty()) << c.low << " " << c.high;
  }
}

// Whole-unit steps would need 1e12 long ticks here. The summary reports the cut, and the limit
// covers short and long marks together.
TEST(LinearTicks, IntegerTicksOverAHugeRangeAreCapped) {
  TTickParams p = Linear(0, 1e12, 0);
  p.LabelType = ftNoFigs;
  const TTickSequence s = ComputeTicks(p);
  EXPECT_TRUE(s.Summary.Truncated);
  EXPECT_LE(s.Marks.size(), 200000u);
}

// Doubles near 1e20 are 16384 apart, so the whole range spans four of them. Adding a step smaller
// than 8192 rounds back to the same value, and a loop that waits for the position to grow would
// not end.
TEST(LinearTicks, FarFromZeroStillEnds) {
  const TTickSequence s = ComputeTicks(Linear(1e20, 1e20 + 65536));
  EXPECT_FALSE(s.Summary.Truncated);
  EXPECT_GE(Positions(s, true).size(), 3u);
  // The width of this range, 2e308, overflows a double to infinity although both limits are
  // finite.
  const TTickSequence extreme = ComputeTicks(Linear(-1e308, 1e308));
  EXPECT_FALSE(extreme.Summary.Truncated);
  EXPECT_LE(extreme.Marks.size(), 200u);
}

}  // namespace
}  // namespace zelk
