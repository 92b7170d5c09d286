#include "base/axis_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/axis_map_kernels.h"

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

// v and its neighbours up to ulps units in the last place either side.
void AddNeighbours(double v, int ulps, std::vector<double>& values) {
  for (int u = 0; u < ulps; ++u) v = std::nextafter(v, -kInf);
  for (int u = 0; u <= 2 * ulps; ++u, v = std::nextafter(v, kInf)) values.push_back(v);
}

// The double nearest the world value of a pixel (the map inverted in
// extended precision) and its neighbours up to four units in the last
// place either side: at a half pixel, the values a double kernel can get
// wrong.
void AddTieNeighbours(const TAxisMap& m, Extended pixel, std::vector<double>& values) {
  AddNeighbours(m.ToWorld(pixel), 4, values);
}

// n values over the axis's range and as far again either side; on a
// logarithmic axis spread evenly in the logarithm, and one in ten of any
// bit pattern at all (negative, tiny, huge, subnormal, now and then NaN).
std::vector<double> SampleValues(const TAxisSpec& axis, size_t n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<double> values;
  if (!axis.Logarithmic) {
    std::uniform_real_distribution<double> around(axis.Low - (axis.High - axis.Low),
                                                  axis.High + (axis.High - axis.Low));
    for (size_t i = 0; i < n; ++i) values.push_back(around(rng));
    return values;
  }
  const double lo = std::log(std::min(axis.Low, axis.High)),
               hi = std::log(std::max(axis.Low, axis.High));
  std::uniform_real_distribution<double> around(lo - (hi - lo), hi + (hi - lo));
  for (size_t i = 0; i < n; ++i) {
    values.push_back(i % 10 == 9 ? std::bit_cast<double>(rng()) : std::exp(around(rng)));
  }
  return values;
}

// What a logarithmic axis must treat specially: the floor and its
// neighbours, zero, negatives, subnormals, the ends of the doubles.
std::vector<double> LogFloorAndSpecials() {
  std::vector<double> values = {0.0,      -0.0,    -1.0, -kInf,    kInf,   kNaN,  DBL_MAX,
                                -DBL_MAX, DBL_MIN, 1.0,  4.9e-324, 1e-320, 1e-300};
  AddNeighbours(kLogFloor, 4, values);
  return values;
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
  const TAxisSpec ranges[] = {Horizontal400(0, 1), Horizontal400(1, 1e6, true),
                            Horizontal400(50, -3), Vertical400(-2, 7),
                            Vertical400(1e-3, 10, true), Vertical400(1e6, 1, true)};
  for (const TAxisSpec& s : ranges) {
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

// Each double kernel this machine can run, held to the exact computation:
// a pixel it keeps equals the exact one, and it leaves only the doubtful
// few (and the unmappable) to the exact computation.
TEST(AxisMap, EveryKernelKeepsOnlyExactPixels) {
  using Kernel =
      std::function<bool(const double*, ptrdiff_t, size_t, axis_kernels::TAxisFactors, int32_t*)>;
  std::vector<std::pair<const char*, Kernel>> kernels = {
      {"portable", axis_kernels::MapValuesPortable}};
  if (axis_kernels::HasAvx512()) kernels.push_back({"avx512", axis_kernels::MapValuesAvx512});

  struct Case {
    const char* name;
    TAxisSpec axis;
    // Where the offset C is small, the doubtful band around a tie is narrow
    // and few values are left; a large C widens it (and the layers of a
    // chart with such ranges pay with speed, never with a wrong pixel).
    bool fewLeft;
  };
  TAxisSpec hugeK = Horizontal400(1, 1 + 1e-12, true);  // K about 3.6e14
  hugeK.BelowLogFloor = -2147483647;
  const Case cases[] = {{"wide", Horizontal400(-1000, 1000.5), true},
                        {"reversed", Vertical400(-3, 1003), true},
                        {"far offset", Horizontal400(1e6, 1e6 + 1), false},
                        {"tiny span", Horizontal400(1, 1 + 1e-9), false},
                        {"log decades", Horizontal400(1, 1e6, true), true},
                        {"log reversed", Horizontal400(1e6, 1e-3, true), true},
                        {"log vertical", Vertical400(1e-3, 1e6, true), true},
                        {"log far offset", Horizontal400(1e6, 1e6 + 1, true), false},
                        // Most values far off a range this narrow are limited.
                        {"log huge factor", hugeK, false}};
  for (const Case& c : cases) {
    const TAxisMap m = Make(c.axis);
    std::vector<double> values = SampleValues(c.axis, 100000, 11);
    // Half-pixel ties a few units in the last place either side, near the
    // area and near both ends of the 32-bit pixel range.
    for (Extended p :
         {-0.5L, 0.5L, 199.5L, 2147483646.5L, 2147483647.5L, -2147483647.5L, -2147483648.5L})
      AddTieNeighbours(m, p, values);
    for (double v : {kNaN, kInf, -kInf, 1e300, -1e300, 0.0, -0.0, 1e-320, m.ToWorld(-2147483648.0L)})
      values.push_back(v);
    for (double v : LogFloorAndSpecials()) values.push_back(v);
    // Every count of the last partial step, and a spread layout.
    std::vector<double> spread(values.size() * 3, 0.0);
    for (size_t i = 0; i < values.size(); ++i) spread[3 * i] = values[i];

    // Offsets that move pixels onto a larger canvas, also past the limits.
    for (const double offset : {0.0, -37.0, 2147483000.0, -4294967296.0}) {
      const auto expected = [&](double v) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{m.ToPixel(v)} + static_cast<int64_t>(offset),
                                                        INT32_MIN, INT32_MAX));
      };
      for (const auto& [name, kernel] : kernels) {
        for (const bool strided : {false, true}) {
          for (size_t n : {values.size(), size_t{1}, size_t{7}, size_t{9}}) {
            std::vector<int32_t> pixels(n + 1, 12345);
            const double* from = strided ? spread.data() : values.data();
            const bool any =
                kernel(from, strided ? 3 * sizeof(double) : sizeof(double), n,
                       axis_kernels::FactorsOf(m, static_cast<int64_t>(offset)), pixels.data());
            size_t left = 0, wrong = 0;
            for (size_t i = 0; i < n; ++i) {
              if (pixels[i] == axis_kernels::kExactPixel) {
                ++left;
              } else {
                wrong += pixels[i] != expected(values[i]);
              }
            }
            const std::string what = std::string(c.name) + " " + name + " offset " + std::to_string(offset) +
                                     " strided " + std::to_string(strided) + " n " + std::to_string(n);
            EXPECT_EQ(wrong, 0u) << what;
            EXPECT_EQ(any, left > 0) << what;
            EXPECT_EQ(pixels[n], 12345) << "wrote past the end: " << what;
            // The ties, the unmappable, the limited and a few more.
            if (n == values.size() && c.fewLeft && offset == 0) {
              EXPECT_LT(left, 200u) << what;
            }
          }
        }
      }
    }
  }
}

// Points as fields of records of every width the wide kernel reads, x
// before or after y, with and without records after the last: each pixel
// equals the exact one or is left to the exact computation. Records sit in
// vectors of their exact size, so a read past the end shows under the
// address sanitizer.
TEST(AxisMap, RecordKernelsKeepOnlyExactPixels) {
  // Every pairing of a linear and a logarithmic axis.
  const TAxisSpec linearX = Horizontal400(-1000, 1000.5), linearY = Vertical400(-3, 1003);
  const TAxisSpec logX = Horizontal400(1e-3, 1e6, true), logY = Vertical400(1e6, 1, true);
  for (const auto& [specX, specY] : {std::pair{linearX, linearY}, std::pair{linearX, logY},
                                     std::pair{logX, linearY}, std::pair{logX, logY}}) {
    const TAxisMap mx = Make(specX), my = Make(specY);
    std::vector<double> xs = SampleValues(specX, 5000, 3), ys = SampleValues(specY, 5000, 4);
    for (Extended p : {0.5L, 99.5L, 2147483647.5L}) {
      xs.push_back(mx.ToWorld(p));
      ys.push_back(my.ToWorld(p));
    }
    for (const auto& [x, y] :
         {std::pair{kNaN, kInf}, std::pair{0.0, -1.0}, std::pair{kLogFloor, DBL_MAX}}) {
      xs.push_back(x);
      ys.push_back(y);
    }
    const axis_kernels::TAxisFactors fx = axis_kernels::FactorsOf(mx, 7),
                                     fy = axis_kernels::FactorsOf(my, -9);
    const std::string axes = std::string(specX.Logarithmic ? "log" : "linear") + " x, " +
                             (specY.Logarithmic ? "log" : "linear") + " y, ";
    struct Layout {
      size_t doubles;  // per record
      size_t x, y;     // field positions
    };
    for (const Layout l : {Layout{2, 0, 1}, Layout{2, 1, 0}, Layout{3, 0, 1}, Layout{3, 2, 0},
                           Layout{4, 1, 3}, Layout{4, 3, 0}, Layout{5, 0, 4}}) {
      for (size_t n : {xs.size(), size_t{1}, size_t{8}, size_t{9}, size_t{16}, size_t{17}}) {
        for (const bool followed : {false, true}) {
          const size_t records = followed ? n + 1 : n;
          std::vector<double> data(records * l.doubles, -1);
          for (size_t i = 0; i < n; ++i) {
            data[i * l.doubles + l.x] = xs[i];
            data[i * l.doubles + l.y] = ys[i];
          }
          std::vector<int32_t> px(n), py(n);
          const bool any =
              axis_kernels::MapRecords(data.data() + l.x, data.data() + l.y,
                                       static_cast<ptrdiff_t>(l.doubles * sizeof(double)), n,
                                       followed, fx, fy, px.data(), py.data());
          size_t left = 0, wrong = 0;
          for (size_t i = 0; i < n; ++i) {
            for (const auto& [got, map, v, off] :
                 {std::tuple{px[i], &mx, xs[i], 7}, std::tuple{py[i], &my, ys[i], -9}}) {
              if (got == axis_kernels::kExactPixel) {
                ++left;
              } else {
                wrong += got !=
                         std::clamp<int64_t>(int64_t{map->ToPixel(v)} + off, INT32_MIN, INT32_MAX);
              }
            }
          }
          const std::string what = axes + std::to_string(l.doubles) + " doubles, x " +
                                   std::to_string(l.x) + " y " + std::to_string(l.y) + " n " +
                                   std::to_string(n) + " followed " + std::to_string(followed);
          EXPECT_EQ(wrong, 0u) << what;
          EXPECT_EQ(any, left > 0) << what;
          if (n == xs.size()) {
            EXPECT_LT(left, 40u) << what;
          }
        }
      }
    }
  }
}

// The logarithm of the log kernels, both forms, against the extended one:
// within kLogRelativeError everywhere, where the error analysis says. The
// values probe where it is tightest: either end of the reduced range
// (m near sqrt(1/2) and sqrt(2), where the series converges slowest), just
// either side of 1 (where ln m is small and relative error shows first),
// powers of two, the ends of the normal doubles, and random ones.
TEST(AxisMap, KernelLogarithmKeepsItsErrorBound) {
  constexpr double kSqrt2 = std::numbers::sqrt2, kSqrtHalf = std::numbers::sqrt2 / 2;
  std::vector<double> values = {DBL_MIN, DBL_MAX, kLogFloor,      1.0, 2.0, 0.5,
                                10.0,    0.1,     std::numbers::e};
  for (int e = -1022; e <= 1023; e += 7) {
    for (double m : {1.0, kSqrt2, kSqrtHalf}) AddNeighbours(std::ldexp(m, e), 3, values);
  }
  AddNeighbours(1.0, 2000, values);
  std::mt19937_64 rng(17);
  std::uniform_real_distribution<double> nearOne(-0.02, 0.02), reduced(kSqrtHalf, kSqrt2);
  std::uniform_int_distribution<int> exponent(-1022, 1023);
  for (int i = 0; i < 200000; ++i) {
    values.push_back(1 + nearOne(rng));
    values.push_back(std::ldexp(reduced(rng), exponent(rng)));
    values.push_back(std::fabs(std::bit_cast<double>(rng())));
  }
  std::erase_if(values, [](double v) { return !std::isnormal(v); });

  std::vector<std::pair<const char*, void (*)(const double*, size_t, double*)>> forms = {
      {"portable", axis_kernels::NaturalLogsPortable}};
  if (axis_kernels::HasAvx512()) forms.push_back({"avx512", axis_kernels::NaturalLogsAvx512});
  for (const auto& [name, form] : forms) {
    std::vector<double> logs(values.size() + 1, -1);
    form(values.data(), values.size(), logs.data());
    EXPECT_EQ(logs.back(), -1) << "wrote past the end: " << name;
    size_t over = 0;
    Extended worst = 0;
    double worstAt = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      const Extended exact = std::log(static_cast<Extended>(values[i]));
      const Extended relative = exact == 0 ? std::fabs(static_cast<Extended>(logs[i]))
                                           : std::fabs((logs[i] - exact) / exact);
      over += relative >= axis_kernels::kLogRelativeError;
      if (relative > worst) {
        worst = relative;
        worstAt = values[i];
      }
    }
    EXPECT_EQ(over, 0u) << name << ": worst " << static_cast<double>(worst * 9007199254740992.0L)
                        << " units of 2^-53 at " << worstAt;
  }
}

// Logarithmic axes through the public entries, alone and next to a linear
// axis, as arrays and as records, with offsets: each pixel equals the
// per-value call. Ties are built by inverting the map in extended
// precision; the axes run either way, with factors up to 10^24 and floor
// pixels at the ends of the pixel range.
TEST(AxisMap, LogSpanEqualsThePerValueCall) {
  struct Record {
    double x, y, pad;
  };
  TAxisSpec hugeK = Horizontal400(1, 1 + 1e-12, true);
  hugeK.BelowLogFloor = std::numeric_limits<int32_t>::min();  // limited to -2147483647
  TAxisSpec vast = Vertical400(1, 1 + 1e-9, true);
  vast.Last = int64_t{1} << 50;  // K about 10^24
  vast.BelowLogFloor = std::numeric_limits<int32_t>::max();
  const TAxisSpec axes[] = {Horizontal400(1, 1e6, true),
                            Horizontal400(1e300, 1e-300, true),
                            Vertical400(1e-3, 7, true),
                            Vertical400(50, 49, true),
                            hugeK,
                            vast};
  const TAxisMap linear = Make(Horizontal400(-1000, 1000.5));
  for (const TAxisSpec& axis : axes) {
    const TAxisMap m = Make(axis);
    std::vector<double> values = SampleValues(axis, 100000, 23);
    for (int32_t p = -50; p <= 450; ++p) AddTieNeighbours(m, p + 0.5L, values);
    for (Extended p : {2147483646.5L, -2147483647.5L, 2147483647.5L})
      AddTieNeighbours(m, p, values);
    for (double v : LogFloorAndSpecials()) values.push_back(v);
    const size_t n = values.size();
    const std::string what = std::to_string(axis.Low) + ".." + std::to_string(axis.High) +
                             " over " + std::to_string(axis.Last - axis.First) +
                             (axis.Vertical ? " vertical" : "");
    std::vector<double> partner = SampleValues(Horizontal400(-1000, 1000.5), n, 29);
    std::vector<int32_t> exactLog(n), exactLinear(n);
    for (size_t i = 0; i < n; ++i) {
      exactLog[i] = m.ToPixel(values[i]);
      exactLinear[i] = linear.ToPixel(partner[i]);
    }
    const auto expect = [&](const std::vector<int32_t>& exact, const int32_t* got, int64_t offset,
                            const std::string& how) {
      size_t differ = 0;
      for (size_t i = 0; i < n; ++i)
        differ += got[i] != std::clamp<int64_t>(exact[i] + offset, INT32_MIN, INT32_MAX);
      EXPECT_EQ(differ, 0u) << what << ", " << how;
    };

    std::vector<int32_t> pixels(n);
    m.ToPixels({values.data()}, n, {pixels.data()});
    expect(exactLog, pixels.data(), 0, "values");

    // One linear and one logarithmic axis, either way round; arrays and
    // records, with an offset.
    std::vector<Record> records(n);
    for (size_t i = 0; i < n; ++i) records[i] = {partner[i], values[i], 0};
    std::vector<int32_t> other(n);
    const TPixelOffset offset{-20, 2147483000};
    MapPoints(linear, m, {partner.data()}, {values.data()}, n, {other.data()}, {pixels.data()},
              offset);
    expect(exactLinear, other.data(), offset.X, "linear x, arrays");
    expect(exactLog, pixels.data(), offset.Y, "log y, arrays");
    MapPoints(m, linear, {values.data()}, {partner.data()}, n, {pixels.data()}, {other.data()},
              offset);
    expect(exactLog, pixels.data(), offset.X, "log x, arrays");
    expect(exactLinear, other.data(), offset.Y, "linear y, arrays");
    MapPoints(linear, m, {&records[0].x, sizeof(Record)}, {&records[0].y, sizeof(Record)}, n,
              {other.data()}, {pixels.data()}, offset);
    expect(exactLinear, other.data(), offset.X, "linear x, records");
    expect(exactLog, pixels.data(), offset.Y, "log y, records");
    MapPoints(m, m, {&records[0].y, sizeof(Record)}, {&records[0].y, sizeof(Record)}, n,
              {pixels.data()}, {other.data()});
    expect(exactLog, pixels.data(), 0, "log x of records");
    expect(exactLog, other.data(), 0, "log y of records");
  }
}

// The offset form equals the per-point pixel plus the offset, limited.
TEST(AxisMap, MapPointsAddsTheOffset) {
  const TAxisMap x = Make(Horizontal400(-1000, 1000.5)), y = Make(Vertical400(1, 1000, true));
  const double xs[] = {-1000, 0, 1000.5, kNaN, 3e9, -kInf};
  const double ys[] = {1, 10, 1000, 0, kNaN, 5};
  int32_t px[6], py[6];
  for (const TPixelOffset off : {TPixelOffset{0, 0}, TPixelOffset{-20, 35}, TPixelOffset{-4294967296, 2147483647}}) {
    MapPoints(x, y, {xs}, {ys}, 6, {px}, {py}, off);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(px[i], std::clamp<int64_t>(int64_t{x.ToPixel(xs[i])} + off.X, INT32_MIN, INT32_MAX)) << i;
      EXPECT_EQ(py[i], std::clamp<int64_t>(int64_t{y.ToPixel(ys[i])} + off.Y, INT32_MIN, INT32_MAX)) << i;
    }
  }
}

}  // namespace
}  // namespace zelk
