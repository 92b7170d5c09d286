/*
 * Fits a straight line through the two ends of an axis, then evaluates it for pixels and inverts
 * it for world values. ToPixel limits and rounds what ToPixelValue returns. A zero k_ marks an
 * axis without extent, which has no inverse.
 */
#include "base/axis_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelk {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TAxisMapStatus TAxisMap::Build(const TAxisSpec& Desc, TAxisMap& Out) {
  TAxisMap m;
  m.logarithmic_ = Desc.Logarithmic;
  m.belowLogFloor_ = Desc.BelowLogFloor;
  const int64_t extent = Desc.Last - Desc.First;
  // Tested before the ends, so an empty or reversed extent succeeds even when they are equal or
  // NaN.
  if (extent <= 0) {
    m.k_ = 0;
    m.c_ = Desc.Middle;
    Out = m;
    return amOk;
  }
  if (!std::isfinite(Desc.Low) || !std::isfinite(Desc.High)) return amEmptyRange;
  Extended lo = Desc.Low;
  Extended hi = Desc.High;
  if (Desc.Logarithmic) {
    if (Desc.Low <= 0 || Desc.High <= 0) return amLogNonPositive;
    lo = std::log(lo);
    hi = std::log(hi);
  }
  const Extended span = hi - lo;
  if (span == 0) return amEmptyRange;
  const Extended first = static_cast<Extended>(Desc.First);
  const Extended last = static_cast<Extended>(Desc.Last);
  const Extended e = static_cast<Extended>(extent);
  if (!Desc.Vertical) {
    // Linear x multiplies by the reciprocal, as the chart always has: the
    // factors decide which side of a half pixel a value falls on.
    m.k_ = Desc.Logarithmic ? e / span : e * (1 / span);
    // Low 10, High 20, First 0, Last 100 give k_ 10 and c_ -1000 / 10 = -100, so 20 lands on 100.
    m.c_ = (first * hi - last * lo) / span;
  } else {
    m.k_ = -e / span;
    // The same numbers give k_ -10 and c_ 2000 / 10 = 200, so 20 lands on 0.
    m.c_ = (last * hi - first * lo) / span;
  }
  if (!std::isfinite(m.k_) || !std::isfinite(m.c_)) return amEmptyRange;
  Out = m;
  return amOk;
}

double TAxisMap::ToPixelValue(double Value) const {
  if (std::isnan(Value)) return kNaN;
  Extended p;
  if (k_ == 0) {
    p = c_;
  } else if (!logarithmic_) {
    p = k_ * Value + c_;
  } else if (Value > kLogFloor) {
    p = k_ * std::log(static_cast<Extended>(Value)) + c_;
  } else {
    p = belowLogFloor_;
  }
  return ToDouble(p);
}

int32_t TAxisMap::ToPixel(double Value) const {
  const double v = ToPixelValue(Value);
  if (std::isnan(v)) return 0;
  // Limiting before rounding brings infinities into the 32-bit range.
  return Round(std::clamp(static_cast<Extended>(v), -kMaxPixel, kMaxPixel));
}

double TAxisMap::ToWorld(Extended Pixel) const {
  if (k_ == 0) return kNaN;
  const Extended t = (Pixel - c_) / k_;
  return ToDouble(logarithmic_ ? std::exp(t) : t);
}

}  // namespace zelk
