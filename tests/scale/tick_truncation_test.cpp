// The "truncated" flag means the same for every tick generator: a work limit
// stopped the sequence before the end of the range, and only then.
#include <gtest/gtest.h>

#include <cmath>

#include "scale/ticks.h"
#include "tests/scale/tick_test_util.h"

namespace zelk {
namespace {

using testing_ticks::RangeParams;

TEST(TickTruncation, SetByEveryGeneratorExactlyWhenALimitCutTheRange) {
  struct Case {
    const char* name;
    TFigType labels;
    bool logarithmic;
    double low, high;
    int minTicks;
    TTickSource source;
    bool truncated;
  };
  const Case cases[] = {
      {"linear", ftNum, false, 0, 100, 3, tsLinear, false},
      {"linear, integer ticks over 1e12", ftNoFigs, false, 0, 1e12, 0, tsLinear, true},
      {"logarithmic", ftNum, true, 1, 1000, 3, tsLogarithmic, false},
      {"logarithmic over the whole doubles", ftNum, true, 1e-300, 1e300, 10, tsLogarithmic, false},
      {"time of day", ftTime, false, 0, 3600, 3, tsTimeOfDay, false},
      // Counts beyond what a scale stores tick as ten intervals, so these no
      // longer reach the limit.
      {"time of day, a million intervals asked", ftTime, false, 0, 100000, 1000000, tsTimeOfDay,
       false},
      {"date-time", ftDateTime, false, 40000, 40100, 3, tsDateTime, false},
      {"date-time, minutes over 500 years asked", ftDateTime, false, 0, 200000, 10000000,
       tsDateTime, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTickParams p = RangeParams(c.low, c.high, c.minTicks, true, false);
    p.LabelType = c.labels;
    p.Logarithmic = c.logarithmic;
    const TTickSequence s = ComputeTicks(p);
    EXPECT_EQ(s.Summary.Source, c.source);
    EXPECT_EQ(s.Summary.Truncated, c.truncated);
    EXPECT_FALSE(s.Marks.empty());
    // Short and major passes each stop at the limit.
    EXPECT_LE(s.Marks.size(), 200000u);
    EXPECT_EQ(s.Summary.Count, static_cast<int32_t>(s.Marks.size()));
  }
}

}  // namespace
}  // namespace zelk
