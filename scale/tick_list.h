// The positions a drawing of a scale placed its ticks at, in drawing order;
// the chart's grid reads them back. At most 250 positions are kept: a
// drawing that visits more still draws them all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zelk {

class TTickList {
 public:
  static constexpr int32_t kCapacity = 250;

  // Empties the list at the start of a drawing.
  void Clear() { count_ = 0; }
  // Stores the position unless the list is full.
  void Append(double pos) {
    if (count_ < kCapacity) positions_[static_cast<size_t>(count_++)] = pos;
  }
  int32_t NumTicks() const { return count_; }
  // Position Index (1 = first); 0.0 outside 1..NumTicks.
  double TickPosition(int32_t Index) const {
    return Index >= 1 && Index <= count_ ? positions_[static_cast<size_t>(Index - 1)] : 0.0;
  }

 private:
  std::array<double, kCapacity> positions_{};
  int32_t count_ = 0;
};

}  // namespace zelk
