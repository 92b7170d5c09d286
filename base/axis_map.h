// TAxisMap: one axis, world values to pixels and back.
//
// Every axis of the library (a chart layer's x or y, a stand-alone scale)
// maps world values the same way: pixel = K * t + C with t the world value
// on a linear axis and its natural logarithm on a logarithmic one. The
// factors are kept in extended precision and pixels are rounded half to
// even, so an axis drawn by a scale and the data drawn by the chart land on
// the same pixels when they are built from the same numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "platform/numeric.h"

namespace zelk {

// Values at or below this are off the chart of a logarithmic axis.
inline constexpr double kLogFloor = 1e-100;
// Pixels are limited to the 32-bit range, one short of its negative end so
// that a limited value can be negated.
inline constexpr Extended kMaxPixel = 2147483647.0L;

// What an axis map is built from.
struct TAxisSpec {
  double Low = 0;
  double High = 1;
  // Horizontal axes put Low at First and High at Last; vertical axes (pixel
  // rows grow downwards) put High at First and Low at Last. The axis has an
  // extent of Last - First pixels; with none, every value lands on Middle.
  int64_t First = 0;
  int64_t Last = 0;
  bool Vertical = false;
  bool Logarithmic = false;
  Extended Middle = 0;
  // The pixel of values at or below kLogFloor on a logarithmic axis.
  int32_t BelowLogFloor = 0;
};

enum TAxisMapStatus : uint8_t {
  amOk,
  amLogNonPositive,  // a logarithmic axis with an end at or below 0
  amEmptyRange,      // equal or non-finite ends: no factor exists
};

// A strided view of values: element i lives Stride bytes after element i-1.
// Lets a caller pass the X or Y field of an array of structs directly.
template <class T>
struct TStrided {
  T* Data = nullptr;
  ptrdiff_t Stride = sizeof(T);
  T* At(size_t i) const {
    using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(Data) + static_cast<ptrdiff_t>(i) * Stride);
  }
};

class TAxisMap {
 public:
  // The identity-like map of an axis without extent (everything at 0).
  TAxisMap() = default;

  // Builds the map of Desc into Out. Out is left untouched unless the
  // result is amOk, so a refused range keeps the previous transform.
  static TAxisMapStatus Build(const TAxisSpec& Desc, TAxisMap& Out);

  // Pixel of a world value: limited to +-2147483647, half to even. NaN maps
  // to 0; on an axis without extent every other value, +-inf included, maps
  // to the middle.
  int32_t ToPixel(double Value) const;
  // The unrounded pixel as the rounding sees it (a 64-bit float), before
  // limiting; NaN for NaN.
  double ToPixelValue(double Value) const;
  // World value of a pixel; NaN on an axis without extent.
  double ToWorld(Extended Pixel) const;

  // ToPixel over n values. Results equal the per-value call exactly: a
  // double-precision path does the bulk and hands values that lie close to
  // a half-pixel tie, or are not finite, or fall outside the pixel range,
  // to the exact computation.
  void ToPixels(TStrided<const double> Values, size_t n, TStrided<int32_t> Pixels) const;

  Extended K() const { return k_; }
  Extended C() const { return c_; }
  bool Logarithmic() const { return logarithmic_; }
  int32_t BelowLogFloor() const { return belowLogFloor_; }

 private:
  Extended k_ = 0;
  Extended c_ = 0;
  bool logarithmic_ = false;
  int32_t belowLogFloor_ = 0;
};

// Whole pixels added to mapped points (limited to 32 bits), which places
// them on a larger canvas. Each lies within +-2^32.
struct TPixelOffset {
  int64_t X = 0, Y = 0;
};

// Points through an x and a y map at once, equal to the per-value calls
// plus the offset.
void MapPoints(const TAxisMap& MapX, const TAxisMap& MapY, TStrided<const double> X,
               TStrided<const double> Y, size_t n, TStrided<int32_t> PX, TStrided<int32_t> PY,
               TPixelOffset Offset = {});

}  // namespace zelk
