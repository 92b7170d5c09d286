// Rounding and saturating conversions every pixel position goes through.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/numeric.h"

namespace zelk {
namespace {

// A tie goes to the even neighbour: 1.5 and 2.5 both give 2. Results beyond int32_t stop at its
// limits instead of wrapping, infinities included. 2147483647.4 still rounds to the maximum, while
// 2147483648.0 is the first whole number that has to be cut.
TEST(Numeric, RoundIsNearestTiesToEvenAndSaturates) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // NaN has no nearest integer; Round must give 0 for it.
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  struct Case {
    Extended in;
    int32_t out;
  };
  const Case cases[] = {
      {0.5L, 0},          {1.5L, 2},          {2.5L, 2},          {-0.5L, 0},
      {-1.5L, -2},        {-2.5L, -2},        {0.49999L, 0},      {-7.6L, -8},
      {1e-300L, 0},       {123456.5L, 123456}, {2147483646.5L, 2147483646},
      {2147483647.4L, kMax}, {2147483648.0L, kMax}, {1e30L, kMax}, {inf, kMax},
      {-2147483648.4L, kMin}, {-2147483649.0L, kMin}, {-1e30L, kMin}, {-inf, kMin},
      {nan, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Round(c.in), c.out) << static_cast<double>(c.in);
}

}  // namespace
}  // namespace zelk
