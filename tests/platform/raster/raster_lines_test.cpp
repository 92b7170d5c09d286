// The optimised line walker against a plain reference: random lines of
// every octant, short and long, crossing and missing a small surface, also
// far beyond the 32-bit range where the walker switches to 128-bit terms.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/raster.h"

namespace zelk::raster {
namespace {

struct TPlot {
  ptrdiff_t index;
  int64_t step;
  bool operator==(const TPlot&) const = default;
};

struct TLine {
  int32_t width, height;
  int64_t x0, y0, x1, y1;
};

std::vector<TPlot> Walked(const TLine& l, int64_t& steps) {
  std::vector<TPlot> out;
  steps = WalkLine(l.width, l.height, l.x0, l.y0, l.x1, l.y1,
                   [&out](ptrdiff_t i, int64_t step) { out.push_back({i, step}); });
  return out;
}

// Step i of the line sits at major offset i and minor offset i * m / n
// rounded to the nearest integer, halves towards the start. The reference
// takes every step whose major coordinate lies on the surface, in order,
// computes its minor offset on its own in 128 bits and keeps it when it
// lies on the surface too.
std::vector<TPlot> Reference(const TLine& l, int64_t& steps) {
  const i128 dx = l.x1 - l.x0, dy = l.y1 - l.y0;
  const i128 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const i128 n = xMajor ? adx : ady, m = xMajor ? ady : adx;
  steps = static_cast<int64_t>(n);
  std::vector<TPlot> out;
  if (n == 0) return out;
  const int64_t majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t majorStart = xMajor ? l.x0 : l.y0, minorStart = xMajor ? l.y0 : l.x0;
  const int64_t majorSize = xMajor ? l.width : l.height;
  // Steps in the order of the line: the surface's major coordinates walked
  // from the start's side.
  for (int64_t k = 0; k < majorSize; ++k) {
    const int64_t major = majorSign > 0 ? k : majorSize - 1 - k;
    const i128 i = (i128{major} - majorStart) * majorSign;
    if (i < 0 || i >= n) continue;
    // round(i * m / n), a half going down: the smallest q with 2nq >= 2im - n.
    const i128 num = 2 * i * m - n, den = 2 * n;
    const i128 q = num >= 0 ? (num + den - 1) / den : -((-num) / den);
    const i128 minor = minorStart + minorSign * q;
    const i128 x = xMajor ? major : minor, y = xMajor ? minor : major;
    if (x < 0 || x >= l.width || y < 0 || y >= l.height) continue;
    out.push_back({static_cast<ptrdiff_t>(y * l.width + x), static_cast<int64_t>(i)});
  }
  return out;
}

// A coordinate of one of the kinds of line: near the surface, long, far
// outside it, beyond 32 bits.
int64_t Coordinate(std::mt19937_64& rng, int kind, int32_t size) {
  auto in = [&rng](int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
  };
  switch (kind) {
    case 0: return in(-3, size + 3);                         // short, around the surface
    case 1: return in(-2000, 2000);                          // long
    case 2: return in(-3000000, 3000000);                    // far outside
    default: return in(-(int64_t{1} << 40), int64_t{1} << 40);  // beyond the 32-bit range
  }
}

std::string Describe(uint64_t seed, const TLine& l) {
  std::ostringstream s;
  s << "seed " << seed << ": line (" << l.x0 << ", " << l.y0 << ") -> (" << l.x1 << ", " << l.y1
    << ") on " << l.width << " x " << l.height;
  return s.str();
}

TEST(WalkLine, AgreesWithThePlainReferenceOnRandomLines) {
  int failures = 0;
  for (uint64_t seed = 1; seed <= 40000 && failures < 5; ++seed) {
    std::mt19937_64 rng(seed);
    const int kind = static_cast<int>(seed % 4);
    TLine l;
    l.width = std::uniform_int_distribution<int32_t>(1, 24)(rng);
    l.height = std::uniform_int_distribution<int32_t>(1, 24)(rng);
    l.x0 = Coordinate(rng, kind, l.width);
    l.y0 = Coordinate(rng, kind, l.height);
    // Half of the far lines pass through the surface: one end near it.
    if (kind >= 2 && (seed / 4) % 2 == 0) {
      l.x1 = Coordinate(rng, 0, l.width);
      l.y1 = Coordinate(rng, 0, l.height);
    } else {
      l.x1 = Coordinate(rng, kind, l.width);
      l.y1 = Coordinate(rng, kind, l.height);
    }
    int64_t walkedSteps = 0, referenceSteps = 0;
    const std::vector<TPlot> walked = Walked(l, walkedSteps);
    const std::vector<TPlot> expected = Reference(l, referenceSteps);
    if (walked != expected || walkedSteps != referenceSteps) {
      ++failures;
      ADD_FAILURE() << Describe(seed, l) << ": " << walked.size() << " pixels walked, "
                    << expected.size() << " expected";
    }
  }
}

// The octants and the exact diagonals, on one small surface, each with a
// line that fits and one that starts far away in the same direction.
TEST(WalkLine, AgreesWithThePlainReferenceInEveryOctant) {
  const std::pair<int64_t, int64_t> directions[] = {{7, 3},  {3, 7},   {-3, 7}, {-7, 3},
                                                    {-7, -3}, {-3, -7}, {3, -7}, {7, -3},
                                                    {5, 5},  {-5, 5},  {5, 0},  {0, -5}};
  for (const auto& [dx, dy] : directions) {
    for (const int64_t reach : {int64_t{1}, int64_t{3000000007}}) {
      const TLine l{20, 20, 10 - dx * reach, 10 - dy * reach, 10 + dx, 10 + dy};
      int64_t walkedSteps = 0, referenceSteps = 0;
      const std::vector<TPlot> walked = Walked(l, walkedSteps);
      const std::vector<TPlot> expected = Reference(l, referenceSteps);
      EXPECT_FALSE(expected.empty()) << Describe(0, l);
      EXPECT_EQ(walked, expected) << Describe(0, l);
      EXPECT_EQ(walkedSteps, referenceSteps) << Describe(0, l);
    }
  }
}

}  // namespace
}  // namespace zelk::raster
