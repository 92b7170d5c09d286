/*
 * Checks which values the grid walk yields for an axis and what the drawing then leaves on a
 * canvas. The first two tests need no canvas: they build axis descriptions, run them through
 * GridValues and compare pixel columns, counts or single values. The last test hands the same kind
 * of axes to DrawGrid with a world-to-pixel mapping and reads pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart/render/grid.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

// The ticks stay a view of the caller's storage, so the vector behind them must outlive the axis.
// The fallback start is the smaller end, also for a reversed range.
TGridAxis Axis(double lo, double hi, bool log, double step, std::span<const double> ticks = {}) {
  TGridAxis a;
  a.rangeLow = lo;
  a.rangeHigh = hi;
  a.logarithmic = log;
  a.step = step;
  a.ticks = ticks;
  a.fallbackStart = std::min(lo, hi);
  return a;
}

// Pixel columns of a walk over an axis of `pixels` pixels.
std::vector<int> Columns(const TGridAxis& a, int pixels) {
  std::vector<int> out;
  for (const Extended v : GridValues(a)) {
    // Measuring from the smaller end gives a reversed range the same columns as the forward one.
    // The ends must differ, and on a logarithmic axis both must be positive.
    const Extended lo = std::min(a.rangeLow, a.rangeHigh), hi = std::max(a.rangeLow, a.rangeHigh);
    const Extended t = a.logarithmic ? (std::log(v) - std::log(lo)) / (std::log(hi) - std::log(lo))
                                     : (v - lo) / (hi - lo);
    out.push_back(Round(t * pixels));
  }
  return out;
}

TEST(Grid, WalksEveryStepKind) {
  const std::vector<double> ticks = {2, 4, 6, 8, 10};
  struct Case {
    const char* name;
    TGridAxis axis;
    int pixels;
    std::vector<int> columns;
  };
  // Linear lines fall on multiples of the step, not on offsets from the low end: for 1..11 the
  // first is 2.5, at (2.5 - 1) / 10 * 200 = 30. A value equal to the upper end is left out, so the
  // tick at 10 and the decade at 1000 are missing. The positive log step gives 300, 600 and 900,
  // evenly spaced in value but not in pixels.
  const Case cases[] = {
      {"linear 2.5 over 1..11", Axis(1, 11, false, 2.5), 200, {30, 80, 130, 180}},
      {"linear 2.5 over 1..10: 10 is the end", Axis(1, 10, false, 2.5), 180, {30, 80, 130}},
      {"reversed range", Axis(11, 1, false, 2.5), 200, {30, 80, 130, 180}},
      // A negative step's ceiling starts at 0, left of the range.
      {"negative step on a linear axis", Axis(1, 11, false, -2.5), 200, {-20, 30, 80, 130, 180}},
      {"log decades", Axis(1, 1000, true, -1), 300, {0, 100, 200}},
      {"log 2-5-10", Axis(1, 1000, true, -2), 300, {30, 70, 100, 130, 170, 200, 230, 270}},
      {"log positive step", Axis(1, 1000, true, 300), 300, {248, 278, 295}},
      {"ticks", Axis(0, 10, false, 0, ticks), 100, {20, 40, 60, 80}},
      {"no ticks: the lower end", Axis(0, 10, false, 0), 100, {0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Columns(c.axis, c.pixels), c.columns) << c.name;
  // 1, 2, ..., 9, 10, 20, ..., 90, 100, ..., 900: 27 lines.
  const std::vector<Extended> all = GridValues(Axis(1, 1000, true, -3));
  ASSERT_EQ(all.size(), 27u);
  EXPECT_DOUBLE_EQ(ToDouble(all[9]), 10);
  EXPECT_DOUBLE_EQ(ToDouble(all[26]), 900);
  EXPECT_EQ(GridValues(Axis(1, 1000, true, -7)).size(), 27u);
  // Start between decades.
  const std::vector<Extended> mid = GridValues(Axis(3, 60, true, -2));
  // The four values are 5, 10, 20 and 50; 2 lies below the range and 100 above it.
  ASSERT_EQ(mid.size(), 4u);
  EXPECT_DOUBLE_EQ(ToDouble(mid[0]), 5);
  EXPECT_DOUBLE_EQ(ToDouble(mid[3]), 50);
}

TEST(Grid, WalksStopAfterAThousandValues) {
  EXPECT_EQ(GridValues(Axis(0, 1e9, false, 1)).size(), 1000u);
  // A step too small to move the value still ends.
  EXPECT_EQ(GridValues(Axis(1e20, 2e20, false, 1e-3)).size(), 1000u);
  // One-second ticks of a date-time axis (days): no 32-bit overflow.
  const std::vector<Extended> seconds = GridValues(Axis(46000, 46000.01, false, 1.0 / 86400));
  ASSERT_FALSE(seconds.empty());
  EXPECT_NEAR(ToDouble(seconds[0]), 46000, 1.2e-5);  // within a second
  EXPECT_NEAR(static_cast<double>(seconds.size()), 864, 1);
  // Nonsense never loops.
  EXPECT_TRUE(GridValues(Axis(-5, 100, true, -2)).empty());
  EXPECT_TRUE(GridValues(Axis(std::nan(""), 1, false, 1)).empty());
}

TEST(Grid, DrawsEachStyle) {
  // x 0..10 and y 0..10 on a 101 x 101 canvas, lines every 2.5.
  const auto map = [](double x, double y) { return TPoint{Round(10.0L * x), Round(100 - 10.0L * y)}; };
  struct Case {
    GridStyleType style;
    int verticals, horizontals, points;
  };
  const Case cases[] = {{gsNone, 0, 0, 0},        {gsVertLines, 4, 0, 0},    {gsHorizLines, 0, 4, 0},
                        {gsLines, 4, 4, 0},       {gsVertDotLines, 4, 0, 0}, {gsDotLines, 4, 4, 0},
                        {gsPoints, 0, 0, 16}};
  for (const Case& c : cases) {
    auto bmp = testing::WhiteBitmap(101, 101);
    TCanvas& cv = bmp->Canvas();
    TGridDrawing g;
    g.style = c.style;
    g.gridColor = clBlue;
    g.chartColor = clWhite;
    g.x = Axis(0, 10, false, 2.5);
    g.y = Axis(0, 10, false, 2.5);
    g.worldToCanvas = map;
    DrawGrid(cv, g);
    int vert = 0, horiz = 0, points = 0;
    // Row 64 and column 60 lie between the crossing lines, so a hit can only come from the line
    // being counted; in the dotted styles they must meet a dot.
    for (int x : {0, 25, 50, 75}) vert += cv.Pixels(x, 64) == clBlue ? 1 : 0;
    for (int y : {100, 75, 50, 25}) horiz += cv.Pixels(60, y) == clBlue ? 1 : 0;
    // Crossings are counted for the point style only, since solid lines would colour them too.
    if (c.style == gsPoints)
      for (int x : {0, 25, 50, 75})
        for (int y : {100, 75, 50, 25}) points += cv.Pixels(x, y) == clBlue ? 1 : 0;
    EXPECT_EQ(vert, c.verticals) << int(c.style);
    EXPECT_EQ(horiz, c.horizontals) << int(c.style);
    EXPECT_EQ(points, c.points) << int(c.style);
    // The dotted styles must not leave their pen style behind on the canvas.
    EXPECT_EQ(cv.Pen().Style(), psSolid);
    if (c.style == gsDotLines) {
      EXPECT_EQ(cv.Pixels(0, 96), clWhite) << "dot gap";
    }
  }
  // Points stop at 1000 in all: 50 x 50 values give the first 20 columns.
  auto bmp = testing::WhiteBitmap(101, 101);
  TGridDrawing g;
  g.style = gsPoints;
  g.gridColor = clBlue;
  g.x = Axis(0, 50, false, 1);
  g.y = Axis(0, 50, false, 1);
  g.worldToCanvas = [](double x, double y) { return TPoint{Round(2.0L * x), Round(100 - 2.0L * y)}; };
  DrawGrid(bmp->Canvas(), g);
  EXPECT_EQ(testing::Inked(*bmp).size(), 1000u);
  // Column 38 is x = 19, the twentieth and last full column of 50 points; x = 20 at column 40
  // stays white.
  EXPECT_EQ(bmp->Canvas().Pixels(38, 100), clBlue);
  EXPECT_EQ(bmp->Canvas().Pixels(40, 100), clWhite);
}

}  // namespace
}  // namespace zelk
