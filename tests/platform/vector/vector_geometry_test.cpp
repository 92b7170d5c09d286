// The vector device's paths cover exactly the pixels the raster draws,
// wherever the two can agree exactly (axis-parallel and diagonal lines),
// dashes and opaque gaps included, and far coordinates are cut to the page.
#include "platform/vector/vector_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "platform/raster/bitmap.h"
#include "platform/raster/canvas.h"
#include "platform/raster/raster.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using vector::TBoxF;
using vector::TPointF;
using vector::TPolylineF;
using PixelSet = std::set<std::pair<int, int>>;

// Side of the test bitmap, of the box ThinStrokes is given before it is grown, and of the grid
// Covered samples, so that all of them speak of the same pixels. The ordinary chains stay within 0
// to 39.
constexpr int kSize = 40;

// The pixels whose centres lie inside 1-pixel-wide strokes with flat ends
// along the pieces, and the pixels of the corners where a piece bends (the
// joins fill them): what a renderer sampling pixel centres fills.
PixelSet Covered(const std::vector<TPolylineF>& pieces) {
  PixelSet out;
  for (const TPolylineF& piece : pieces) {
    for (size_t i = 0; i < piece.Points.size(); ++i) {
      // In a closed piece every point is a corner; in an open one the first and last are flat ends
      // and are left out. Points lie on pixel centres, so a corner at (30.5, 9.5) floors to pixel
      // (30, 9).
      const bool bend = piece.Closed || (i > 0 && i + 1 < piece.Points.size());
      const int x = static_cast<int>(std::floor(piece.Points[i].X)),
                y = static_cast<int>(std::floor(piece.Points[i].Y));
      if (bend && x >= 0 && y >= 0 && x < kSize && y < kSize) out.insert({x, y});
    }
    // A closed piece has one segment more, from the last point back to the first, which the modulo
    // below reaches.
    const size_t n = piece.Closed ? piece.Points.size() : piece.Points.size() - 1;
    for (size_t i = 0; i < n; ++i) {
      const TPointF p = piece.Points[i], q = piece.Points[(i + 1) % piece.Points.size()];
      const double len = std::hypot(q.X - p.X, q.Y - p.Y);
      // A repeated point gives a segment without direction, and dividing by its length would turn
      // ux and uy into NaN.
      if (len == 0) continue;
      const double ux = (q.X - p.X) / len, uy = (q.Y - p.Y) / len;
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
          // The pixel centre is projected onto the segment: `along` is the distance from p in its
          // direction, `across` the distance from its line. Beside a 45 degree line the
          // neighbouring pixel's centre is 0.707 away, more than half the stroke's width, so it
          // stays out. The 1e-9 margins keep rounding from letting in a centre that lies exactly
          // on an edge.
          const double cx = x + 0.5 - p.X, cy = y + 0.5 - p.Y;
          const double along = cx * ux + cy * uy, across = std::fabs(cx * uy - cy * ux);
          if (along > 1e-9 && along < len - 1e-9 && across < 0.5 - 1e-9) out.insert({x, y});
        }
    }
  }
  return out;
}

// Colours must match exactly, so a blended shade would belong to neither the black nor the blue
// set.
PixelSet PixelsOf(TBitmap& b, TColor color) {
  PixelSet out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Canvas().Pixels(x, y) == color) out.insert({x, y});
  return out;
}

struct ChainCase {
  const char* Name;
  std::vector<TPoint> Points;
  bool Closed;
};

// The repeated point must not disturb the dashes after it. The far chains span 4000000000 pixels,
// more than a 32-bit int holds, and their dashes must still be in step with the raster's when they
// reach the bitmap.
const ChainCase kChains[] = {
    {"right", {{2, 3}, {37, 3}}, false},
    {"left", {{37, 6}, {1, 6}}, false},
    {"down", {{4, 1}, {4, 38}}, false},
    {"diagonal", {{1, 1}, {36, 36}}, false},
    {"antidiagonal", {{36, 2}, {2, 36}}, false},
    {"bends", {{2, 9}, {30, 9}, {30, 30}, {8, 30}, {8, 12}}, false},
    {"with a repeated point", {{2, 20}, {20, 20}, {20, 20}, {20, 36}}, false},
    {"far apart", {{-2000000000, 11}, {2000000000, 11}}, false},
    {"far diagonal", {{-2000000000, -2000000000}, {2000000000, 2000000000}}, false},
    {"closed", {{3, 14}, {33, 14}, {33, 34}, {3, 34}}, true},
};

const TPenStyle kStyles[] = {psSolid, psDash, psDot, psDashDot, psDashDotDot};

TEST(VectorGeometry, ThinStrokesCoverTheRasterPixelsDashesAndGaps) {
  for (const ChainCase& chain : kChains) {
    for (TPenStyle style : kStyles) {
      SCOPED_TRACE(std::string(chain.Name) + ", style " + std::to_string(style));
      auto b = testing::WhiteBitmap(kSize, kSize);
      TCanvas& c = b->Canvas();
      c.Pen().SetColor(clBlack);
      c.Pen().SetStyle(style);
      c.Brush().SetColor(clBlue);  // opaque gaps
      if (chain.Closed)
        c.Polygon(chain.Points);
      else
        c.Polyline(chain.Points);

      // The bitmap drawn above is the reference. The same points, pen and brush now go through
      // ThinStrokes, and Covered turns its pieces back into pixels; the sets must be equal, with
      // no tolerance for a shifted dash.
      vector::TThinStrokes strokes;
      vector::ThinStrokes(vector::PixelCentres(chain.Points, 0, 0), chain.Closed,
                          raster::PenStroke(c.Pen(), c.Brush()), TBoxF{0, 0, kSize, kSize}.Grown(3),
                          strokes);
      EXPECT_EQ(Covered(strokes.Dashes), PixelsOf(*b, clBlack));
      // A closed chain's gaps share the brush colour with the interior.
      if (!chain.Closed) {
        // With psSolid the bitmap has no blue pixels on an open chain, so this also demands that a
        // solid pen yields no gaps that cover anything.
        EXPECT_EQ(Covered(strokes.Gaps), PixelsOf(*b, clBlue));
      }
      // Covered ignores whatever lies outside the bitmap, so uncut far coordinates would go
      // unnoticed without this check. The box 0 to 40 grown by 3 reaches from -3 to 43, and half a
      // pixel more is allowed, which gives -3.5 to 43.5.
      for (const TPolylineF& piece : strokes.Dashes)
        for (const TPointF& p : piece.Points)
          EXPECT_TRUE((TBoxF{-3.5, -3.5, kSize + 3.5, kSize + 3.5}.Contains(p)));
    }
  }
}

TEST(VectorGeometry, ZeroLengthChainsDrawNothing) {
  // Three equal points make segments of length 0, which give a stroke no direction to follow.
  const std::vector<TPoint> still = {{5, 5}, {5, 5}, {5, 5}};
  vector::TThinStrokes thin;
  TPen pen;
  TBrush brush;
  vector::ThinStrokes(vector::PixelCentres(still, 0, 0), false, raster::PenStroke(pen, brush),
                      {0, 0, 9, 9}, thin);
  EXPECT_TRUE(thin.Dashes.empty());
  std::vector<TPolylineF> wide;
  vector::WideStrokes(vector::PixelCentres(still, 0, 0), true, {0, 0, 9, 9}, wide);
  EXPECT_TRUE(wide.empty());
}

TEST(VectorGeometry, PolylinesAreCutAtTheBoxAndKeepTheirPath) {
  const TBoxF box{0, 0, 100, 100};
  // In and out of the box twice: two pieces, each on the original path.
  const TPolylineF line{{{-50, 50}, {50, 50}, {50, 500}, {70, 500}, {70, 50}, {150, 50}}, false};
  std::vector<TPolylineF> pieces;
  vector::ClipPolyline(line, box, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  // The line leaves downwards at (50, 100), runs along y = 500 wholly outside, comes back at (70,
  // 100) and leaves for good at (100, 50). The corners inside the box must survive unchanged.
  EXPECT_EQ(pieces[0].Points, (std::vector<TPointF>{{0, 50}, {50, 50}, {50, 100}}));
  EXPECT_EQ(pieces[1].Points, (std::vector<TPointF>{{70, 100}, {70, 50}, {100, 50}}));
  // Inside whole, a closed line stays closed; cut, it opens.
  pieces.clear();
  vector::ClipPolyline(TPolylineF{{{10, 10}, {90, 10}, {50, 90}}, true}, box, pieces);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_TRUE(pieces[0].Closed);
  pieces.clear();
  // The corner (190, 10) is outside, so the edges that meet there are cut at x = 100 and the
  // outline no longer joins up.
  vector::ClipPolyline(TPolylineF{{{10, 10}, {190, 10}, {50, 90}}, true}, box, pieces);
  for (const TPolylineF& p : pieces) EXPECT_FALSE(p.Closed);
}

TEST(VectorGeometry, PolygonsWithFarCornersAreCutToTheBox) {
  const std::vector<TPointF> square = {{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}};
  // Every corner of the square is far outside, yet the box lies wholly within it, so the result is
  // the box's own four corners. The checks leave open which corner comes first and which way round
  // they go.
  const std::vector<TPointF> cut = vector::ClipPolygon(square, TBoxF{0, 0, 40, 30});
  ASSERT_EQ(cut.size(), 4u);
  for (const TPointF& p : cut) {
    EXPECT_TRUE(p.X == 0 || p.X == 40);
    EXPECT_TRUE(p.Y == 0 || p.Y == 30);
  }
  // This triangle lies entirely above and to the left of the box, so nothing remains of it.
  EXPECT_TRUE(
      vector::ClipPolygon(std::vector<TPointF>{{-9, -9}, {-5, -9}, {-5, -5}}, TBoxF{0, 0, 4, 4})
          .empty());
}

TEST(VectorGeometry, HugeCurvesAreFineNearTheBoxAndCoarseElsewhere) {
  // A circle of radius 2e9 whose top passes through a 64 x 48 box.
  const double r = 2e9, cx = 30, cy = 20 + r;
  // The circle's top is at (30, 20), inside the box, and is so flat there that it drops by less
  // than a millionth of a pixel towards either side.
  const TBoxF box{0, 0, 64, 48};
  const std::vector<TPointF> pts = vector::CurvePoints(cx, cy, r, r, 0, 2 * std::acos(-1.0), box);
  // Equal steps fine enough for a tenth of a pixel would be about 0.00002 radians, some 314000
  // points for the full circle. Staying below 5000 is possible only when the parts far from the
  // box get longer chords.
  EXPECT_LT(pts.size(), 5000u);
  // The chords across the box stay within a tenth of a pixel of the circle.
  std::vector<TPolylineF> inside;
  vector::ClipPolyline(TPolylineF{pts, true}, box, inside);
  ASSERT_FALSE(inside.empty());
  for (const TPolylineF& piece : inside)
    for (size_t i = 1; i < piece.Points.size(); ++i)
      for (double f : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        const TPointF p = piece.Points[i - 1], q = piece.Points[i];
        const double x = p.X + f * (q.X - p.X), y = p.Y + f * (q.Y - p.Y);
        // A chord runs inside its circle, so the radius minus the distance from the centre is how
        // far it sags. The limit of 0.11 leaves a little room for rounding above a tenth.
        EXPECT_LT(r - std::hypot(x - cx, y - cy), 0.11) << x << ", " << y;
      }
}

TEST(VectorGeometry, DashLengthsFollowThePenPatterns) {
  TBrush brush;
  TPen pen;
  // Lengths alternate between dash and gap, starting with a dash, so each list has an even count.
  // psDashDot, for example, is 9 on, 6 off, 3 on, 6 off and repeats after 24.
  const std::pair<TPenStyle, std::vector<double>> cases[] = {{psDash, {18, 6}},
                                                             {psDot, {3, 3}},
                                                             {psDashDot, {9, 6, 3, 6}},
                                                             {psDashDotDot, {9, 3, 3, 3, 3, 3}}};
  for (const auto& [style, lengths] : cases) {
    pen.SetStyle(style);
    EXPECT_EQ(vector::DashLengths(raster::PenStroke(pen, brush)), lengths) << style;
  }
}

TEST(VectorGeometry, PixelOffsetsBecomeRowRuns) {
  // The offsets come unsorted and with (1, 0) twice. Runs are expected by row, then by column:
  // (-1, -1) alone, row 0 as one run of 3 with the duplicate counted once, and row 1 as two runs
  // of 1, because (1, 1) is missing between its pixels.
  const std::vector<TPoint> offsets = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {1, 0}, {-1, -1}};
  const std::vector<vector::TPixelRun> runs = vector::PixelRuns(offsets);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].DX, -1);
  EXPECT_EQ(runs[0].DY, -1);
  EXPECT_EQ(runs[1].DX, 0);
  EXPECT_EQ(runs[1].Length, 3);
  EXPECT_EQ(runs[2].Length, 1);
  EXPECT_EQ(runs[3].DX, 2);
  EXPECT_EQ(runs[3].DY, 1);
}

}  // namespace
}  // namespace zelk
