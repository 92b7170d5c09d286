#include "base/axis_map_kernels.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "base/axis_map.h"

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

// The double result differs from the extended one by a few units of
// u = 2^-53 of the terms |K t| + |C|. A kept value has |K t + C| below
// kKeptLimit, so |K t| < kKeptLimit + |C|: one bound covers every value's
// own and saves a term per value. The double arithmetic (fused or not) is
// off by at most u |K t| for K, u |K t| for the product, u |C| for C, and
// u |v| for the sum; the exact result is a double too, a further u |v|, and
// its extended arithmetic adds a few 2^-64. That is below
// 4 u kKeptLimit + 3 u |C| on a linear axis. On a logarithmic axis t itself
// is off by kLogRelativeError (4.5 u) of |t|, which adds 4.5 u
// (kKeptLimit + |C|): in all below 8.5 u kKeptLimit + 7.5 u |C|. 2^-49 of
// kKeptLimit + 2 |C| is 16 u kKeptLimit + 32 u |C|, a margin of about two
// over either, and sends about one value in 10^5 to the exact computation.
double HalfMinusTolerance(TAxisFactors F) {
  return 0.5 - (kKeptLimit + 2 * std::fabs(F.C)) * (1.0 / 562949953421312.0);  // 2^-49
}

// The natural logarithm of a normal, positive, finite x.
//
// x = 2^k m with m in [sqrt(1/2), sqrt(2)), found on the bits: adding
// kToUnitBits moves an x with m in that range and k = 0 to the exponent
// field of 1, so the field of the sum is k + 1023 and its mantissa bits are
// m's, less those of sqrt(1/2). Then with f = m - 1 (exact: m is near 1)
// and s = f / (2 + f), |s| <= 3 - 2 sqrt(2) < 0.17158 and
//   ln m = 2 atanh s = 2 s + s^3 P(s^2) = f - s (f - z P(z)),  z = s^2,
// since 2 s = f - s f, with P the series of atanh, sum 2 z^j / (2j+3). z
// stays below 0.02944. kLogSeries is that series to z^9, Chebyshev-
// economised over [0, 0.02944] to z^6: the z^9, z^8 and z^7 terms are
// replaced by their best fits of lower degree (taking out a multiple of the
// shifted Chebyshev polynomial, at most 1 on the interval), in exact
// rational arithmetic. Those fits and the series left out after z^9 move P
// by less than 2^-51.3, and P reaches ln m multiplied by s z, while
// |ln m| >= 2 |s|: less than 0.05u of |ln m|, u = 2^-53. ln x = k ln 2 +
// ln m, with ln 2 split so that k kLn2High is exact for every |k| <= 1024.
//
// The error in units u of |ln x|, without fused operations (fusing only
// removes roundings): s is off by 2u (two roundings), z by 5u, P by 2.2u
// (positive terms, the first holding all but 3%), z P by 8.2u; |z P| <=
// 0.067 |f|, so f - z P is off by 1.6u of itself, s (f - z P) by 4.6u; that
// product is at most 0.2 of |ln m|, so ln m is off by 0.9u from it, u from
// its rounding and 0.05u from the series: 2u. With k != 0, |ln x| >=
// |k| ln 2 / 2 >= |ln m|, and the two additions round once each: below 4.1u
// in all, under kLogRelativeError.
constexpr uint64_t kSqrtHalfBits = 0x3FE6A09E667F3BCD;  // the double nearest sqrt(1/2)
constexpr uint64_t kToUnitBits = 0x3FF0000000000000 - kSqrtHalfBits;
constexpr uint64_t kMantissaBits = 0x000FFFFFFFFFFFFF;
// A double whose exponent field holds 2^52: or-ing a small integer into its
// mantissa and subtracting 2^52 gives that integer as a double.
constexpr uint64_t kTwo52Bits = 0x4330000000000000;
constexpr double kTwo52PlusBias = 4503599627370496.0 + 1023;
constexpr double kLn2High = 0x1.62e42fefa38p-1;  // 42 significant bits
constexpr double kLn2Low = 0x1.ef35793c7673p-45;
constexpr int kLogTerms = 7;
// Near 2/3, 2/5, 2/7, ..., 2/15, all positive.
constexpr double kLogSeries[kLogTerms] = {0x1.5555555555558p-1, 0x1.9999999995283p-2, 0x1.2492492dfa899p-2,
                                          0x1.c71c62db09831p-3, 0x1.7462b7537754ep-3, 0x1.39fe118c28698p-3,
                                          0x1.2b5ba876a826fp-3};

// Written as plain operations without branches so that the compiler
// vectorises the loops that call it.
[[gnu::always_inline]] inline double NaturalLog(double x) {
  const uint64_t shifted = std::bit_cast<uint64_t>(x) + kToUnitBits;
  const double k = std::bit_cast<double>((shifted >> 52) | kTwo52Bits) - kTwo52PlusBias;
  const double m = std::bit_cast<double>((shifted & kMantissaBits) + kSqrtHalfBits);
  const double f = m - 1;
  const double s = f / (2 + f);
  const double z = s * s;
  double p = kLogSeries[kLogTerms - 1];
  for (int j = kLogTerms - 2; j >= 0; --j) p = p * z + kLogSeries[j];
  const double lnM = f - s * (f - z * p);
  return k * kLn2High + (k * kLn2Low + lnM);
}

// Values go in blocks of this many. On a logarithmic axis the logarithms
// and the pixels of a block are two passes: one loop doing both holds so
// many operations waiting on the division that the processor runs out of
// room to overlap one step with the next, and takes almost twice as long.
constexpr size_t kPortableChunk = 256;
// How far ahead (in doubles) the wide kernels ask for memory.
constexpr int64_t kPrefetchAhead = 1024;

// The limits of an offset pixel.
constexpr double kLowestPixel = -2147483648.0, kHighestPixel = 2147483647.0;

// The unrounded pixel of x, given t = ln x on a logarithmic axis: K t + C;
// BelowLogFloor for values at or below the floor (negative infinity
// included); NaN, which the caller leaves to the exact computation, for NaN
// and positive infinity (whose t means nothing).
template <bool Log>
[[gnu::always_inline]] inline double PixelValue(double x, double t, const TAxisFactors& f) {
  if constexpr (!Log) {
    return f.K * x + f.C;
  } else {
    // x 0 is NaN for NaN and infinities and a zero otherwise.
    const double mapped = f.K * (t + x * 0) + f.C;
    // Chosen on the bits: the compiler turns a select of doubles here into a
    // branch, and then does not vectorise the loop.
    const uint64_t below = uint64_t{0} - uint64_t{x <= kLogFloor};
    return std::bit_cast<double>((std::bit_cast<uint64_t>(mapped) & ~below) |
                                 (std::bit_cast<uint64_t>(f.BelowLogFloor) & below));
  }
}

// One full chunk, branch-free over a fixed count so that it vectorises; t
// holds the logarithms on a logarithmic axis. |v - r| never exceeds a half,
// so a value away from the tie has it below the bound; NaN fails the test.
// A kept r is the exact pixel before the offset, which whole numbers of this
// size add to exactly.
template <bool Log>
[[gnu::always_inline]] inline bool ChunkPixels(const double* x, const double* t, const TAxisFactors& f,
                                               double bound, int32_t* pixel) {
  int64_t exact = 0;
  for (size_t i = 0; i < kPortableChunk; ++i) {
    const double v = PixelValue<Log>(x[i], t[i], f);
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

[[gnu::target_clones("avx2", "default")]]
bool PortableLinearChunk(const double* x, TAxisFactors f, double bound, int32_t* pixel) {
  return ChunkPixels<false>(x, x, f, bound, pixel);
}

[[gnu::target_clones("avx2", "default")]]
void PortableLogs(const double* x, size_t n, double* logs) {
  for (size_t i = 0; i < n; ++i) logs[i] = NaturalLog(x[i]);
}

[[gnu::target_clones("avx2", "default")]]
bool PortableLogChunk(const double* x, TAxisFactors f, double bound, int32_t* pixel) {
  alignas(64) double logs[kPortableChunk];
  PortableLogs(x, kPortableChunk, logs);
  return ChunkPixels<true>(x, logs, f, bound, pixel);
}

// Copies count values Stride bytes apart together.
void Gather(const double* Values, ptrdiff_t Stride, size_t start, size_t count, double* buffer) {
  const char* from = reinterpret_cast<const char*>(Values) + static_cast<ptrdiff_t>(start) * Stride;
  for (size_t i = 0; i < count; ++i, from += Stride) std::memcpy(&buffer[i], from, sizeof(double));
}

}  // namespace

TAxisFactors FactorsOf(const TAxisMap& Map, int64_t Offset) {
  return {ToDouble(Map.K()), ToDouble(Map.C()), static_cast<double>(Offset), Map.Logarithmic(),
          static_cast<double>(Map.BelowLogFloor())};
}

void NaturalLogsPortable(const double* Values, size_t n, double* Logs) {
  PortableLogs(Values, n, Logs);
}

bool MapValuesPortable(const double* Values, ptrdiff_t Stride, size_t n, TAxisFactors F, int32_t* Pixels) {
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
    const bool left = F.Logarithmic ? PortableLogChunk(x, F, bound, px) : PortableLinearChunk(x, F, bound, px);
    any = left || any;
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
  __m512d K, C, Bound, Offset, Highest, Lowest, BelowLogFloor;
  __m256i Exact;
};

[[gnu::target("avx512f,avx512vl"), gnu::always_inline]]
inline TWideFactors WideFactorsOf(TAxisFactors F) {
  return {_mm512_set1_pd(F.K),
          _mm512_set1_pd(F.C),
          _mm512_set1_pd(HalfMinusTolerance(F)),
          _mm512_set1_pd(F.Offset),
          _mm512_set1_pd(kHighestPixel),
          _mm512_set1_pd(kLowestPixel),
          _mm512_set1_pd(F.BelowLogFloor),
          _mm256_set1_epi32(kExactPixel)};
}

// NaturalLog over eight lanes, the same operations fused.
[[gnu::target("avx512f,avx512vl"), gnu::always_inline]]
inline __m512d WideLog(__m512d x) {
  const __m512i shifted = _mm512_add_epi64(_mm512_castpd_si512(x), _mm512_set1_epi64(kToUnitBits));
  const __m512i exponent = _mm512_or_si512(_mm512_srli_epi64(shifted, 52), _mm512_set1_epi64(kTwo52Bits));
  const __m512d k = _mm512_sub_pd(_mm512_castsi512_pd(exponent), _mm512_set1_pd(kTwo52PlusBias));
  const __m512i mantissa = _mm512_and_si512(shifted, _mm512_set1_epi64(kMantissaBits));
  const __m512d m = _mm512_castsi512_pd(_mm512_add_epi64(mantissa, _mm512_set1_epi64(kSqrtHalfBits)));
  const __m512d f = _mm512_sub_pd(m, _mm512_set1_pd(1));
  const __m512d s = _mm512_div_pd(f, _mm512_add_pd(f, _mm512_set1_pd(2)));
  const __m512d z = _mm512_mul_pd(s, s);
  __m512d p = _mm512_set1_pd(kLogSeries[kLogTerms - 1]);
  for (int j = kLogTerms - 2; j >= 0; --j) p = _mm512_fmadd_pd(p, z, _mm512_set1_pd(kLogSeries[j]));
  const __m512d lnM = _mm512_fnmadd_pd(s, _mm512_fnmadd_pd(z, p, f), f);
  const __m512d low = _mm512_fmadd_pd(k, _mm512_set1_pd(kLn2Low), lnM);
  return _mm512_fmadd_pd(k, _mm512_set1_pd(kLn2High), low);
}

// Eight pixels of x (with t = ln x on a logarithmic axis, as PixelValue).
// A lane is kept when it is away from a tie and its rounded value needs no
// limiting (NaN and infinities fail the tie test); others read kExactPixel.
// An offset pixel limited to -2^31 reads kExactPixel too, which the exact
// computation then confirms.
template <bool Log>
[[gnu::target("avx512f,avx512vl"), gnu::always_inline]]
inline __m256i WidePixels(__m512d x, __m512d t, const TWideFactors& f) {
  __m512d v;
  __mmask8 kept = 0xFF;
  if constexpr (!Log) {
    v = _mm512_fmadd_pd(x, f.K, f.C);
  } else {
    // NaN and positive infinity have no meaningful t.
    kept = _mm512_cmp_pd_mask(x, _mm512_set1_pd(DBL_MAX), _CMP_LE_OQ);
    const __mmask8 below = _mm512_cmp_pd_mask(x, _mm512_set1_pd(kLogFloor), _CMP_LE_OQ);
    v = _mm512_mask_blend_pd(below, _mm512_fmadd_pd(t, f.K, f.C), f.BelowLogFloor);
  }
  // Half to even, the default rounding.
  const __m512d r = _mm512_roundscale_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
  kept = _mm512_mask_cmp_pd_mask(kept, _mm512_abs_pd(_mm512_sub_pd(v, r)), f.Bound, _CMP_LT_OQ);
  // The exact computation limits r; a kept one needs no limiting.
  kept = _mm512_mask_cmp_pd_mask(kept, _mm512_abs_pd(r), f.Highest, _CMP_LE_OQ);
  const __m512d o = _mm512_min_pd(_mm512_max_pd(_mm512_add_pd(r, f.Offset), f.Lowest), f.Highest);
  return _mm512_mask_cvtpd_epi32(f.Exact, kept, o);
}

// WideLog over n values, the last step masked.
[[gnu::target("avx512f,avx512vl"), gnu::always_inline]]
inline void WideLogs(const double* Values, size_t n, double* Logs) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) _mm512_storeu_pd(Logs + i, WideLog(_mm512_loadu_pd(Values + i)));
  if (i < n) {
    const __mmask8 lanes = static_cast<__mmask8>((1u << (n - i)) - 1);
    _mm512_mask_storeu_pd(Logs + i, lanes, WideLog(_mm512_maskz_loadu_pd(lanes, Values + i)));
  }
}

// Eight values per step, contiguous; on a logarithmic axis block by block,
// the logarithms first (see kPortableChunk).
template <bool Log>
[[gnu::target("avx512f,avx512vl")]]
bool MapContiguousAvx512(const double* Values, size_t n, TAxisFactors F, int32_t* Pixels) {
  const TWideFactors f = WideFactorsOf(F);
  __m256i lowest = _mm256_set1_epi32(std::numeric_limits<int32_t>::max());
  alignas(64) double logs[kPortableChunk];
  for (size_t start = 0; start < n; start += kPortableChunk) {
    const size_t count = std::min(kPortableChunk, n - start);
    const double* x = Values + start;
    int32_t* pixels = Pixels + start;
    if constexpr (Log) WideLogs(x, count, logs);
    const double* t = Log ? logs : x;
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
      const __m256i p = WidePixels<Log>(_mm512_loadu_pd(x + i), _mm512_loadu_pd(t + i), f);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), p);
      lowest = _mm256_min_epi32(lowest, p);
    }
    if (i < count) {
      const __mmask8 lanes = static_cast<__mmask8>((1u << (count - i)) - 1);
      const __m256i p =
          WidePixels<Log>(_mm512_maskz_loadu_pd(lanes, x + i), _mm512_maskz_loadu_pd(lanes, t + i), f);
      _mm256_mask_storeu_epi32(pixels + i, lanes, p);
      lowest = _mm256_mask_min_epi32(lowest, lanes, lowest, p);
    }
  }
  return _mm256_cmpeq_epi32_mask(lowest, f.Exact) != 0;
}

bool MapContiguous(const double* Values, size_t n, TAxisFactors F, int32_t* Pixels) {
  return F.Logarithmic ? MapContiguousAvx512<true>(Values, n, F, Pixels)
                       : MapContiguousAvx512<false>(Values, n, F, Pixels);
}

}  // namespace

[[gnu::target("avx512f,avx512vl")]]
void NaturalLogsAvx512(const double* Values, size_t n, double* Logs) {
  WideLogs(Values, n, Logs);
}

bool MapValuesAvx512(const double* Values, ptrdiff_t Stride, size_t n, TAxisFactors F, int32_t* Pixels) {
  if (Stride == sizeof(double)) return MapContiguous(Values, n, F, Pixels);
  // Spread values are copied together first: the processor's gather
  // instruction is slower here than plain loads.
  alignas(64) double buffer[kPortableChunk];
  bool any = false;
  for (size_t start = 0; start < n; start += kPortableChunk) {
    const size_t count = std::min(kPortableChunk, n - start);
    Gather(Values, Stride, start, count, buffer);
    any = MapContiguous(buffer, count, F, Pixels + start) || any;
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

// The m registers (eight doubles each) that hold eight records from at.
[[gnu::target("avx512f,avx512vl"), gnu::always_inline]]
inline void LoadEightRecords(const double* at, int64_t m, __m512d* r) {
  // The processor's own prefetching falls behind on records; asking for
  // them several kilobytes ahead keeps the memory busy while these are
  // computed (a read past the end is harmless for a prefetch).
  for (int64_t k = 0; k < m; ++k) _mm_prefetch(reinterpret_cast<const char*>(at + kPrefetchAhead + 8 * k), _MM_HINT_T0);
  r[0] = _mm512_loadu_pd(at);
  r[1] = _mm512_loadu_pd(at + 8);
  r[2] = m > 2 ? _mm512_loadu_pd(at + 16) : r[1];
  r[3] = m > 3 ? _mm512_loadu_pd(at + 24) : r[2];
}

}  // namespace

[[gnu::target("avx512f,avx512vl")]]
bool MapRecordsAvx512(const double* X, const double* Y, ptrdiff_t Stride, size_t n, bool Followed,
                      TAxisFactors FX, TAxisFactors FY, int32_t* PX, int32_t* PY) {
  const int64_t m = Stride / static_cast<ptrdiff_t>(sizeof(double));
  const double* base = std::min(X, Y);
  const TFieldLanes xLanes = FieldLanes(m, X - base), yLanes = FieldLanes(m, Y - base);
  // Eight records span 8 m doubles from the first record's lower field; the
  // last of them may reach into the next record, so a block needs one.
  const size_t whole = n % 8 != 0 || Followed ? n / 8 * 8 : std::max<size_t>(n, 8) - 8;
  bool any = false;
  if (!FX.Logarithmic && !FY.Logarithmic) {
    // Both pixels at once, straight from the records.
    const TWideFactors fx = WideFactorsOf(FX), fy = WideFactorsOf(FY);
    __m256i lowest = _mm256_set1_epi32(std::numeric_limits<int32_t>::max());
    for (size_t i = 0; i < whole; i += 8) {
      __m512d r[4];
      LoadEightRecords(base + static_cast<int64_t>(i) * m, m, r);
      const __m512d x = Field(r, xLanes), y = Field(r, yLanes);
      const __m256i px = WidePixels<false>(x, x, fx), py = WidePixels<false>(y, y, fy);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(PX + i), px);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(PY + i), py);
      lowest = _mm256_min_epi32(lowest, _mm256_min_epi32(px, py));
    }
    any = _mm256_cmpeq_epi32_mask(lowest, fx.Exact) != 0;
  } else {
    // A logarithm takes two passes over a block (see kPortableChunk): the
    // fields are sorted into two arrays first, then mapped as arrays.
    alignas(64) double xs[kPortableChunk], ys[kPortableChunk];
    for (size_t start = 0; start < whole; start += kPortableChunk) {
      const size_t count = std::min(kPortableChunk, whole - start);
      for (size_t j = 0; j < count; j += 8) {
        __m512d r[4];
        LoadEightRecords(base + static_cast<int64_t>(start + j) * m, m, r);
        _mm512_store_pd(xs + j, Field(r, xLanes));
        _mm512_store_pd(ys + j, Field(r, yLanes));
      }
      any = MapContiguous(xs, count, FX, PX + start) || any;
      any = MapContiguous(ys, count, FY, PY + start) || any;
    }
  }
  if (whole < n) {
    any = MapValuesAvx512(X + static_cast<int64_t>(whole) * m, Stride, n - whole, FX, PX + whole) || any;
    any = MapValuesAvx512(Y + static_cast<int64_t>(whole) * m, Stride, n - whole, FY, PY + whole) || any;
  }
  return any;
}

#pragma GCC diagnostic pop

#else

bool HasAvx512() { return false; }
bool MapRecordsAvx512(const double* X, const double* Y, ptrdiff_t Stride, size_t n, bool, TAxisFactors FX,
                      TAxisFactors FY, int32_t* PX, int32_t* PY) {
  const bool x = MapValuesPortable(X, Stride, n, FX, PX);
  return MapValuesPortable(Y, Stride, n, FY, PY) || x;
}
bool MapValuesAvx512(const double* Values, ptrdiff_t Stride, size_t n, TAxisFactors F, int32_t* Pixels) {
  return MapValuesPortable(Values, Stride, n, F, Pixels);
}
void NaturalLogsAvx512(const double* Values, size_t n, double* Logs) {
  NaturalLogsPortable(Values, n, Logs);
}

#endif

bool MapRecords(const double* X, const double* Y, ptrdiff_t Stride, size_t n, bool Followed, TAxisFactors FX,
                TAxisFactors FY, int32_t* PX, int32_t* PY) {
  const ptrdiff_t apart = reinterpret_cast<const char*>(Y) - reinterpret_cast<const char*>(X);
  const bool wide = HasAvx512() && (Stride == 16 || Stride == 24 || Stride == 32) && apart != 0 &&
                    apart % static_cast<ptrdiff_t>(sizeof(double)) == 0 && apart < Stride && -apart < Stride;
  if (wide) return MapRecordsAvx512(X, Y, Stride, n, Followed, FX, FY, PX, PY);
  const bool x = MapValues(X, Stride, n, FX, PX);
  return MapValues(Y, Stride, n, FY, PY) || x;
}

bool MapValues(const double* Values, ptrdiff_t Stride, size_t n, TAxisFactors F, int32_t* Pixels) {
  return HasAvx512() ? MapValuesAvx512(Values, Stride, n, F, Pixels)
                     : MapValuesPortable(Values, Stride, n, F, Pixels);
}

}  // namespace zelk::axis_kernels
