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

// One chunk of linear values: pixels where the fast path is sure, a flag
// where the exact computation must decide. Runs over a fixed count so the
// compiler vectorises it.
void FastChunk(const double* x, double k, double c, int32_t* out, unsigned char* exact) {
  const double cTerm = std::fabs(c);
  for (size_t i = 0; i < kChunk; ++i) {
    const double kx = k * x[i];
    const double v = kx + c;
    const double r = (v + kRoundMagic) - kRoundMagic;
    const double tol = (std::fabs(kx) + cTerm) * kTolerance;
    const bool ok = std::fabs(v) < kFastLimit && std::fabs(std::fabs(v - r) - 0.5) > tol;
    out[i] = static_cast<int32_t>(ok ? r : 0.0);
    exact[i] = ok ? 0 : 1;
  }
}

}  // namespace

void TAxisMap::ToPixels(TStrided<const double> Values, size_t n, TStrided<int32_t> Pixels) const {
  if (logarithmic_ || k_ == 0) {
    // A logarithm per value costs far more than the extended arithmetic.
    for (size_t i = 0; i < n; ++i) *Pixels.At(i) = ToPixel(*Values.At(i));
    return;
  }
  const double k = ToDouble(k_);
  const double c = ToDouble(c_);
  alignas(64) double x[kChunk];
  alignas(64) int32_t px[kChunk];
  alignas(64) unsigned char exact[kChunk];
  for (size_t start = 0; start < n; start += kChunk) {
    const size_t count = std::min(kChunk, n - start);
    if (Values.Stride == sizeof(double)) {
      std::memcpy(x, Values.At(start), count * sizeof(double));
    } else {
      for (size_t i = 0; i < count; ++i) std::memcpy(&x[i], Values.At(start + i), sizeof(double));
    }
    for (size_t i = count; i < kChunk; ++i) x[i] = 0;
    FastChunk(x, k, c, px, exact);
    for (size_t i = 0; i < count; ++i) {
      const int32_t p = exact[i] ? ToPixel(x[i]) : px[i];
      std::memcpy(Pixels.At(start + i), &p, sizeof(int32_t));
    }
  }
}

}  // namespace zelk
