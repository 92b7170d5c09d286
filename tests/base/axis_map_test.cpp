#include "base/axis_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace zelk {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An axis as a stand-alone 400-pixel scale with margins of 20 places it.
TAxisSpec Horizontal400(double low, double high, bool log = false) {
  TAxisSpec s;
  s.Low = low;
  s.High = high;
  s.First = 20;
  s.Last = 379;
  s.Logarithmic = log;
  s.Middle = 200;
  s.BelowLogFloor = high >= low ? 0 : 400;
  return s;
}

TAxisSpec Vertical400(double low, double high, bool log = false) {
  TAxisSpec s = Horizontal400(low, high, log);
  s.Vertical = true;
  return s;
}

TAxisMap Make(const TAxisSpec& desc) {
  TAxisMap m;
  EXPECT_EQ(TAxisMap::Build(desc, m), amOk);
  return m;
}

TEST(AxisMap, PinnedMappings) {
  struct Case {
    const char* what;
    TAxisSpec desc;
    double value;
    int32_t pixel;
  };
  TAxisSpec narrow = Horizontal400(0, 100);
  narrow.First = 50;
  narrow.Last = 50;  // no extent: everything in the middle
  TAxisSpec odd = narrow;
  odd.Middle = 15.5;
  TAxisSpec chartLog;  // a chart 280 wide with margins 50 and 20
  chartLog.Low = 1;
  chartLog.High = 1000;
  chartLog.First = 50;
  chartLog.Last = 260;
  chartLog.Logarithmic = true;
  const Case cases[] = {
      {"low end", Horizontal400(0, 100), 0, 20},
      {"high end", Horizontal400(0, 100), 100, 379},
      {"inside", Horizontal400(0, 100), 20, 92},
      {"log third point", Horizontal400(1, 1000, true), 10, 140},
      {"log low", Horizontal400(1, 1000, true), 1, 20},
      {"log high", Horizontal400(1, 1000, true), 1000, 379},
      {"log zero", Horizontal400(1, 1000, true), 0, 0},
      {"log negative reversed", Horizontal400(1000, 1, true), -5, 400},
      {"chart log third", chartLog, 10, 120},
      {"reversed low", Horizontal400(100, 0), 100, 20},
      {"reversed high", Horizontal400(100, 0), 0, 379},
      {"vertical high on top", Vertical400(0, 100), 100, 20},
      {"vertical low at bottom", Vertical400(0, 100), 0, 379},
      {"vertical middle", Vertical400(0, 100), 50, 200},  // 199.5 to even
      {"far above", Horizontal400(0, 100), 1e300, 2147483647},
      {"far below", Horizontal400(0, 100), -1e300, -2147483647},
      {"plus infinity", Horizontal400(0, 100), kInf, 2147483647},
      {"minus infinity", Horizontal400(0, 100), -kInf, -2147483647},
      {"log infinity", Horizontal400(1, 1000, true), kInf, 2147483647},
      {"NaN", Horizontal400(0, 100), kNaN, 0},
      {"NaN on log reversed", Horizontal400(1000, 1, true), kNaN, 0},
      {"zero width", narrow, 1e9, 200},
      {"zero width infinity", narrow, -kInf, 200},
      {"zero width half to even", odd, 3, 16},
      {"whole double range", Horizontal400(-1e308, 1e308), 0, 200},  // 199.5 to even
      {"whole double range top", Horizontal400(-1e308, 1e308), 1e308, 379},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Make(c.desc).ToPixel(c.value), c.pixel) << c.what;
  }
}

TEST(AxisMap, NarrowRangeFarFromZeroKeepsItsHalfPixel) {
  // 1e15..1e15+1 over 0..400: the middle of the range sits half a pixel
  // off the middle pixel, and extended factors keep that half.
  TAxisSpec s = Horizontal400(1e15, 1e15 + 1);
  s.First = 0;
  s.Last = 401;  // the value half way lands on 200.5
  const TAxisMap m = Make(s);
  EXPECT_EQ(m.ToPixel(1e15), 0);
  EXPECT_EQ(m.ToPixel(1e15 + 1), 401);
  EXPECT_EQ(m.ToPixel(1e15 + 0.5), 200);  // 200.5 to even
  EXPECT_DOUBLE_EQ(m.ToPixelValue(1e15 + 0.5), 200.5);
}

TEST(AxisMap, RefusedRangesLeaveTheMapAlone) {
  TAxisMap m = Make(Horizontal400(0, 100));
  struct Case { const char* what; TAxisSpec desc; TAxisMapStatus status; };
  const Case cases[] = {
      {"log from zero", Horizontal400(0, 100, true), amLogNonPositive},
      {"log negative high", Horizontal400(1, -1, true), amLogNonPositive},
      {"equal ends", Horizontal400(5, 5), amEmptyRange},
      {"NaN end", Horizontal400(kNaN, 5), amEmptyRange},
      {"infinite end", Horizontal400(0, kInf), amEmptyRange},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TAxisMap::Build(c.desc, m), c.status) << c.what;
    EXPECT_EQ(m.ToPixel(100), 379) << c.what;
  }
  // Without extent the range does not matter, even a bad one.
  TAxisSpec flat = Horizontal400(0, -1, true);
  flat.Last = flat.First;
  EXPECT_EQ(TAxisMap::Build(flat, m), amOk);
  EXPECT_EQ(m.K(), 0);
  EXPECT_TRUE(std::isnan(m.ToWorld(10)));
}

TEST(AxisMap, EveryPixelSurvivesTheRoundTrip) {
  const TAxisSpec specs[] = {Horizontal400(0, 1), Horizontal400(1, 1e6, true),
                             Horizontal400(50, -3), Vertical400(-2, 7),
                             Vertical400(1e-3, 10, true), Vertical400(1e6, 1, true)};
  for (const TAxisSpec& s : specs) {
    const TAxisMap m = Make(s);
    for (int32_t p = 20; p <= 379; ++p) {
      EXPECT_EQ(m.ToPixel(m.ToWorld(p)), p) << s.Low << ".." << s.High << " log " << s.Logarithmic;
    }
  }
}

TEST(AxisMap, SpanEqualsThePerValueCall) {
  struct Point { double x; int64_t pad; double y; };
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> wide(-2000, 2000);
  const TAxisMap m = Make(Horizontal400(-1000, 1000.5));
  std::vector<double> values;
  for (int i = 0; i < 1000000; ++i) values.push_back(wide(rng));
  // Half-pixel ties and their neighbours a few units in the last place away.
  for (int32_t p = -50; p <= 450; ++p) {
    double v = m.ToWorld(p + 0.5L);
    for (int u = 0; u < 4; ++u) v = std::nextafter(v, -kInf);
    for (int u = 0; u < 9; ++u, v = std::nextafter(v, kInf)) values.push_back(v);
  }
  for (double v : {kNaN, kInf, -kInf, 1e300, -1e300, 0.0, -0.0, 1e-320}) values.push_back(v);

  std::vector<int32_t> pixels(values.size());
  m.ToPixels({values.data()}, values.size(), {pixels.data()});
  size_t differ = 0;
  for (size_t i = 0; i < values.size(); ++i) differ += pixels[i] != m.ToPixel(values[i]);
  EXPECT_EQ(differ, 0u);

  // Strided: the x field of an array of structs.
  std::vector<Point> points(1000);
  for (size_t i = 0; i < points.size(); ++i) points[i] = {values[values.size() - 1 - i], 0, 0};
  std::vector<int64_t> out(points.size(), -1);  // every other int32 slot stays untouched
  m.ToPixels({&points[0].x, sizeof(Point)}, points.size(),
             {reinterpret_cast<int32_t*>(out.data()), sizeof(int64_t)});
  for (size_t i = 0; i < points.size(); ++i) {
    int32_t got;
    std::memcpy(&got, &out[i], sizeof got);
    EXPECT_EQ(got, m.ToPixel(points[i].x)) << i;
  }

  // Logarithmic and flat axes through the same entry.
  const TAxisMap log = Make(Horizontal400(1, 1000, true));
  const double some[] = {0, 1, 10, 999, -4, kNaN, kInf};
  int32_t logPixels[7];
  log.ToPixels({some}, 7, {logPixels});
  for (int i = 0; i < 7; ++i) EXPECT_EQ(logPixels[i], log.ToPixel(some[i])) << some[i];
}

}  // namespace
}  // namespace zelk
