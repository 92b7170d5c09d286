// Helpers of the tick tests: pick parts of a computed tick sequence.
#pragma once

#include <string>
#include <vector>

#include "scale/ticks.h"

namespace zelk::testing_ticks {

// Tick settings of a range with the options the sequence tests vary.
inline TTickParams RangeParams(double low, double high, int minTicks, bool shortTicks,
                               bool vertical) {
  TTickParams p;
  p.RangeLow = low;
  p.RangeHigh = high;
  p.MinTicks = minTicks;
  p.ShortTicks = shortTicks;
  p.Vertical = vertical;
  return p;
}

// Marks keep the order of the sequence, so a descending range gives descending positions and a
// comparison also checks direction.
inline std::vector<double> Positions(const TTickSequence& s, bool longOnes) {
  std::vector<double> r;
  for (const TTickMark& m : s.Marks)
    if (m.Long == longOnes) r.push_back(m.Pos);
  return r;
}

inline std::vector<std::string> Labels(const TTickSequence& s) {
  std::vector<std::string> r;
  for (const TTickMark& m : s.Marks)
    if (m.HasLabel) r.push_back(m.Label);
  return r;
}

// Takes long and short marks alike, so one position can appear twice.
inline std::vector<double> Recorded(const TTickSequence& s) {
  std::vector<double> r;
  for (const TTickMark& m : s.Marks)
    if (m.Recorded) r.push_back(m.Pos);
  return r;
}

// The interval count is rounded to the nearest whole number, so floating-point error in the
// division can't drop the last value. A step that doesn't divide the range may end short of the
// end or past it: 90000 to 100000 by 300 gives 33 intervals and ends at 99900.
inline std::vector<double> Steps(double from, double to, double step) {
  std::vector<double> r;
  const int n = static_cast<int>((to - from) / step + 0.5);
  for (int i = 0; i <= n; ++i) r.push_back(from + i * step);
  return r;
}

// Element-wise comparison with a relative tolerance.
inline ::testing::AssertionResult Near(const std::vector<double>& got,
                                       const std::vector<double>& want, double tol = 1e-9) {
  if (got.size() != want.size())
    return ::testing::AssertionFailure() << "size " << got.size() << " != " << want.size();
  for (size_t i = 0; i < got.size(); ++i) {
    // The floor of 1 makes the tolerance absolute near zero, where a purely relative one would
    // demand an exact match. With the default, 3600 may be off by 3.6e-6.
    const double scale = std::max(1.0, std::fabs(want[i]));
    if (std::fabs(got[i] - want[i]) > tol * scale)
      return ::testing::AssertionFailure() << "at " << i << ": " << got[i] << " != " << want[i];
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zelk::testing_ticks
