// The double-precision kernels behind TAxisMap::ToPixels.
//
// Each kernel maps n world values through pixel = K t + C in doubles, with
// t the value itself on a linear axis and its natural logarithm on a
// logarithmic one, rounds half to even and adds a whole-pixel Offset
// (limited to 32 bits), which places the pixels on a larger canvas. Where a
// value lies so close to a half pixel that the double result might round
// the other way than the exact (extended) computation, or is not finite, or
// falls outside the pixel range, the kernel writes kExactPixel instead and
// leaves the value to the caller's exact computation. Every other pixel
// equals the exact one.
//
// Two kernels: a portable one (vectorised by the compiler, with an AVX2
// build chosen at run time) and a 512-bit one written with intrinsics, for
// machines that have AVX-512. Both are here so that tests can hold each to
// the exact computation on any machine that can run it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>

namespace zelk {
class TAxisMap;
}

namespace zelk::axis_kernels {

// Marks a value left to the exact computation. The exact computation limits
// pixels to +-2147483647, so it never gives this value.
inline constexpr int32_t kExactPixel = std::numeric_limits<int32_t>::min();

struct TAxisFactors {
  double K = 0;
  double C = 0;
  // A whole number of pixels, below 2^33 in magnitude.
  double Offset = 0;
  // t is ln(value); values at or below kLogFloor land on BelowLogFloor.
  bool Logarithmic = false;
  double BelowLogFloor = 0;
};

// The factors of Map, with a whole-pixel Offset.
TAxisFactors FactorsOf(const TAxisMap& Map, int64_t Offset);

// The portable kernel. Values are Stride bytes apart; pixels are contiguous.
// Returns whether any pixel is kExactPixel.
bool MapValuesPortable(const double* Values, ptrdiff_t Stride, size_t n, TAxisFactors F,
                       int32_t* Pixels);

// Whether this machine (and its operating system) runs AVX-512 code.
bool HasAvx512();
// The 512-bit kernel, same contract; call only when HasAvx512().
bool MapValuesAvx512(const double* Values, ptrdiff_t Stride, size_t n, TAxisFactors F,
                     int32_t* Pixels);

// Points whose x and y are doubles of one record (the fields of an array
// of structs), Stride bytes apart: the x pixels and the y pixels, each
// contiguous, through the best kernel of this machine. Followed tells
// whether more records lie after the n-th (a wide kernel may then read
// whole records past the last field). Returns whether any pixel, x or y,
// is kExactPixel.
bool MapRecords(const double* X, const double* Y, ptrdiff_t Stride, size_t n, bool Followed,
                TAxisFactors FX, TAxisFactors FY, int32_t* PX, int32_t* PY);
// The 512-bit form, for records of 16, 24 or 32 bytes whose x and y are
// whole doubles apart; call only when HasAvx512().
bool MapRecordsAvx512(const double* X, const double* Y, ptrdiff_t Stride, size_t n, bool Followed,
                      TAxisFactors FX, TAxisFactors FY, int32_t* PX, int32_t* PY);

// The best kernel of this machine.
bool MapValues(const double* Values, ptrdiff_t Stride, size_t n, TAxisFactors F, int32_t* Pixels);

// The natural logarithm the logarithmic kernels use, over n values that are
// normal, positive and finite (others give unspecified results). Its
// relative error is below kLogRelativeError; the tests hold both forms to it.
inline constexpr double kLogRelativeError = 4.5 / 9007199254740992.0;  // 4.5 * 2^-53
void NaturalLogsPortable(const double* Values, size_t n, double* Logs);
// Call only when HasAvx512().
void NaturalLogsAvx512(const double* Values, size_t n, double* Logs);

}  // namespace zelk::axis_kernels
