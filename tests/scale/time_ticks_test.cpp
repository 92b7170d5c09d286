/*
 * Runs ComputeTicks on time-labelled ranges and compares the resulting marks with positions and
 * label texts written out by hand. The cases cover the choice of step, the switch to linear or
 * logarithmic ticks, descending and negative ranges, and which marks are recorded. A last test
 * feeds extreme interval counts to number, time and date-time labels and checks only the size of
 * the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "scale/ticks.h"
#include "tests/scale/tick_test_util.h"

namespace zelk {
namespace {

using namespace testing_ticks;

// The four decimals show up only when the labels fall back to plain numbers; time labels here
// print three decimals or none, depending on the step.
TTickParams Time(double low, double high, int minTicks = 3, bool shortTicks = true,
                 bool vertical = false) {
  TTickParams p = RangeParams(low, high, minTicks, shortTicks, vertical);
  p.LabelType = ftTime;
  p.DecPlaces = 4;
  return p;
}

TEST(TimeTicks, StepsFromTheTable) {
  struct Case {
    double low, high;
    int minTicks;
    std::vector<double> majors;
    double shortStep;
    std::vector<std::string> labels;
  };
  // The major step is at most the range divided by the interval count: 0..2 in 3 intervals allows
  // 0.667 and gets 0.5, and 90000..100000 in 4 allows 2500 and gets 1800. Hours run on past 24, so
  // 90000 seconds reads 25:00:00.
  const Case cases[] = {
      {0, 3600, 3, Steps(0, 3600, 1200), 200,
       {" 00:00:00", " 00:20:00", " 00:40:00", " 01:00:00"}},
      {0, 2, 3, Steps(0, 2, 0.5), 0.1,
       {" 00:00:00.000", " 00:00:00.500", " 00:00:01.000", " 00:00:01.500", " 00:00:02.000"}},
      {0, 0.01, 2, Steps(0, 0.01, 0.005), 0.001,
       {" 00:00:00.000", " 00:00:00.005", " 00:00:00.010"}},
      {90000, 100000, 4, Steps(90000, 100800, 1800), 300,
       {" 25:00:00", " 25:30:00", " 26:00:00", " 26:30:00", " 27:00:00", " 27:30:00"}},
      // MinTicks 0 is read as 2 here.
      {0, 3600, 0, Steps(0, 3600, 1800), 300, {" 00:00:00", " 00:30:00", " 01:00:00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " / " << c.minTicks);
    const TTickSequence s = ComputeTicks(Time(c.low, c.high, c.minTicks));
    EXPECT_EQ(s.Summary.Source, tsTimeOfDay);
    std::vector<double> majors = c.majors;
    // Steps may overshoot the range: 90000 to 100800 by 1800 yields seven values, and 100800 is
    // dropped because the range ends at 100000. The small factor keeps a last tick that exceeds
    // the end only by rounding.
    majors.erase(std::remove_if(majors.begin(), majors.end(),
                                [&](double v) { return v > c.high * 1.000000001; }),
                 majors.end());
    EXPECT_TRUE(Near(Positions(s, true), majors));
    // Short ticks are expected at major positions too, so 0..3600 by 200 includes 0, 1200, 2400
    // and 3600.
    std::vector<double> shorts = Steps(c.low, c.high, c.shortStep);
    EXPECT_TRUE(Near(Positions(s, false), shorts, 1e-7));
    std::vector<std::string> labels = c.labels;
    labels.resize(majors.size());
    EXPECT_EQ(Labels(s), labels);
  }
}

TEST(TimeTicks, TooWideOrTooNarrowFallsBackToNumbers) {
  struct Case { double low, high; int minTicks; };
  const Case cases[] = {{0, 300000, 3}, {0, 0.0005, 3}, {0, 1e12, 3}};
  for (const Case& c : cases) {
    const TTickSequence s = ComputeTicks(Time(c.low, c.high, c.minTicks));
    EXPECT_EQ(s.Summary.Source, tsLinear) << c.high;
  }
  const TTickSequence wide = ComputeTicks(Time(0, 300000));
  EXPECT_TRUE(Near(Positions(wide, true), Steps(0, 300000, 100000)));
  // Numeric labels with DecPlaces 4; zero on a range above 100000 reads 0.0.
  EXPECT_EQ(Labels(wide)[0], "0.0");
  EXPECT_EQ(Labels(wide)[1], "100000.0000");
  // The logarithmic setting wins over the time label type.
  TTickParams log = Time(1, 1e6);
  log.Logarithmic = true;
  EXPECT_EQ(ComputeTicks(log).Summary.Source, tsLogarithmic);
}

TEST(TimeTicks, BothEndsOfDescendingAndNegativeRanges) {
  struct Case { double low, high; std::vector<double> majors; };
  // Majors are multiples of the step inside the range, so 1199..4800 starts at 1200, not at its
  // low end.
  const Case cases[] = {
      {3600, 0, {3600, 2400, 1200, 0}},
      {-3600, 0, {-3600, -2400, -1200, 0}},
      {0, -3600, {0, -1200, -2400, -3600}},
      {1199, 4800, {1200, 2400, 3600, 4800}},
  };
  for (const Case& c : cases) {
    const TTickSequence s = ComputeTicks(Time(c.low, c.high));
    EXPECT_TRUE(Near(Positions(s, true), c.majors)) << c.low << ".." << c.high;
  }
  // The minus sign takes the place of the leading space, and zero reached from below carries no
  // sign.
  const std::vector<std::string> labels = Labels(ComputeTicks(Time(-3600, 0)));
  EXPECT_EQ(labels.front(), "-01:00:00");
  EXPECT_EQ(labels.back(), " 00:00:00");
}

TEST(TimeTicks, Recording) {
  // Horizontal scales record just the short ticks when these are on. Vertical ones record both
  // passes, 19 + 4 = 23, so each major position counts twice.
  struct Case { bool vertical, shortTicks; size_t recorded; };
  // 0..3600: 19 short positions, 4 majors.
  const Case cases[] = {{false, true, 19}, {false, false, 4}, {true, true, 23}, {true, false, 4}};
  for (const Case& c : cases) {
    const TTickSequence s = ComputeTicks(Time(0, 3600, 3, c.shortTicks, c.vertical));
    EXPECT_EQ(Recorded(s).size(), c.recorded);
    if (!c.shortTicks) {
      EXPECT_TRUE(Positions(s, false).empty());
    }
  }
}

}  // namespace
}  // namespace zelk

namespace zelk {
namespace {

// The setters keep MinTicks within 0..10; the generators themselves must
// still stay bounded for any count a caller passes.
TEST(TickSequences, AbsurdCountsStayBounded) {
  const int32_t counts[] = {std::numeric_limits<int32_t>::max(), 1000000000, -7};
  const TFigType types[] = {ftNum, ftTime, ftDateTime};
  for (int32_t count : counts)
    for (TFigType type : types)
      for (bool log : {false, true}) {
        TTickParams p;
        // The low end stays above zero because the same range is also used with a logarithmic
        // scale.
        p.RangeLow = type == ftDateTime ? 45000 : 1;
        p.RangeHigh = type == ftDateTime ? 45000.5 : 1e7;
        p.MinTicks = count;
        p.LabelType = type;
        p.Logarithmic = log;
        const TTickSequence s = ComputeTicks(p);
        EXPECT_LE(s.Marks.size(), 200000u) << count << " " << type << " " << log;
      }
}

}  // namespace
}  // namespace zelk
