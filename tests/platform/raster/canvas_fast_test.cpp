// The canvas's fast paths against its plain paths, byte for byte, on seeded
// random inputs. A failure names the seed and the shortest failing prefix.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "base/marks.h"
#include "platform/raster/raster.h"
#include "tests/platform/raster/canvas_test_util.h"

namespace zelk {
namespace {

using testing::Pixels;

// A bitmap with a random background, so that every written pixel shows.
std::unique_ptr<TBitmap> NoisyBitmap(int w, int h, uint32_t seed) {
  // Size and seed alone decide the pixels, so two calls with the same arguments give equal
  // bitmaps.
  auto b = std::make_unique<TBitmap>(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b->ScanLine(y)[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
  return b;
}

// Draws with fast paths on and off onto equal bitmaps; returns whether the
// results are equal.
bool SameBothWays(int w, int h, uint32_t seed, const std::function<void(TCanvas&)>& draw,
                  TCanvas::TFastPathCounts* counts = nullptr) {
  // Just the second bitmap is switched to the plain paths; the first keeps the canvas's default
  // setting.
  auto fast = NoisyBitmap(w, h, seed), plain = NoisyBitmap(w, h, seed);
  plain->Canvas().SetFastPaths(false);
  draw(fast->Canvas());
  draw(plain->Canvas());
  // The counts come from a canvas made for this call, so they cover this drawing alone.
  if (counts != nullptr) *counts = fast->Canvas().FastPathCounts();
  return Pixels(*fast) == Pixels(*plain);
}

// Shortest n for which draw(first n inputs) differs between the two paths.
template <typename T>
size_t ShortestFailingPrefix(const std::vector<T>& all, int w, int h, uint32_t seed,
                             const std::function<void(TCanvas&, std::span<const T>)>& draw) {
  // Tries each length in turn on fresh bitmaps. Halving the range would not do, because later
  // input can paint over a difference and make a longer prefix equal again. The redrawing is slow,
  // but callers come here after a failure.
  for (size_t n = 1; n <= all.size(); ++n)
    if (!SameBothWays(w, h, seed, [&](TCanvas& c) { draw(c, std::span<const T>(all.data(), n)); })) return n;
  // No prefix differs. 0 cannot be mistaken for a result, since the search starts at 1.
  return 0;
}

TEST(CanvasFastPaths, StampedPatternsEqualOneSetPixelsPerOrigin) {
  struct Case {
    int w, h, count, spread;  // spread: how far outside the bitmap origins may fall
  };
  // Few origins take the direct path, many the occupancy mask.
  const Case cases[] = {{20, 20, 10, 4}, {200, 100, 60, 5}, {20, 20, 2000, 6}, {64, 10, 5000, 3}, {130, 70, 20000, 8},
                        {1, 1, 50, 3},   {3, 200, 4000, 2}};
  uint64_t masked = 0, stamps = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    for (const Case& c : cases) {
      // Seed and count together choose the input, so each case can be repeated on its own from the
      // values in the failure message.
      std::mt19937 rng(seed * 977 + static_cast<uint32_t>(c.count));
      // A random pattern, sometimes lying wholly to one side of its origin.
      std::vector<TPoint> offsets;
      // The shift is -4 to 4 and an offset before it -3 to 3. With a shift of 4 the offsets are 1
      // to 7, so the pattern does not contain its origin or anything to its left.
      const int shiftX = static_cast<int>(rng() % 9) - 4, shiftY = static_cast<int>(rng() % 9) - 4;
      // 1 to 20 offsets, among which the same one may come up twice.
      const int pixels = 1 + static_cast<int>(rng() % 20);
      for (int k = 0; k < pixels; ++k)
        offsets.push_back({static_cast<int32_t>(rng() % 7) - 3 + shiftX, static_cast<int32_t>(rng() % 7) - 3 + shiftY});
      std::vector<TPoint> origins;
      // For a width of 20 and a spread of 4, rng() gives 0 to 27 and x becomes -4 to 23, four
      // columns beyond each side.
      for (int k = 0; k < c.count; ++k)
        origins.push_back({static_cast<int32_t>(rng() % static_cast<uint32_t>(c.w + 2 * c.spread)) - c.spread,
                           static_cast<int32_t>(rng() % static_cast<uint32_t>(c.h + 2 * c.spread)) - c.spread});
      // Origin plus offset can leave the 32-bit range here, on both paths, and must draw nothing.
      origins.push_back({std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()});
      // Takes the origins as a span so that the prefix search can pass the first n of them.
      const auto draw = [&](TCanvas& cv, std::span<const TPoint> o) { cv.StampPixels(o, offsets, clRed); };
      TCanvas::TFastPathCounts counts;
      if (!SameBothWays(c.w, c.h, seed, [&](TCanvas& cv) { draw(cv, origins); }, &counts)) {
        ADD_FAILURE() << "seed " << seed << " bitmap " << c.w << "x" << c.h << " count " << c.count
                      << ": shortest failing prefix "
                      << ShortestFailingPrefix<TPoint>(origins, c.w, c.h, seed, draw);
      }
      masked += counts.maskedStamps;
      stamps += counts.stamps;
    }
  }
  EXPECT_GT(masked, 0u) << "the occupancy mask never ran";
  // stamps includes the masked calls, so a surplus shows that at least one call went the direct
  // way.
  EXPECT_GT(stamps, masked) << "the direct stamp never ran";
}

TEST(CanvasFastPaths, BatchedMarksEqualOneDrawMarkEach) {
  std::mt19937 rng(2024);
  std::vector<TPoint> centres;
  // Centres run from -5 to 54 and from -5 to 44 on a 50 x 40 bitmap, so marks are cut at each
  // edge.
  for (int k = 0; k < 3000; ++k)
    centres.push_back({static_cast<int32_t>(rng() % 60) - 5, static_cast<int32_t>(rng() % 50) - 5});
  uint64_t fast = 0;
  for (int glyph = 0; glyph <= 60; ++glyph) {
    auto a = NoisyBitmap(50, 40, 5), b = NoisyBitmap(50, 40, 5);
    for (TBitmap* bmp : {a.get(), b.get()}) {
      bmp->Canvas().Pen().SetColor(clBlue);
      bmp->Canvas().Brush().SetColor(clYellow);
    }
    const size_t n = glyph <= 6 || glyph == 18 ? centres.size() : 40;  // shapes are slow one by one
    // One call for all centres on the first bitmap, against one call per centre, in the same
    // order, on the second. The order matters where marks overlap.
    DrawMarks(a->Canvas(), glyph, std::span<const TPoint>(centres.data(), n));
    for (size_t k = 0; k < n; ++k) DrawMark(b->Canvas(), glyph, centres[k].X, centres[k].Y);
    EXPECT_EQ(Pixels(*a), Pixels(*b)) << "glyph " << glyph;
    // DrawMarks must leave the brush as DrawMark does, or whatever is drawn next would differ.
    EXPECT_EQ(a->Canvas().Brush().Color(), b->Canvas().Brush().Color()) << "glyph " << glyph;
    fast += a->Canvas().FastPathCounts().stamps;
  }
  // The canvas is new for each glyph, so seven pattern glyphs and glyph 18 add one call each,
  // whatever the number of centres. More would mean stamping in pieces, fewer that a pattern glyph
  // left the fast path.
  EXPECT_EQ(fast, 8u) << "pattern glyphs 0-6 and 18 are stamped in one call each";
}

// Polylines as a chart draws them: dense chains with many points per column
// (sorted and unsorted x), far-away points, repeated points.
std::vector<TPoint> RandomChain(std::mt19937& rng, int w, int h) {
  std::vector<TPoint> pts;
  // 5 to 404 steps. In the third style a step adds one to four points, so the chain can grow to
  // 1616.
  const int n = 5 + static_cast<int>(rng() % 400);
  const int style = static_cast<int>(rng() % 3);
  int32_t x = static_cast<int32_t>(rng() % static_cast<uint32_t>(w));
  for (int k = 0; k < n; ++k) {
    if (style == 0) {  // sorted x, many points per column
      // The column moves on once in eight points on average, which gives long runs for the
      // reduction.
      if (rng() % 8 == 0) ++x;
      pts.push_back({x, static_cast<int32_t>(rng() % static_cast<uint32_t>(h + 10)) - 5});
    } else if (style == 1) {  // random walk with far jumps
      const uint32_t r = rng() % 50;
      // Any point of the 32-bit range. The two rng() calls stand in braces and so run from left to
      // right, which keeps the chain of a seed the same everywhere.
      if (r == 0) pts.push_back({static_cast<int32_t>(rng()), static_cast<int32_t>(rng())});
      else if (r == 1) pts.push_back({x, std::numeric_limits<int32_t>::max()});
      else pts.push_back({x + static_cast<int32_t>(rng() % 3) - 1, static_cast<int32_t>(rng() % static_cast<uint32_t>(h))});
      // The condition groups as (same column or odd number) ? x : x + 1. A point in the current
      // column keeps x; otherwise x moves on half of the time. A far jump does not change x, so
      // the chain comes back with the next point.
      x = pts.back().X == x || rng() % 2 ? x : x + 1;
    } else {  // columns of repeated points
      const TPoint p{x, static_cast<int32_t>(rng() % static_cast<uint32_t>(h))};
      // Zero to three copies of the same point, that is segments of length zero, before the chain
      // moves by at most one column.
      for (uint32_t r = rng() % 4; r > 0; --r) pts.push_back(p);
      x += static_cast<int32_t>(rng() % 3) - 1;
      pts.push_back({x, static_cast<int32_t>(rng() % static_cast<uint32_t>(h))});
    }
  }
  return pts;
}

TEST(CanvasFastPaths, ReducedPolylinesEqualThePlainPolyline) {
  const TPenMode modes[] = {pmCopy, pmMerge, pmMask, pmXor, pmNotXor};
  uint64_t reduced = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    const int w = 10 + static_cast<int>(rng() % 60), h = 10 + static_cast<int>(rng() % 60);
    const std::vector<TPoint> pts = RandomChain(rng, w, h);
    // Five modes against every seventh seed dashed: 5 and 7 have no common factor, so 35 seeds in
    // a row meet each pairing of mode and dash or solid.
    const TPenMode mode = modes[seed % 5];
    const TPenStyle style = seed % 7 == 0 ? psDash : psSolid;
    // Pen settings belong inside, because each run gets a new canvas.
    const auto draw = [&](TCanvas& c, std::span<const TPoint> p) {
      c.Pen().SetColor(RGB(200, 30, 90));
      c.Pen().SetMode(mode);
      c.Pen().SetStyle(style);
      c.Polyline(p);
    };
    TCanvas::TFastPathCounts counts;
    if (!SameBothWays(w, h, seed, [&](TCanvas& c) { draw(c, pts); }, &counts)) {
      ADD_FAILURE() << "seed " << seed << " mode " << int(mode) << ": shortest failing prefix "
                    << ShortestFailingPrefix<TPoint>(pts, w, h, seed, draw) << " of " << pts.size();
    }
    // Dropping points changes how often a pixel is written and how far the line travels. The first
    // matters for modes like xor, where two writes cancel out, the second for dashes, whose
    // pattern counts the steps. In both cases no reduction may happen.
    if (!raster::WritesIdempotently(mode) || style != psSolid) {
      EXPECT_EQ(counts.reducedPolylines, 0u);
    }
    reduced += counts.reducedPolylines;
  }
  EXPECT_GT(reduced, 50u) << "the column reduction rarely ran";
}

TEST(CanvasFastPaths, ColumnReductionKeepsFirstExtremesLastAndTheFinalRun) {
  // In column 1 the y values are 3, 9, 1, 4, 2: the first, the greatest, the least and the last
  // stay, and 4 goes. Column 2 is the final run and keeps all five points, although 7 and 3 are no
  // extremes there.
  const std::vector<TPoint> in = {{0, 5}, {1, 3}, {1, 9}, {1, 1}, {1, 4}, {1, 2}, {2, 0}, {2, 7}, {2, 3}, {2, 8}, {2, 1}};
  std::vector<TPoint> out;
  EXPECT_TRUE(raster::ReduceColumnRuns(in, out));
  const std::vector<TPoint> expected = {{0, 5}, {1, 3}, {1, 9}, {1, 1}, {1, 2},
                                        {2, 0}, {2, 7}, {2, 3}, {2, 8}, {2, 1}};
  EXPECT_EQ(out, expected);
}

TEST(CanvasFastPaths, WideFillEqualsAPlainFillAtEveryLengthAndAlignment) {
  std::vector<uint32_t> a(300), b(300);
  // Each start moves the first pixel by 4 bytes. The largest start plus length is 19 + 194 = 213,
  // so there is room behind the fill in the 300 elements.
  for (size_t start = 0; start < 20; ++start)
    for (size_t n = 0; n < 200; n += (n < 40 ? 1 : 7)) {
      // The old value 1 differs from the fill colour, and whole vectors are compared, so a write
      // before the start or past the end is found too.
      std::fill(a.begin(), a.end(), 1u);
      std::fill(b.begin(), b.end(), 1u);
      raster::FillWide(a.data() + start, n, 0xFF123456u);
      std::fill_n(b.data() + start, n, 0xFF123456u);
      ASSERT_EQ(a, b) << "start " << start << " n " << n;
    }
}

TEST(CanvasFastPaths, OneToOneCopyEqualsPixelByPixelCopy) {
  struct Case {
    TRect dest, src;
  };
  // In turn: equal rectangles, a target that begins outside the bitmap, a source that begins
  // outside, a source that runs over the right and lower edge, and one wholly outside, which must
  // change nothing.
  const Case cases[] = {{{0, 0, 30, 20}, {0, 0, 30, 20}},   {{-5, -3, 25, 17}, {0, 0, 30, 20}},
                        {{10, 5, 40, 25}, {-4, -2, 26, 18}}, {{2, 2, 12, 8}, {25, 15, 35, 21}},
                        {{0, 0, 30, 20}, {50, 50, 80, 70}}};
  for (const Case& c : cases) {
    auto src = NoisyBitmap(30, 20, 1), dst = NoisyBitmap(32, 22, 2), ref = NoisyBitmap(32, 22, 2);
    dst->Canvas().CopyRect(c.dest, src->Canvas(), c.src);
    for (int y = c.dest.Top; y < c.dest.Bottom; ++y)
      for (int x = c.dest.Left; x < c.dest.Right; ++x) {
        // Source and target have equal sizes, so the offset is constant. In the second case target
        // (0, 0) reads source (5, 3).
        const int sx = x - c.dest.Left + c.src.Left, sy = y - c.dest.Top + c.src.Top;
        // A pixel missing from either bitmap leaves the target as it was.
        if (x >= 0 && y >= 0 && x < 32 && y < 22 && sx >= 0 && sy >= 0 && sx < 30 && sy < 20)
          ref->ScanLine(y)[x] = src->ScanLine(sy)[sx];
      }
    EXPECT_EQ(Pixels(*dst), Pixels(*ref)) << c.dest.Left << "," << c.dest.Top << " from " << c.src.Left << ","
                                          << c.src.Top;
  }
}

}  // namespace
}  // namespace zelk
