/*
 * Checks ticks on logarithmic scales. Unlike the linear case, ComputeTicks walks the decades once
 * in ascending order, so short and long ticks come interleaved. Multiples 1, 2 and 5 of a decade
 * can be long and labelled, the others are short, and both the intermediates and the short ticks
 * appear only when the decades alone are too few for the wanted count. Ranges shorter than a
 * decade, or not wholly positive, are ticked linearly instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scale/ticks.h"
#include "tests/scale/tick_test_util.h"

namespace zelk {
namespace {

using namespace testing_ticks;

// Only the Logarithmic flag differs from a linear scale; ComputeTicks may still choose linear
// ticks, which the summary's Source tells.
TTickParams Log(double low, double high, int minTicks, bool shortTicks = true,
                bool vertical = false) {
  TTickParams p = RangeParams(low, high, minTicks, shortTicks, vertical);
  p.Logarithmic = true;
  return p;
}

// Each full decade has six short multiples, 3, 4, 6, 7, 8 and 9, so three decades give 18. From
// 0.5 the part decade adds 0.6 to 0.9. Where only the powers of ten are shown there are no short
// ticks, even though they are switched on.
TEST(LogTicks, DecadesWithAndWithoutIntermediates) {
  struct Case {
    double low, high;
    int minTicks;
    std::vector<double> labelled;
    size_t shorts;
  };
  const Case cases[] = {
      // Three decades: 3 is not above 3.5, no intermediates.
      {1, 1000, 3, {1, 10, 100, 1000}, 0},
      {1, 1000, 4, {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}, 18},
      // 3.6 decades: 0.1 and 0.2 rejected below the range, 2000 is the end.
      {0.5, 2000, 5, {0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000}, 4 + 18 + 0},
      {0.5, 2000, 3, {1, 10, 100, 1000}, 0},
      // Descending ranges are walked in ascending decades as well.
      {1000, 1, 3, {1, 10, 100, 1000}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high << " / " << c.minTicks);
    const TTickSequence s = ComputeTicks(Log(c.low, c.high, c.minTicks));
    EXPECT_EQ(s.Summary.Source, tsLogarithmic);
    EXPECT_TRUE(Near(Positions(s, true), c.labelled));
    EXPECT_EQ(Positions(s, false).size(), c.shorts);
  }
}

// Each position occurs once, and 10 counts as multiple 1 of the next decade rather than 10 of the
// first.
TEST(LogTicks, ShortMultiplesInDecadeOrder) {
  const TTickSequence s = ComputeTicks(Log(1, 100, 4));
  std::vector<double> all;
  for (const TTickMark& m : s.Marks) all.push_back(m.Pos);
  EXPECT_TRUE(Near(all, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
  for (const TTickMark& m : s.Marks) {
    EXPECT_EQ(m.Long, m.Multiple == 1 || m.Multiple == 2 || m.Multiple == 5);
    EXPECT_TRUE(m.Recorded);
    EXPECT_TRUE(m.DrawLine);
  }
}

// Switching short ticks off acts differently by orientation, so code that handles the marks must
// look at DrawLine and Recorded and not take every mark as visible.
TEST(LogTicks, ShortMultiplesWithoutShortTicks) {
  // Horizontal: visited (for OnScaleTickDrawn) but neither drawn nor recorded.
  const TTickSequence h = ComputeTicks(Log(1, 1000, 4, false, false));
  EXPECT_EQ(Positions(h, false).size(), 18u);
  for (const TTickMark& m : h.Marks) {
    EXPECT_EQ(m.DrawLine, m.Long);
    EXPECT_EQ(m.Recorded, m.Long);
  }
  // Vertical: not visited at all.
  const TTickSequence v = ComputeTicks(Log(1, 1000, 4, false, true));
  EXPECT_TRUE(Positions(v, false).empty());
  EXPECT_EQ(Positions(v, true).size(), 10u);
}

// The step is 4 / 3 rounded down to 1, as on a linear scale.
TEST(LogTicks, LessThanADecadeIsTickedLinearly) {
  const TTickSequence s = ComputeTicks(Log(1, 5, 3));
  EXPECT_EQ(s.Summary.Source, tsLinear);
  EXPECT_TRUE(Near(Positions(s, true), {1, 2, 3, 4, 5}));
  // Labelled by the logarithmic decimals: lo >= 1 gives integers.
  EXPECT_EQ(Labels(s), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST(LogTicks, LabelsDecadeExponentsAndTrailingZeros) {
  TTickParams p = Log(1, 1000, 4);
  // With this setting a decade is labelled by its exponent, 0 for 1 up to 3 for 1000. Multiples 2
  // and 5 keep their entry in the list, with empty text.
  p.DecPlaces = -3;
  EXPECT_EQ(Labels(ComputeTicks(p)),
            (std::vector<std::string>{"0", "", "", "1", "", "", "2", "", "", "3"}));
  // A fresh set of parameters drops the setting above; each label then shows only the decimals its
  // value needs.
  p = Log(0.01, 100, 3);
  const std::vector<std::string> labels = Labels(ComputeTicks(p));
  EXPECT_EQ(labels, (std::vector<std::string>{"0.01", "0.1", "1", "10", "100"}));
  p.DecPlaces = 3;  // explicit decimals keep their zeros
  EXPECT_EQ(Labels(ComputeTicks(p)).front(), "0.010");
}

// Short ticks between the labelled ones do not advance the counter, so it runs 1 to 10 without
// gaps. Counters from 4 on all take the last entry, d.
TEST(LogTicks, LabelCounterRunsOverLabelledTicks) {
  TTickParams p = Log(1, 1000, 4);
  p.LabelType = ftUserText;
  p.UserTickText = "a|b|c|d";
  const TTickSequence s = ComputeTicks(p);
  std::vector<int> counters;
  for (const TTickMark& m : s.Marks)
    if (m.HasLabel) counters.push_back(m.LabelCounter);
  EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(Labels(s).front(), "a");
  EXPECT_EQ(Labels(s).back(), "d");
}

// Zero and negative limits have no logarithm and fall back to linear ticks. 1e-300..1e300 is a
// valid range of 600 decades and stays logarithmic, although the quotient of its limits, 1e600,
// overflows a double.
TEST(LogTicks, NonPositiveOrBrokenRangesFallBackWithoutHanging) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { double low, high; };
  const Case cases[] = {{0, 100}, {-10, 100}, {nan, 10}, {1e-300, 1e300}};
  for (const Case& c : cases) {
    const TTickSequence s = ComputeTicks(Log(c.low, c.high, 10));
    EXPECT_FALSE(s.Summary.Truncated) << c.low << " " << c.high;
  }
  EXPECT_EQ(ComputeTicks(Log(0, 100, 3)).Summary.Source, tsLinear);
  EXPECT_EQ(ComputeTicks(Log(1e-300, 1e300, 3)).Summary.Source, tsLogarithmic);
}

}  // namespace
}  // namespace zelk
