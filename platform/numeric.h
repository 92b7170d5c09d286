// Numeric helpers shared by every drawing and tick computation.
//
// The library does its tick and transform arithmetic in extended precision
// (x87 80-bit long double on x86-64, a 64-bit significand) and turns real
// values into pixels by rounding half to even. Keeping these helpers in one
// place makes sure every caller agrees on the same rounding and the same
// powers of ten, which is what makes ticks land on identical pixels in the
// chart and in a stand-alone scale.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelk {

using Extended = long double;

// The extended value of ln 10; logarithms and powers of ten go through it so
// that log10 and Pow10 are exact inverses in the way the tick code expects.
inline constexpr Extended kLn10 = 2.302585092994045684017991454684364208L;

// Int: truncation towards zero that keeps the floating type.
inline Extended Int(Extended x) { return std::trunc(x); }

// Frac: the part Int drops; it carries the sign of x.
inline Extended Frac(Extended x) { return x - std::trunc(x); }

// Saturating conversion to a 32-bit integer. Coordinates and counts derived
// from user data may be NaN or astronomically large; converting those with a
// plain cast is undefined behaviour, so they saturate instead (NaN gives 0).
inline int32_t SaturateToInt32(Extended x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<Extended>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (x <= static_cast<Extended>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

inline int64_t SaturateToInt64(Extended x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<Extended>(std::numeric_limits<int64_t>::max()))
    return std::numeric_limits<int64_t>::max();
  if (x <= static_cast<Extended>(std::numeric_limits<int64_t>::min()))
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

// Trunc: truncation towards zero to an integer.
inline int32_t Trunc(Extended x) { return SaturateToInt32(std::trunc(x)); }
inline int64_t Trunc64(Extended x) { return SaturateToInt64(std::trunc(x)); }

// RoundX: nearest integer, ties to even (the default FP rounding mode),
// keeping the extended type. rint may raise the inexact flag, which nothing
// here reads; unlike nearbyint it compiles to a single instruction, and it
// runs for every tick and every plotted point.
inline Extended RoundX(Extended x) { return std::rint(x); }

// Round: RoundX to a (saturated) integer.
inline int32_t Round(Extended x) {
  // The whole number RoundX gives is exact as a double within 32 bits (and
  // beyond them saturates the same), and converting a double avoids the
  // switch of the x87 rounding mode that converting the extended type costs:
  // it stalls the pipeline, and every mapped point comes here.
  const double r = static_cast<double>(RoundX(x));
  if (std::isnan(r)) return 0;
  return static_cast<int32_t>(std::clamp(r, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                         static_cast<double>(std::numeric_limits<int32_t>::max())));
}
inline int64_t Round64(Extended x) { return SaturateToInt64(RoundX(x)); }

// Floor and Ceil are built on Round rather than on std::floor so that values
// a hair off an integer behave exactly like the tick arithmetic was tuned
// for: Floor(x) = Round(x), minus one when that overshoots x.
inline int32_t Floor(Extended x) {
  if (std::isnan(x)) return 0;
  const int32_t r = Round(x);
  return (static_cast<Extended>(r) > x && r != std::numeric_limits<int32_t>::min()) ? r - 1 : r;
}
inline int32_t Ceil(Extended x) {
  if (std::isnan(x)) return 0;
  const int32_t r = Round(x);
  return (x > static_cast<Extended>(r) && r != std::numeric_limits<int32_t>::max()) ? r + 1 : r;
}

// log10 as ln(x) / ln 10 in extended precision.
inline Extended Log10(Extended x) { return std::log(x) / kLn10; }

// 10^g as e^(g ln 10) in extended precision.
inline Extended Pow10(Extended g) { return std::exp(g * kLn10); }

// Extended to double, saturating to +-infinity instead of overflowing.
inline double ToDouble(Extended x) {
  if (x > static_cast<Extended>(DBL_MAX)) return std::numeric_limits<double>::infinity();
  if (x < -static_cast<Extended>(DBL_MAX)) return -std::numeric_limits<double>::infinity();
  return static_cast<double>(x);
}

inline bool Finite(Extended x) { return std::isfinite(x); }

}  // namespace zelk
