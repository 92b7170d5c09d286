// Tick sequences over ranges and settings no scale stores but the tick
// parameters accept: far-away ranges whose step is below the resolution,
// infinite ends, wild MinTicks and DecPlaces, and the reversed range whose
// first tick lands a hair outside.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "scale/tick_labels.h"
#include "scale/tick_list.h"
#include "scale/ticks.h"
#include "tests/scale/tick_test_util.h"

namespace zelk {
namespace {

using namespace testing_ticks;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

// Every pass moves on in the running direction; a pass that stood still
// repeated one position a hundred thousand times. Extended positions that
// advance may still share a double in short runs (at most 2^11 extended
// values round to one double).
::testing::AssertionResult PassesAdvance(const TTickSequence& s, double low, double high) {
  const double d = high > low ? 1 : -1;
  size_t run = 0;
  for (size_t i = 1; i < s.Marks.size(); ++i) {
    const TTickMark& a = s.Marks[i - 1];
    const TTickMark& b = s.Marks[i];
    if (a.Long != b.Long) {
      run = 0;
      continue;
    }
    if (!(d * b.Pos >= d * a.Pos))
      return ::testing::AssertionFailure() << "mark " << i << " at " << b.Pos << " before " << a.Pos;
    run = b.Pos == a.Pos ? run + 1 : 0;
    if (run > 2048) return ::testing::AssertionFailure() << "a pass stands still at " << b.Pos;
  }
  return ::testing::AssertionSuccess();
}

TEST(TickBadRanges, PassesStopWhenPositionsNoLongerAdvance) {
  struct Case {
    double low, high;
    int32_t minTicks, decPlaces;
  };
  const Case cases[] = {
      {-1e308, 1e-15, 0, -2},   // a tick per integer at 1e308
      {-1e308, 1e-15, 0, 12},   // ... labelled with twelve decimals
      {1e300, 1e300 * (1 + 1e-15), 0, 3},
      {1e20, 1e20 + 1e6, kIntMax, 0},
      {9007199254740992.0, 9007199254741992.0, 0, 0},  // beyond 2^53: positions merge in pairs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high << " MinTicks " << c.minTicks);
    for (const bool vertical : {false, true}) {
      TTickParams p = RangeParams(c.low, c.high, c.minTicks, true, vertical);
      p.DecPlaces = c.decPlaces;
      const TTickSequence s = ComputeTicks(p);
      EXPECT_TRUE(PassesAdvance(s, c.low, c.high));
      EXPECT_LT(s.Marks.size(), 4000u);
      for (const TTickMark& m : s.Marks) EXPECT_LE(m.Label.size(), 14u) << m.Label;
    }
  }
  // Where positions still advance the sequence runs on as before.
  const TTickSequence ints = ComputeTicks(RangeParams(0, 1000, 0, true, false));
  EXPECT_EQ(Positions(ints, true).size(), 1001u);
  EXPECT_FALSE(ints.Summary.Truncated);
}

// A count passed straight to the parameters ticks as the count a scale would
// store: two billion intervals over the whole double range gave a hundred
// thousand formatted ticks (half a second) per sequence.
TEST(TickBadRanges, WildMinTicksTickAsTheStoredCount) {
  struct Case {
    int32_t given, stored;
  };
  const Case cases[] = {{kIntMax, 10}, {11, 10}, {1, 2}, {-5, 2}, {std::numeric_limits<int32_t>::min(), 2}};
  struct Range {
    double low, high;
    bool logarithmic;
    TFigType labels;
  };
  const Range ranges[] = {{-1e308, 1e308, false, ftNum}, {0, 100, false, ftNum}, {1, 1e6, true, ftNum},
                          {45000, 45000.5, false, ftDateTime}, {0, 7200, false, ftTime}};
  for (const Case& c : cases) {
    for (const Range& r : ranges) {
      SCOPED_TRACE(::testing::Message() << "MinTicks " << c.given << " over " << r.low << ".." << r.high);
      TTickParams wild = RangeParams(r.low, r.high, c.given, true, false);
      wild.Logarithmic = r.logarithmic;
      wild.LabelType = r.labels;
      TTickParams stored = wild;
      stored.MinTicks = c.stored;
      const TTickSequence a = ComputeTicks(wild);
      const TTickSequence b = ComputeTicks(stored);
      ASSERT_EQ(a.Marks.size(), b.Marks.size());
      EXPECT_LE(a.Marks.size(), 400u);
      for (size_t i = 0; i < a.Marks.size(); ++i) {
        EXPECT_EQ(a.Marks[i].Pos, b.Marks[i].Pos) << i;
        EXPECT_EQ(a.Marks[i].Label, b.Marks[i].Label) << i;
      }
    }
  }
}

TEST(TickBadRanges, CutLabelsOfHugeOrLongNumbersMatchTheFullText) {
  struct Case {
    long double value;
    int32_t decimals;
  };
  const Case cases[] = {
      {1e308L, 12}, {-1e308L, 0}, {123456789012345678.0L, 2}, {-5e15L, 400},
      {0.1L, 400}, {1e-300L, 400}, {999999999999999.9L, 0}, {-0.000123456789L, 12},
      {99999999999999.99999L, 3}, {1.5L, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<double>(c.value) << " / " << c.decimals);
    // DecPlaces other than 0: the integer-only rule stays out of the way.
    TTickParams p = RangeParams(0, static_cast<double>(c.value), 3, false, true);
    p.DecPlaces = 12;
    const std::string full = NumberText(c.value, c.decimals);
    EXPECT_EQ(LinearMajorLabel(p, c.value, c.decimals, 1), full.substr(0, 14));
  }
}

TEST(TickBadRanges, AutomaticDecimalsOfNonFiniteEndsAreScientific) {
  const double ends[][2] = {{-kInf, -kInf}, {kInf, kInf}, {-kInf, 10}, {0.5, kInf},
                            {kNaN, kNaN}, {kNaN, 0.01}, {-kInf, kInf}};
  for (const auto& e : ends) {
    SCOPED_TRACE(::testing::Message() << e[0] << ".." << e[1]);
    EXPECT_EQ(EffectiveDecimalsLog(-2, e[0], e[1]), -1);
    EXPECT_EQ(EffectiveDecimalsLinear(-2, e[0], e[1]), -1);
  }
  // Finite ends keep their rule: lo = 0.01 gives 3.
  EXPECT_EQ(EffectiveDecimalsLog(-2, 0.01, 1), 3);
}

TEST(TickBadRanges, AReversedRangeKeepsItsFirstShortTick) {
  // Horizontal, short ticks: the short pass records every position.
  const TTickSequence s = ComputeTicks(RangeParams(100, 0, 3, true, false));
  const std::vector<double> recorded = Recorded(s);
  ASSERT_EQ(recorded.size(), 21u);
  EXPECT_NEAR(recorded.front(), 100, 1e-9);
  EXPECT_NEAR(recorded.back(), 0, 1e-9);
  // The ascending range gives the same positions the other way round.
  const std::vector<double> up = Recorded(ComputeTicks(RangeParams(0, 100, 3, true, false)));
  ASSERT_EQ(up.size(), 21u);
  for (size_t i = 0; i < up.size(); ++i) EXPECT_NEAR(recorded[i], up[up.size() - 1 - i], 1e-9);
}

}  // namespace
}  // namespace zelk
