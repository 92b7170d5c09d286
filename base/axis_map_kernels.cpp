#include "base/axis_map_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zelk::axis_kernels {

namespace {

// Adding and subtracting 1.5 * 2^52 rounds a double of magnitude below 2^51
// to an integer, half to even, in the default rounding mode.
constexpr double kRoundMagic = 6755399441055744.0;
// A value the kernels keep rounds into the 32-bit range, so it is below
// this in magnitude.
constexpr double kKeptLimit = 2147483649.0;  // 2^31 + 1

// The double result differs from the extended one by a few units in the
// last place of the terms |K x| + |C|. A kept value has |K x + C| below
// kKeptLimit, so |K x| < kKeptLimit + |C|: one bound covers every value's
// own and saves a term per value. 2^-49 of the terms leaves a wide margin
// over the handful of units the double arithmetic (fused or not) can be off,
// and sends about one value in 10^5 to the exact computation.
double HalfMinusTolerance(TLinearFactors F) {
  return 0.5 - (kKeptLimit + 2 * std::fabs(F.C)) * (1.0 / 562949953421312.0);  // 2^-49
}

constexpr size_t kPortableChunk = 256;
// How far ahead (in doubles) the wide kernels ask for memory.
constexpr int64_t kPrefetchAhead = 1024;

// The limits of an offset pixel.
constexpr double kLowestPixel = -2147483648.0, kHighestPixel = 2147483647.0;

// One full chunk, branch-free over a fixed count so that it vectorises.
// |v - r| never exceeds a half, so a value away from the tie has it below
// the bound; NaN fails the test. A kept r is the exact pixel before the
// offset, which whole numbers of this size add to exactly.
[[gnu::target_clones("avx2", "default")]]
bool PortableChunk(const double* x, TLinearFactors f, double bound, int32_t* pixel) {
  int64_t exact = 0;
  for (size_t i = 0; i < kPortableChunk; ++i) {
    const double v = f.K * x[i] + f.C;
    const double r = (v + kRoundMagic) - kRoundMagic;
    // Out of range values must not reach the conversion.
    const bool ok = (std::fabs(v) < kHighestPixel) & (std::fabs(v - r) < bound);
    const double o = std::min(std::max(r + f.Offset, kLowestPixel), kHighestPixel);
    const int32_t p = static_cast<int32_t>(ok ? o : static_cast<double>(kExactPixel));
    pixel[i] = p;
    // A pixel limited to -2^31 reads kExactPixel as well.
    exact += p == kExactPixel ? 1 : 0;
  }
  return exact != 0;
}

// Copies count values Stride bytes apart together.
void Gather(const double* Values, ptrdiff_t Stride, size_t start, size_t count, double* buffer) {
  const char* from = reinterpret_cast<const char*>(Values) + static_cast<ptrdiff_t>(start) * Stride;
  for (size_t i = 0; i < count; ++i, from += Stride) std::memcpy(&buffer[i], from, sizeof(double));
}

}  // namespace

bool MapLinearPortable(const double* Values, ptrdiff_t Stride, size_t n, TLinearFactors F, int32_t* Pixels) {
  const double bound = HalfMinusTolerance(F);
  alignas(64) double buffer[kPortableChunk];
  alignas(64) int32_t pixelBuffer[kPortableChunk];
  bool any = false;
  for (size_t start = 0; start < n; start += kPortableChunk) {
    const size_t count = std::min(kPortableChunk, n - start);
    const double* x = buffer;
    if (Stride == sizeof(double) && count == kPortableChunk) {
      x = Values + start;
    } else {
      Gather(Values, Stride, start, count, buffer);
      // Padding repeats a real value, so it adds no doubtful lane of its own.
      std::fill(buffer + count, buffer + kPortableChunk, buffer[0]);
    }
    const bool full = count == kPortableChunk;
    int32_t* px = full ? Pixels + start : pixelBuffer;
    any = PortableChunk(x, F, bound, px) || any;
    if (!full) std::copy(pixelBuffer, pixelBuffer + count, Pixels + start);
  }
  return any;
}

#if defined(__x86_64__)

bool HasAvx512() {
  // The run-time check covers the operating system's support of the wide
  // registers as well as the processor's.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl");
  return has;
}

// GCC 12 reports the deliberately undefined pass-through operand inside its
// own min/max intrinsics as maybe uninitialised.
#pragma GCC diagnostic push
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

struct TWideFactors {
  __m512d K, C, Magic, Bound, Offset, Highest, Lowest;
  __m256i Exact;
};

[[gnu::target("avx512f,avx512vl"), gnu::always_inline]]
inline TWideFactors WideFactorsOf(TLinearFactors F) {
  return {_mm512_set1_pd(F.K),
          _mm512_set1_pd(F.C),
          _mm512_set1_pd(kRoundMagic),
          _mm512_set1_pd(HalfMinusTolerance(F)),
          _mm512_set1_pd(F.Offset),
          _mm512_set1_pd(kHighestPixel),
          _mm512_set1_pd(kLowestPixel),
          _mm256_set1_epi32(kExactPixel)};
}

// Eight pixels. A lane is kept when it is away from a tie and its rounded
// value needs no limiting (NaN and infinities fail the tie test); others
// read kExactPixel. An offset pixel limited to -2^31 reads kExactPixel too,
// which the exact computation then confirms.
[[gnu::target("avx512f,avx512vl"), gnu::always_inline]]
inline __m256i WidePixels(__m512d x, const TWideFactors& f) {
  const __m512d v = _mm512_fmadd_pd(x, f.K, f.C);
  const __m512d r = _mm512_sub_pd(_mm512_add_pd(v, f.Magic), f.Magic);
  __mmask8 kept = _mm512_cmp_pd_mask(_mm512_abs_pd(_mm512_sub_pd(v, r)), f.Bound, _CMP_LT_OQ);
  // The exact computation limits r; a kept one needs no limiting.
  kept = _mm512_mask_cmp_pd_mask(kept, _mm512_abs_pd(r), f.Highest, _CMP_LE_OQ);
  const __m512d o = _mm512_min_pd(_mm512_max_pd(_mm512_add_pd(r, f.Offset), f.Lowest), f.Highest);
  return _mm512_mask_cvtpd_epi32(f.Exact, kept, o);
}

}  // namespace

// Eight values per step, contiguous.
[[gnu::target("avx512f,avx512vl")]]
bool MapContiguousAvx512(const double* Values, size_t n, TLinearFactors F, int32_t* Pixels) {
  const TWideFactors f = WideFactorsOf(F);
  __m256i lowest = _mm256_set1_epi32(std::numeric_limits<int32_t>::max());
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i p = WidePixels(_mm512_loadu_pd(Values + i), f);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(Pixels + i), p);
    lowest = _mm256_min_epi32(lowest, p);
  }
  if (i < n) {
    const __mmask8 lanes = static_cast<__mmask8>((1u << (n - i)) - 1);
    const __m256i p = WidePixels(_mm512_maskz_loadu_pd(lanes, Values + i), f);
    _mm256_mask_storeu_epi32(Pixels + i, lanes, p);
    lowest = _mm256_mask_min_epi32(lowest, lanes, lowest, p);
  }
  return _mm256_cmpeq_epi32_mask(lowest, f.Exact) != 0;
}

bool MapLinearAvx512(const double* Values, ptrdiff_t Stride, size_t n, TLinearFactors F, int32_t* Pixels) {
  if (Stride == sizeof(double)) return MapContiguousAvx512(Values, n, F, Pixels);
  // Spread values are copied together first: the processor's gather
  // instruction is slower here than plain loads.
  alignas(64) double buffer[kPortableChunk];
  bool any = false;
  for (size_t start = 0; start < n; start += kPortableChunk) {
    const size_t count = std::min(kPortableChunk, n - start);
    Gather(Values, Stride, start, count, buffer);
    any = MapContiguousAvx512(buffer, count, F, Pixels + start) || any;
  }
  return any;
}

namespace {

// Sorts one field of eight records into lanes: the records are the m
// registers r[0..m) (eight doubles each), the field's double j lies at
// index j m + offset of them.
struct TFieldLanes {
  __m512i Low, High;  // two-register permutes of r[0..1] and r[2..3]
  __mmask8 FromHigh;  // lanes taken from the second pair
};

[[gnu::target("avx512f,avx512vl")]]
TFieldLanes FieldLanes(int64_t m, int64_t offset) {
  alignas(64) int64_t low[8], high[8];
  unsigned fromHigh = 0;
  for (int64_t j = 0; j < 8; ++j) {
    const int64_t t = j * m + offset;
    low[j] = t & 15;
    high[j] = (t - 16) & 15;
    if (t >= 16) fromHigh |= 1u << j;
  }
  return {_mm512_load_si512(low), _mm512_load_si512(high), static_cast<__mmask8>(fromHigh)};
}

[[gnu::target("avx512f,avx512vl"), gnu::always_inline]]
inline __m512d Field(const __m512d* r, const TFieldLanes& f) {
  const __m512d low = _mm512_permutex2var_pd(r[0], f.Low, r[1]);
  if (f.FromHigh == 0) return low;
  return _mm512_mask_blend_pd(f.FromHigh, low, _mm512_permutex2var_pd(r[2], f.High, r[3]));
}

}  // namespace

[[gnu::target("avx512f,avx512vl")]]
bool MapRecordsAvx512(const double* X, const double* Y, ptrdiff_t Stride, size_t n, bool Followed,
                      TLinearFactors FX, TLinearFactors FY, int32_t* PX, int32_t* PY) {
  const int64_t m = Stride / static_cast<ptrdiff_t>(sizeof(double));
  const double* base = std::min(X, Y);
  const TFieldLanes xLanes = FieldLanes(m, X - base), yLanes = FieldLanes(m, Y - base);
  const TWideFactors fx = WideFactorsOf(FX), fy = WideFactorsOf(FY);
  __m256i lowest = _mm256_set1_epi32(std::numeric_limits<int32_t>::max());
  size_t i = 0;
  // Eight records span 8 m doubles from the first record's lower field; the
  // last of them may reach into the next record, so a block needs one.
  for (; i + 8 < n || (i + 8 == n && Followed); i += 8) {
    const double* at = base + static_cast<int64_t>(i) * m;
    __m512d r[4];
    // The processor's own prefetching falls behind on records; asking for
    // them several kilobytes ahead keeps the memory busy while these are
    // computed (a read past the end is harmless for a prefetch).
    for (int64_t k = 0; k < m; ++k) _mm_prefetch(reinterpret_cast<const char*>(at + kPrefetchAhead + 8 * k), _MM_HINT_T0);
    r[0] = _mm512_loadu_pd(at);
    r[1] = _mm512_loadu_pd(at + 8);
    r[2] = m > 2 ? _mm512_loadu_pd(at + 16) : r[1];
    r[3] = m > 3 ? _mm512_loadu_pd(at + 24) : r[2];
    const __m256i px = WidePixels(Field(r, xLanes), fx), py = WidePixels(Field(r, yLanes), fy);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(PX + i), px);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(PY + i), py);
    lowest = _mm256_min_epi32(lowest, _mm256_min_epi32(px, py));
  }
  bool any = _mm256_cmpeq_epi32_mask(lowest, fx.Exact) != 0;
  if (i < n) {
    any = MapLinearAvx512(X + static_cast<int64_t>(i) * m, Stride, n - i, FX, PX + i) || any;
    any = MapLinearAvx512(Y + static_cast<int64_t>(i) * m, Stride, n - i, FY, PY + i) || any;
  }
  return any;
}

#pragma GCC diagnostic pop

#else

bool HasAvx512() { return false; }
bool MapRecordsAvx512(const double* X, const double* Y, ptrdiff_t Stride, size_t n, bool, TLinearFactors FX,
                      TLinearFactors FY, int32_t* PX, int32_t* PY) {
  const bool x = MapLinearPortable(X, Stride, n, FX, PX);
  return MapLinearPortable(Y, Stride, n, FY, PY) || x;
}
bool MapLinearAvx512(const double* Values, ptrdiff_t Stride, size_t n, TLinearFactors F, int32_t* Pixels) {
  return MapLinearPortable(Values, Stride, n, F, Pixels);
}

#endif

bool MapRecords(const double* X, const double* Y, ptrdiff_t Stride, size_t n, bool Followed, TLinearFactors FX,
                TLinearFactors FY, int32_t* PX, int32_t* PY) {
  const ptrdiff_t apart = reinterpret_cast<const char*>(Y) - reinterpret_cast<const char*>(X);
  const bool wide = HasAvx512() && (Stride == 16 || Stride == 24 || Stride == 32) && apart != 0 &&
                    apart % static_cast<ptrdiff_t>(sizeof(double)) == 0 && apart < Stride && -apart < Stride;
  if (wide) return MapRecordsAvx512(X, Y, Stride, n, Followed, FX, FY, PX, PY);
  const bool x = MapLinear(X, Stride, n, FX, PX);
  return MapLinear(Y, Stride, n, FY, PY) || x;
}

bool MapLinear(const double* Values, ptrdiff_t Stride, size_t n, TLinearFactors F, int32_t* Pixels) {
  return HasAvx512() ? MapLinearAvx512(Values, Stride, n, F, Pixels)
                     : MapLinearPortable(Values, Stride, n, F, Pixels);
}

}  // namespace zelk::axis_kernels
