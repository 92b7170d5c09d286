// The free-hand trace the user draws over the chart area: world points in
// strokes, kept across pans and zooms and drawn again on every repaint.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/color.h"

namespace zelk {

struct TMouseTracePoint {
  double X;
  double Y;
  uint16_t Flags;  // kTraceStrokeEnd, kTraceInvert
  TColor Color;
};

inline constexpr uint16_t kTraceStrokeEnd = 1;  // no segment from this point to the next
inline constexpr uint16_t kTraceInvert = 2;     // the segment ending here is drawn in XOR

class TMouseTrace {
 public:
  static constexpr int32_t kCapacity = 5000;

  // Storage for every point is reserved up front: recording a point never
  // allocates.
  TMouseTrace() { points_.reserve(kCapacity); }

  int32_t Count() const { return static_cast<int32_t>(points_.size()); }
  bool Empty() const { return points_.empty(); }
  bool Full() const { return Count() >= kCapacity; }
  // Index 0..Count-1.
  const TMouseTracePoint& Point(int32_t i) const { return points_[static_cast<size_t>(i)]; }

  // Appends a point; a full trace drops it and returns false.
  bool Append(double x, double y, TColor color, bool invert) {
    if (Full()) return false;
    points_.push_back({x, y, static_cast<uint16_t>(invert ? kTraceInvert : 0), color});
    return true;
  }
  // Whether a segment runs from the point before the last one to the last.
  bool LastJoinsPrevious() const {
    return points_.size() >= 2 && !(points_[points_.size() - 2].Flags & kTraceStrokeEnd);
  }
  void EndStroke() {
    if (!points_.empty()) points_.back().Flags |= kTraceStrokeEnd;
  }
  // Empties the trace; the reserved storage stays.
  void Clear() { points_.clear(); }

 private:
  std::vector<TMouseTracePoint> points_;
};

}  // namespace zelk
