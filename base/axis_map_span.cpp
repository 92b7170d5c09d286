// The bulk form of TAxisMap::ToPixel, for rendering passes over many points.
//
// The exact per-point computation runs in extended precision, which the
// vector units do not have. Doubles give the same pixel for almost every
// value: the double result is off from the extended one by a few units in
// the last place, which only matters when the value sits that close to a
// half pixel, where the rounding could go either way. Such values, and
// values that are not finite or would need limiting, go through the exact
// computation, so the bulk form never differs from the per-point call.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/axis_map.h"

namespace zelk {

namespace {

constexpr size_t kChunk = 256;
// Adding and subtracting 1.5 * 2^52 rounds a double of magnitude below 2^51
// to an integer, half to even, in the default rounding mode.
constexpr double kRoundMagic = 6755399441055744.0;
// Below the pixel limit, so the fast path never needs to limit.
constexpr double kFastLimit = 2147483000.0;
// The double result differs from the extended one by a handful of units in
// the last place of the terms; 2^-49 of their size leaves a wide margin.
constexpr double kTolerance = 1.0 / 562949953421312.0;  // 2^-49

// Marks a value the fast path leaves to the exact computation. The exact
// computation limits pixels to +-2147483647, so it never gives this value.
constexpr int32_t kExact = std::numeric_limits<int32_t>::min();

// One chunk of linear values: the rounded pixel where the fast path is
// sure, kExact where the exact computation must decide. Branch-free over a
// fixed count so that it vectorises; built for AVX2 as well, chosen at run
// time. Returns how many values it left to the exact computation.
[[gnu::target_clones("avx2", "default")]]
int32_t FastChunk(const double* x, double k, double c, int32_t* pixel) {
  // The error bound is relative to the terms |k x| + |c|. A value the fast
  // path keeps has |k x + c| < kFastLimit, so |k x| < kFastLimit + |c|: one
  // bound for the whole chunk covers every value's own, and saves a term
  // per value. It sends slightly more values (about one in 10^5) to the
  // exact computation.
  const double tol = (kFastLimit + 2 * std::fabs(c)) * kTolerance;
  // The count is kept in 64-bit lanes, the width of the doubles' masks, so
  // the loop needs no narrowing shuffles.
  int64_t exact = 0;
  for (size_t i = 0; i < kChunk; ++i) {
    const double v = k * x[i] + c;
    const double r = (v + kRoundMagic) - kRoundMagic;
    // NaN fails both tests.
    const bool ok = (std::fabs(v) < kFastLimit) & (std::fabs(std::fabs(v - r) - 0.5) > tol);
    pixel[i] = static_cast<int32_t>(ok ? r : static_cast<double>(kExact));
    exact += ok ? 0 : 1;
  }
  return static_cast<int32_t>(exact);
}

// One axis of one chunk. Contiguous values and pixels are used in place;
// others go through small buffers.
void MapChunk(const TAxisMap& Map, TStrided<const double> Values, size_t start, size_t count,
              TStrided<int32_t> Pixels) {
  alignas(64) double buffer[kChunk];
  alignas(64) int32_t pixelBuffer[kChunk];
  const double* x = buffer;
  if (Values.Stride == sizeof(double) && count == kChunk) {
    x = Values.At(start);
  } else {
    const char* from = reinterpret_cast<const char*>(Values.At(start));
    for (size_t i = 0; i < count; ++i, from += Values.Stride) std::memcpy(&buffer[i], from, sizeof(double));
    for (size_t i = count; i < kChunk; ++i) buffer[i] = 0;
  }
  if (Map.Logarithmic() || Map.K() == 0) {
    // A logarithm per value costs far more than the extended arithmetic.
    for (size_t i = 0; i < count; ++i) {
      const int32_t p = Map.ToPixel(x[i]);
      std::memcpy(Pixels.At(start + i), &p, sizeof(int32_t));
    }
    return;
  }
  const bool inPlace = Pixels.Stride == sizeof(int32_t) && count == kChunk;
  int32_t* px = inPlace ? Pixels.At(start) : pixelBuffer;
  if (FastChunk(x, ToDouble(Map.K()), ToDouble(Map.C()), px) > 0) {
    for (size_t i = 0; i < count; ++i)
      if (px[i] == kExact) px[i] = Map.ToPixel(x[i]);
  }
  if (!inPlace) {
    char* to = reinterpret_cast<char*>(Pixels.At(start));
    for (size_t i = 0; i < count; ++i, to += Pixels.Stride) std::memcpy(to, &px[i], sizeof(int32_t));
  }
}

}  // namespace

void TAxisMap::ToPixels(TStrided<const double> Values, size_t n, TStrided<int32_t> Pixels) const {
  for (size_t start = 0; start < n; start += kChunk)
    MapChunk(*this, Values, start, std::min(kChunk, n - start), Pixels);
}

void MapPoints(const TAxisMap& MapX, const TAxisMap& MapY, TStrided<const double> X,
               TStrided<const double> Y, size_t n, TStrided<int32_t> PX, TStrided<int32_t> PY) {
  // Both axes chunk by chunk: points stored as structs are read from memory
  // once, not once per axis.
  for (size_t start = 0; start < n; start += kChunk) {
    const size_t count = std::min(kChunk, n - start);
    MapChunk(MapX, X, start, count, PX);
    MapChunk(MapY, Y, start, count, PY);
  }
}

}  // namespace zelk
