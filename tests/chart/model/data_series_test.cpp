// The series store: appending, replacing, dropping the oldest points, the
// limit of a live signal, and what is kept up to date as points arrive
// (bounds, block extremes, whether x never decreases), checked against
// plain computations over the points.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <vector>

#include "base/errors.h"
#include "chart/model/data_series.h"

namespace zelk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Bounds computed the plain way.
TSeriesBounds PlainBounds(std::span<const double> x, std::span<const double> y) {
  TSeriesBounds b;
  for (size_t i = 0; i < x.size(); ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) continue;
    b.Any = true;
    b.XMin = std::min(b.XMin, x[i]);
    b.XMax = std::max(b.XMax, x[i]);
    b.YMin = std::min(b.YMin, y[i]);
    b.YMax = std::max(b.YMax, y[i]);
    if (x[i] > 0) b.XMinPositive = std::min(b.XMinPositive, x[i]);
    if (y[i] > 0) b.YMinPositive = std::min(b.YMinPositive, y[i]);
  }
  return b;
}

void ExpectBounds(const TSeriesBounds& got, const TSeriesBounds& want) {
  EXPECT_EQ(got.Any, want.Any);
  if (!want.Any) return;
  EXPECT_EQ(got.XMin, want.XMin);
  EXPECT_EQ(got.XMax, want.XMax);
  EXPECT_EQ(got.YMin, want.YMin);
  EXPECT_EQ(got.YMax, want.YMax);
  EXPECT_EQ(got.XMinPositive, want.XMinPositive);
  EXPECT_EQ(got.YMinPositive, want.YMinPositive);
}

// Random values with the odd NaN, infinity and huge value.
double Value(std::mt19937_64& rng) {
  const int pick = static_cast<int>(rng() % 50);
  if (pick == 0) return kNaN;
  if (pick == 1) return (rng() & 1) ? kInf : -kInf;
  if (pick == 2) return (rng() & 1) ? 1e300 : -1e300;
  return std::uniform_real_distribution<double>(-100, 100)(rng);
}

TEST(DataSeries, AppendsReplacesAndDropsOldest) {
  TDataSeries s("signal");
  const std::vector<double> x = {1, 2, 3}, y = {10, 20, 30};
  s.Append(x, y);
  s.Append(4, 40);
  EXPECT_EQ(s.Count(), 4u);
  EXPECT_EQ(std::vector<double>(s.X().begin(), s.X().end()), (std::vector<double>{1, 2, 3, 4}));
  s.RemoveOldest(3);
  EXPECT_EQ(s.Count(), 1u);
  EXPECT_EQ(s.X()[0], 4);
  EXPECT_EQ(s.Y()[0], 40);
  const uint64_t v = s.Version();
  s.Replace(y, x);
  EXPECT_GT(s.Version(), v);
  EXPECT_EQ(std::vector<double>(s.Y().begin(), s.Y().end()), x);
  EXPECT_EQ(s.Name(), "signal");
  s.RemoveOldest(100);
  EXPECT_TRUE(s.Empty());
  EXPECT_FALSE(s.Bounds().Any);
}

TEST(DataSeries, StridedPointsOfRecords) {
  struct Sample {
    double t;
    int32_t flags;
    double v;
  };
  const std::vector<Sample> samples = {{1, 0, 5}, {2, 0, 6}, {3, 0, 7}};
  TDataSeries s;
  s.Append(TStrided<const double>{&samples[0].t, sizeof(Sample)}, TStrided<const double>{&samples[0].v, sizeof(Sample)},
           samples.size());
  EXPECT_EQ(std::vector<double>(s.Y().begin(), s.Y().end()), (std::vector<double>{5, 6, 7}));
}

TEST(DataSeries, RefusesBadArgumentsBeforeAnythingChanges) {
  TDataSeries s;
  s.Append(1, 1);
  const std::vector<double> two = {1, 2}, three = {1, 2, 3};
  EXPECT_THROW(s.Append(two, three), EZelkIxgraphError);
  EXPECT_THROW(s.Replace(three, two), EZelkIxgraphError);
  double v = 0;
  EXPECT_THROW(s.Append(TStrided<const double>{&v, 4}, TStrided<const double>{&v, 8}, 2), EZelkIxgraphError);
  EXPECT_THROW(s.Append(TStrided<const double>{nullptr, 8}, TStrided<const double>{&v, 8}, 2), EZelkIxgraphError);
  // More points than memory holds: refused with nothing changed.
  EXPECT_THROW(s.Append(TStrided<const double>{&v, 0}, TStrided<const double>{&v, 0}, SIZE_MAX / 4),
               std::bad_alloc);
  EXPECT_THROW(s.Append(TStrided<const double>{&v, 0}, TStrided<const double>{&v, 0}, size_t{1} << 44),
               std::bad_alloc);
  ASSERT_EQ(s.Count(), 1u);
  EXPECT_EQ(s.X()[0], 1);
  EXPECT_TRUE(s.Bounds().Any);
}

// A live signal: after appends past the limit the series holds exactly the
// newest points, and its bounds are theirs, through many moves of the
// storage (appends of every size, limit changes, drops).
TEST(DataSeries, StreamingKeepsTheNewestPointsAndTheirBounds) {
  std::mt19937_64 rng(7);
  TDataSeries s;
  std::deque<double> wx, wy;  // what the series must hold
  size_t limit = 5000;
  s.SetMaxCount(limit);
  for (int step = 0; step < 400; ++step) {
    const int op = static_cast<int>(rng() % 20);
    if (op == 0) {
      const size_t n = rng() % 300;
      s.RemoveOldest(n);
      for (size_t k = 0; k < n && !wx.empty(); ++k) {
        wx.pop_front();
        wy.pop_front();
      }
    } else if (op == 1) {
      limit = (rng() % 3 == 0) ? 0 : 1 + rng() % 9000;
      s.SetMaxCount(limit);
    } else {
      const size_t n = (rng() % 10 == 0) ? 1 + rng() % 12000 : 1 + rng() % 700;
      std::vector<double> x(n), y(n);
      for (size_t k = 0; k < n; ++k) {
        x[k] = Value(rng);
        y[k] = Value(rng);
        wx.push_back(x[k]);
        wy.push_back(y[k]);
      }
      s.Append(x, y);
    }
    while (limit != 0 && wx.size() > limit) {
      wx.pop_front();
      wy.pop_front();
    }
    ASSERT_EQ(s.Count(), wx.size()) << "step " << step;
    const std::vector<double> x(wx.begin(), wx.end()), y(wy.begin(), wy.end());
    for (size_t k = 0; k < x.size(); ++k) {
      ASSERT_TRUE(std::isnan(x[k]) ? std::isnan(s.X()[k]) : s.X()[k] == x[k]) << "step " << step << " point " << k;
      ASSERT_TRUE(std::isnan(y[k]) ? std::isnan(s.Y()[k]) : s.Y()[k] == y[k]) << "step " << step << " point " << k;
    }
    ExpectBounds(s.Bounds(), PlainBounds(x, y));
  }
}

TEST(DataSeries, TracksWhetherXNeverDecreases) {
  struct Case {
    std::vector<double> x;
    size_t dropped;
    bool sorted;
  };
  const Case cases[] = {
      {{1, 2, 2, 3}, 0, true},
      {{1, 2, 1.5, 3}, 0, false},
      {{1, 2, 1.5, 3}, 2, true},  // the fall was at the first point kept
      {{1, kNaN, 3}, 0, false},
      {{1, kNaN, 3}, 2, true},
      {{-kInf, 0, kInf}, 0, true},
      {{5}, 0, true},
  };
  for (const Case& c : cases) {
    TDataSeries s;
    const std::vector<double> y(c.x.size(), 0.0);
    s.Append(c.x, y);
    s.RemoveOldest(c.dropped);
    EXPECT_EQ(s.XSorted(), c.sorted) << c.x.size() << " points, " << c.dropped << " dropped";
  }
  // Appends keep it up to date: a point below the last breaks the order.
  TDataSeries s;
  for (int i = 0; i < 10000; ++i) s.Append(i, 0);
  EXPECT_TRUE(s.XSorted());
  s.Append(5, 0);
  EXPECT_FALSE(s.XSorted());
}

// The block extremes give the first lowest and highest drawable y of any
// range, as a plain scan does.
TEST(SeriesIndex, ExtremesOfAnyRangeEqualAPlainScan) {
  std::mt19937_64 rng(11);
  const size_t n = 3 * TSeriesIndex::kGroup + 517;
  std::vector<double> x(n), y(n);
  for (size_t i = 0; i < n; ++i) {
    x[i] = Value(rng);
    // Few distinct values: ties are common.
    y[i] = (rng() % 40 == 0) ? kNaN : static_cast<double>(static_cast<int>(rng() % 200) - 100);
  }
  TSeriesIndex index;
  index.Reserve(n);
  // Taken in uneven pieces, as appends come.
  for (size_t from = 0; from < n;) {
    const size_t to = std::min(n, from + 1 + rng() % 3000);
    index.Extend(x.data(), y.data(), from, to);
    from = to;
  }
  for (int q = 0; q < 3000; ++q) {
    size_t a = rng() % n, b = rng() % (n + 1);
    if (a > b) std::swap(a, b);
    size_t low = 0, high = 0;
    const bool any = index.YExtremes(x.data(), y.data(), a, b, low, high);
    size_t wantLow = b, wantHigh = b;
    for (size_t i = a; i < b; ++i) {
      if (std::isnan(x[i]) || std::isnan(y[i])) continue;
      if (wantLow == b || y[i] < y[wantLow]) wantLow = i;
      if (wantHigh == b || y[i] > y[wantHigh]) wantHigh = i;
    }
    ASSERT_EQ(any, wantLow != b) << a << ".." << b;
    if (!any) continue;
    ASSERT_EQ(low, wantLow) << a << ".." << b;
    ASSERT_EQ(high, wantHigh) << a << ".." << b;
  }
}

TEST(DataSeries, CopyIsSeparate) {
  TDataSeries a("a");
  for (int i = 0; i < 5000; ++i) a.Append(i, -i);
  a.SetMaxCount(4000);
  TDataSeries b(a);
  a.Append(1e6, 1e6);
  EXPECT_EQ(b.Count(), 4000u);
  EXPECT_EQ(b.MaxCount(), 4000u);
  EXPECT_EQ(b.Bounds().XMax, 4999);
  EXPECT_EQ(a.Bounds().XMax, 1e6);
}

}  // namespace
}  // namespace zelk
