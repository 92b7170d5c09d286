#include "scale/tick_spacing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zelk {
namespace {

TEST(TickSpacing, RoundDistancesFirstTicksAndSubdivisions) {
  struct Case {
    int32_t count;
    double low, high;
    double first, distance;
    int subTicks;
  };
  const Case cases[] = {
      {3, 0, 100, 0, 20, 4},          // 33.3 per interval: mantissa 2
      {3, 0, 1, 0, 0.2, 4},
      {10, 0, 10, 0, 1, 5},           // h snaps to 0
      {3, 100, 0, 100, -20, 4},       // descending
      {3, 0, 99.99, 0, 20, 4},
      {3, 0, 2000000, 0, 500000, 5},  // 666666: mantissa 5
      {2, 0, 7, 0, 2, 4},             // 3.5: mantissa 2
      {3, -1, 1, -1, 0.5, 5},         // 0.667: mantissa 5
      {5, 17, 18, 17, 0.1, 5},        // exactly 2 x 10^n per interval counts as 1
      {4, 0.001, 0.002, 0.001, 0.0002, 4},
      {3, 1e6, 1e6 + 30, 1e6, 10, 5},
      {10, 0, 50, 0, 2, 4},           // exactly 5 x 10^n per interval counts as 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " " << c.low << ".." << c.high);
    const TTickSpacing s = CalcTickSpacing(c.count, c.low, c.high);
    EXPECT_NEAR(static_cast<double>(s.Distance), c.distance, std::fabs(c.distance) * 1e-12);
    EXPECT_EQ(s.SubTicks, c.subTicks);
    EXPECT_NEAR(static_cast<double>(s.FirstTick), c.first, std::fabs(c.distance) * 1e-9);
  }
}

TEST(TickSpacing, DistanceNeverExceedsTheRangePerInterval) {
  for (int count = 2; count <= 10; ++count)
    for (double range : {0.37, 1.0, 2.5, 4.99, 7.3, 19.9, 20.0, 123.0, 5e7, 3e-5}) {
      const TTickSpacing s = CalcTickSpacing(count, 0, range);
      EXPECT_LE(static_cast<double>(s.Distance), range / count * (1 + 1e-9))
          << count << " " << range;
      EXPECT_GT(static_cast<double>(s.Distance), range / count / 2.6) << count << " " << range;
    }
}

TEST(TickSpacing, IntegerTicks) {
  struct Case {
    double low, high, first, distance;
    int subTicks;
  };
  const Case cases[] = {
      {0, 7, 0, 1, 5},      {0, 50, 0, 1, 1},     {0.2, 0.7, 1, 1, 5},
      {-2.5, 3, -2, 1, 5},  {0.9995, 5, 1, 1, 5},  // within a thousandth: 1 is first
      // Descending ranges step down from the first integer at or below low;
      // a fixed +1 step would walk away from the end and never stop.
      {7, 0, 7, -1, 5},     {7.5, -3, 7, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << ".." << c.high);
    const TTickSpacing s = CalcTickSpacing(0, c.low, c.high);
    EXPECT_EQ(static_cast<double>(s.FirstTick), c.first);
    EXPECT_EQ(static_cast<double>(s.Distance), c.distance);
    EXPECT_EQ(s.SubTicks, c.subTicks);
  }
}

TEST(TickSpacing, DegenerateInputGivesZeroDistance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case { double low, high; };
  const Case cases[] = {{5, 5}, {nan, 1}, {0, nan}, {-inf, 0}, {0, inf}};
  for (const Case& c : cases) {
    const TTickSpacing s = CalcTickSpacing(3, c.low, c.high);
    EXPECT_EQ(static_cast<double>(s.Distance), 0.0);
    EXPECT_EQ(s.SubTicks, 1);
  }
  EXPECT_EQ(static_cast<double>(CalcTickSpacing(3, 5, 5).FirstTick), 5.0);
  // Counts no scale stores read as the stored ones: below 2 as 2 (0 aside),
  // above 10 as 10.
  EXPECT_EQ(CalcTickSpacing(-4, 0, 100).Distance, CalcTickSpacing(2, 0, 100).Distance);
  EXPECT_EQ(CalcTickSpacing(1, 0, 100).Distance, CalcTickSpacing(2, 0, 100).Distance);
  EXPECT_EQ(CalcTickSpacing(50, 0, 100).Distance, CalcTickSpacing(10, 0, 100).Distance);
}

TEST(TickSpacing, HugeAndTinyRangesStayFinite) {
  const TTickSpacing big = CalcTickSpacing(3, -1e308, 1e308);
  EXPECT_TRUE(std::isfinite(static_cast<double>(big.Distance)));
  EXPECT_GT(static_cast<double>(big.Distance), 1e307);
  // One interval over the widest range asked for: still a double.
  const double max = std::numeric_limits<double>::max();
  for (const int32_t count : {1, 2, 0x7FFFFFFF})
    EXPECT_TRUE(std::isfinite(static_cast<double>(CalcTickSpacing(count, max, -max).Distance))) << count;
  const TTickSpacing far = CalcTickSpacing(3, 1e20, 1e20 + 65536);
  EXPECT_NEAR(static_cast<double>(far.Distance), 20000, 1e-6);
  EXPECT_LE(std::fabs(static_cast<double>(far.FirstTick - 1e20L)), 20000.0);
}

}  // namespace
}  // namespace zelk
