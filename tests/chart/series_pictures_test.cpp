// A series draws exactly the picture of its points as records: a move to
// the first drawable point and a line to each later one, then a mark at
// each point. Checked byte for byte, bulk paths against the records and
// against the plain walk, for marks, lines and both, linear and logarithmic
// layers, hidden classes and layers, random data with NaN and huge values,
// and the column walk of a sorted polyline from zoomed far out to far in.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "chart/chart_internals.h"
#include "chart/ixgraph.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Points {
  std::vector<double> x, y;
};

// A sampled signal: x rising in even steps, a noisy wave in y, the odd gap
// (NaN y) and spike.
Points Signal(size_t n, uint64_t seed, double x0 = 0, double dx = 10.0 / 4096) {
  std::mt19937_64 rng(seed);
  std::normal_distribution<double> noise(0, 0.6);
  Points p;
  for (size_t i = 0; i < n; ++i) {
    p.x.push_back(x0 + static_cast<double>(i) * dx);
    double y = 5 + 3 * std::sin(static_cast<double>(i) * 0.002) + noise(rng);
    if (rng() % 997 == 0) y = kNaN;
    if (rng() % 1999 == 0) y = (rng() & 1) ? 1e300 : -1e300;
    p.y.push_back(y);
  }
  return p;
}

// Scattered points, some far outside, some NaN.
Points Scatter(size_t n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> u(-1, 11);
  Points p;
  for (size_t i = 0; i < n; ++i) {
    double x = u(rng), y = u(rng);
    if (rng() % 53 == 0) x = kNaN;
    if (rng() % 61 == 0) y = (rng() & 1) ? 1e250 : -1e250;
    p.x.push_back(x);
    p.y.push_back(y);
  }
  return p;
}

struct Style {
  TSeriesDrawing drawing;
  uint8_t glyph;
  TPenStyle pen;
  uint8_t width;
};

void PrepareChart(TIxgraph& c, bool logY, bool reversedX) {
  c.SetBounds(0, 0, 400, 300);
  c.SetMarginLeft(50);
  c.SetMarginRight(10);
  c.SetMarginTop(16);
  c.SetMarginBottom(32);
  for (int l = 1; l <= 16; ++l) c.SetLayerRange(l, reversedX ? 10 : 0, 0.5, reversedX ? 0 : 10, 10, false, false);
  if (logY) c.ScalePropsY(1).SetLogarithmic(true);
  c.SetDataColor(clRed);
  c.SetFillColor(clYellow);
}

void Apply(TIxgraph& c, const Style& s) {
  c.SetPenStyle(s.pen);
  c.SetLineWidth(s.width);
}

void AddAsRecords(TIxgraph& c, const Points& p, const Style& s) {
  Apply(c, s);
  if ((s.drawing & sdLine) != 0) {
    size_t f = 0;
    while (f < p.x.size() && (std::isnan(p.x[f]) || std::isnan(p.y[f]))) ++f;
    if (f < p.x.size()) c.AddMoveTo(p.x[f], p.y[f]);
    for (size_t i = f + 1; i < p.x.size(); ++i) c.AddLineTo(p.x[i], p.y[i]);
  }
  if ((s.drawing & sdMarks) != 0) c.AddMarks(p.x, p.y, s.glyph);
}

std::vector<uint32_t> Render(TIxgraph& c, bool fast) {
  auto b = testing::WhiteBitmap(341, 253);
  b->Canvas().SetFastPaths(fast);
  c.RenderDataToBitmap(*b, 0, 0, false, 0);
  return testing::Pixels(*b);
}

size_t Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  size_t n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
  return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

TEST(SeriesPictures, EqualTheirPointsAsRecords) {
  const Style styles[] = {
      {sdMarks, 6, psSolid, 1},   // a pixel-pattern glyph: distinct centres
      {sdMarks, 9, psSolid, 1},   // a filled square: one canvas call
      {sdMarks, 17, psDot, 1},    // an open circle with a styled pen
      {sdMarks, 65, psSolid, 1},  // a character
      {sdLine, 0, psSolid, 1},
      {sdLine, 0, psSolid, 3},
      {sdLine, 0, psDash, 1},
      {sdLineAndMarks, 4, psSolid, 1},
  };
  struct Data {
    const char* name;
    Points points;
  };
  const Data data[] = {{"signal", Signal(30000, 1)}, {"scatter", Scatter(3000, 2)}};
  for (const bool logY : {false, true}) {
    for (const bool reversedX : {false, true}) {
      for (const Data& d : data) {
        for (const Style& s : styles) {
          TIxgraph series, records;
          PrepareChart(series, logY, reversedX);
          PrepareChart(records, logY, reversedX);
          Apply(series, s);
          series.AddSeries(d.points.x, d.points.y, s.drawing, s.glyph, "s");
          AddAsRecords(records, d.points, s);
          const std::string what = std::string(d.name) + " drawing " + std::to_string(s.drawing) + " glyph " +
                                   std::to_string(s.glyph) + " pen " + std::to_string(s.pen) + " width " +
                                   std::to_string(s.width) + (logY ? " log y" : "") + (reversedX ? " reversed x" : "");
          const std::vector<uint32_t> want = Render(records, true);
          EXPECT_EQ(Differences(Render(series, true), want), 0u) << what;
          EXPECT_EQ(Differences(Render(series, false), want), 0u) << what << " (plain walk)";
        }
      }
    }
  }
}

TEST(SeriesPictures, HiddenClassesAndLayersHideTheSeries) {
  const Points p = Signal(2000, 3);
  TIxgraph c;
  PrepareChart(c, false, false);
  const std::vector<uint32_t> empty = Render(c, true);
  c.SetClassDefault(7);
  c.SetActiveLayer(3);
  c.AddSeries(p.x, p.y, sdLineAndMarks, 6);
  EXPECT_NE(Render(c, true), empty);
  c.SetShowDataClass(7, false);
  EXPECT_EQ(Render(c, true), empty);
  c.SetShowDataClass(7, true);
  c.SetLayerVisible(3, false);
  EXPECT_EQ(Render(c, true), empty);
  EXPECT_EQ(Render(c, false), empty);
}

// The column walk reads a few points per pixel column; whatever the zoom
// and wherever the view lies on the signal, its picture is the picture of
// every segment drawn.
TEST(SeriesPictures, ColumnWalkEqualsEverySegmentAtAnyZoom) {
  const Points p = Signal(100000, 4, -50, 1e-3);
  for (const bool reversedX : {false, true}) {
    TIxgraph c;
    PrepareChart(c, false, reversedX);
    c.AddSeries(p.x, p.y, sdLine);
    c.SetLayerRange(1, reversedX ? 50 : -50, -2, reversedX ? -50 : 50, 12, false, false);
    Render(c, true);
    EXPECT_TRUE(TChartInternals::Of(c).SeriesPainter.LastStats().ColumnWalk);
    EXPECT_LT(TChartInternals::Of(c).SeriesPainter.LastStats().MappedPoints, 20000u) << "whole view: a few points per column";
    for (int k = -6; k <= 6; ++k) {
      const double half = 10 * std::pow(10.0, k) / 2;
      for (const double centre : {-49.99, -10.0, 0.0123, 49.95}) {
        const double lo = centre - half, hi = centre + half;
        c.SetLayerRange(1, reversedX ? hi : lo, -2, reversedX ? lo : hi, 12, false, false);
        EXPECT_EQ(Differences(Render(c, true), Render(c, false)), 0u) << "span 1e" << k << " at " << centre;
      }
    }
  }
}

// A polyline that ends in a column of many points: whether its last pixel
// shows depends on the order of the points there.
TEST(SeriesPictures, LastColumnOfManyPointsEqualsEverySegment) {
  const std::vector<std::vector<double>> endings = {
      {5, 3, 9, 4, 9},     // ends on the highest, which a segment left before
      {5, 3, 7, 4, 9},     // ends on the highest, reached only at the end
      {5, 9, 3, 7, 3},     // ends on the lowest, left before
      {5, 9, 4, 7, 3},     // ends on the lowest, reached only there
      {5, 2, 8, 4, 6},     // ends between
      {5, 5, 5, 5, 5},     // one pixel
      {9, 9, 3, 9, 9, 9},  // the highest, left once
  };
  for (const std::vector<double>& ys : endings) {
    Points p;
    for (int i = 0; i < 50; ++i) {
      p.x.push_back(i * 0.1);
      p.y.push_back(5 + std::sin(i));
    }
    for (const double y : ys) {
      p.x.push_back(6.0);
      p.y.push_back(y);
    }
    TIxgraph c;
    PrepareChart(c, false, false);
    c.AddSeries(p.x, p.y, sdLine);
    EXPECT_EQ(Differences(Render(c, true), Render(c, false)), 0u) << ys.size() << " points, last " << ys.back();
  }
}

// After a series the pen stays where the records leave it: a line item
// continues from the last point.
TEST(SeriesPictures, ItemsAfterASeriesContinueFromItsLastPoint) {
  const Points p = Signal(5000, 5, -20, 0.01);  // runs far past the view
  TIxgraph series, records;
  for (TIxgraph* c : {&series, &records}) PrepareChart(*c, false, false);
  series.AddSeries(p.x, p.y, sdLine);
  AddAsRecords(records, p, {sdLine, 0, psSolid, 1});
  for (TIxgraph* c : {&series, &records}) c->AddLineTo(5, 5);
  EXPECT_EQ(Differences(Render(series, true), Render(records, true)), 0u);
}

TEST(SeriesPictures, HollowDrawsOutlinesOfFilledGlyphs) {
  const Points p = Scatter(200, 6);
  TIxgraph c;
  PrepareChart(c, false, false);
  TDataSeries& s = c.AddSeries(p.x, p.y, sdMarks, 9);
  const std::vector<uint32_t> filled = Render(c, true);
  TSeriesStyle style = c.SeriesStyle(s);
  style.Hollow = true;
  c.SetSeriesStyle(s, style);
  const std::vector<uint32_t> hollow = Render(c, true);
  EXPECT_EQ(Differences(hollow, Render(c, false)), 0u);
  size_t inkFilled = 0, inkHollow = 0;
  for (size_t i = 0; i < filled.size(); ++i) {
    inkFilled += filled[i] != testing::Pixels(*testing::WhiteBitmap(1, 1))[0];
    inkHollow += hollow[i] != testing::Pixels(*testing::WhiteBitmap(1, 1))[0];
  }
  EXPECT_LT(inkHollow, inkFilled);
  EXPECT_GT(inkHollow, 0u);
}

}  // namespace
}  // namespace zelk
