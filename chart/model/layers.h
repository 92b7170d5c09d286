// The chart's 16 layers: each maps world coordinates onto the chart area
// with its own x and y transform. This file holds the transforms, the rules
// by which a layer's range may change (minimum span, logarithmic axes, pan
// and zoom limits), and the history of ranges that zooming records.
#pragma once

#include <array>
#include <cstdint>

#include "base/axis_map.h"
#include "base/enums.h"
#include "chart/model/layer_ranges.h"
#include "platform/numeric.h"

namespace zelk {

inline constexpr int32_t kLayerCount = 16;
inline constexpr int32_t kRangeHistorySize = 16;

// Layer numbers outside 1..16 count as the nearest valid one.
inline int32_t ClampLayer(int32_t Layer) { return Layer < 1 ? 1 : Layer > kLayerCount ? kLayerCount : Layer; }
inline bool ValidLayer(int32_t Layer) { return Layer >= 1 && Layer <= kLayerCount; }

struct TLayerMaps {
  TAxisMap X;
  TAxisMap Y;
};

// Limits of panning and zooming. An axis whose two limits are both 0 has
// none; the others keep requested ranges inside [Min, Max].
struct TPanZoomLimits {
  Extended XMin = 0;
  Extended YMin = 0;
  Extended XMax = 0;
  Extended YMax = 0;
  bool XActive() const { return XMin != 0 || XMax != 0; }
  bool YActive() const { return YMin != 0 || YMax != 0; }
  bool operator==(const TPanZoomLimits&) const = default;
};

// Moves a requested range into [Min, Max]. With KeepSpan (panning) a moved
// end takes the other along so the span stays; otherwise (zooming) only the
// offending end moves.
void ApplyAxisLimits(Extended& Low, Extended& High, Extended Min, Extended Max, bool KeepSpan);
// Whether a mouse action pans the x or the y axis (spans are kept).
bool PansX(TMouseActMode Action);
bool PansY(TMouseActMode Action);

// One axis of a layer as its settings object holds it.
struct TAxisRange {
  double Low = 0;
  double High = 1;
  bool Logarithmic = false;
  double MinRange = 1e-10;
};

// Applies a requested range to an axis. Non-finite ends are ignored, and on
// a logarithmic axis ends below 1e-100; the span that would result must be
// at least 0.99 MinRange, or the axis stays as it is. True when an end was
// set: setting a range counts as a change even where the value is the one
// the axis had, so a history push records it.
bool ApplyAxisRequest(TAxisRange& Axis, Extended Low, Extended High);

// The ranges of every layer in a history entry.
using TRangeHistoryEntry = std::array<TLayerRanges, kLayerCount>;

// A ring of 16 snapshots of every layer's ranges. The write position runs
// 1..16 and wraps. Pushes inside a group land in one entry: a user action
// that moves several layers (joined ones follow their controller) leaves
// one step to go back, holding the state after the action.
class TRangeHistory {
 public:
  TRangeHistory() { Clear(); }
  void Clear();
  void Push(const TRangeHistoryEntry& Ranges);
  // The slot the next push writes (1..16).
  int32_t Position() const { return position_; }
  // The entry in a slot (1..16; others are clamped).
  const TRangeHistoryEntry& Entry(int32_t Slot) const;
  // The entry Back steps before the most recent push (0: the most recent).
  const TRangeHistoryEntry& Recent(int32_t Back) const;

  void BeginGroup();
  void EndGroup();

  bool operator==(const TRangeHistory&) const = default;

 private:
  std::array<TRangeHistoryEntry, kRangeHistorySize> entries_{};
  int32_t position_ = 1;
  int32_t groupDepth_ = 0;
  bool groupPushed_ = false;
};

// Groups the pushes of its lifetime.
class TRangeHistoryGroup {
 public:
  explicit TRangeHistoryGroup(TRangeHistory& History) : history_(History) { history_.BeginGroup(); }
  ~TRangeHistoryGroup() { history_.EndGroup(); }
  TRangeHistoryGroup(const TRangeHistoryGroup&) = delete;
  TRangeHistoryGroup& operator=(const TRangeHistoryGroup&) = delete;

 private:
  TRangeHistory& history_;
};

}  // namespace zelk
