#include "chart/model/layers.h"

#include <cmath>

namespace zelk {

void ApplyAxisLimits(Extended& Low, Extended& High, Extended Min, Extended Max, bool KeepSpan) {
  // The span as the caller asked for it, before any end moves.
  const double span = static_cast<double>(High - Low);
  if (Low < Min) {
    Low = Min;
    if (KeepSpan) High = Min + span;
  }
  if (Low > Max) {
    Low = Max;
    if (KeepSpan) High = Max + span;
  }
  if (High < Min) {
    High = Min;
    if (KeepSpan) Low = Min - span;
  }
  if (High > Max) {
    High = Max;
    if (KeepSpan) Low = Max - span;
  }
}

bool PansX(TMouseActMode Action) {
  return Action == maPan || Action == maPanHoriz || Action == maPanGrid;
}

bool PansY(TMouseActMode Action) {
  return Action == maPan || Action == maPanVert || Action == maPanGrid;
}

bool ApplyAxisRequest(TAxisRange& Axis, Extended Low, Extended High) {
  const auto usable = [&](Extended v) {
    return std::isfinite(v) && std::isfinite(static_cast<double>(v)) &&
           (!Axis.Logarithmic || static_cast<double>(v) >= 1e-100);
  };
  // Ends that cannot be used keep the current value; what decides is the
  // range that would actually be stored.
  const bool lowSet = usable(Low), highSet = usable(High);
  const double low = lowSet ? ToDouble(Low) : Axis.Low;
  const double high = highSet ? ToDouble(High) : Axis.High;
  if (!(std::fabs(high - low) >= 0.99 * Axis.MinRange)) return false;
  Axis.Low = low;
  Axis.High = high;
  return lowSet || highSet;
}

void TRangeHistory::Clear() {
  entries_ = {};
  position_ = 1;
  groupDepth_ = 0;
  groupPushed_ = false;
}

void TRangeHistory::Push(const TRangeHistoryEntry& Ranges) {
  if (groupDepth_ > 0 && groupPushed_) {
    // Later pushes of a group update the group's entry.
    entries_[static_cast<size_t>((position_ + kRangeHistorySize - 2) % kRangeHistorySize)] = Ranges;
    return;
  }
  entries_[static_cast<size_t>(position_ - 1)] = Ranges;
  position_ = position_ % kRangeHistorySize + 1;
  if (groupDepth_ > 0) groupPushed_ = true;
}

const TRangeHistoryEntry& TRangeHistory::Entry(int32_t Slot) const {
  const int32_t s = Slot < 1 ? 1 : Slot > kRangeHistorySize ? kRangeHistorySize : Slot;
  return entries_[static_cast<size_t>(s - 1)];
}

const TRangeHistoryEntry& TRangeHistory::Recent(int32_t Back) const {
  const int32_t b = ((Back % kRangeHistorySize) + kRangeHistorySize) % kRangeHistorySize;
  // The most recent push sits one before the write position.
  const int32_t slot = ((position_ - 2 - b) % kRangeHistorySize + 2 * kRangeHistorySize) % kRangeHistorySize;
  return entries_[static_cast<size_t>(slot)];
}

void TRangeHistory::BeginGroup() {
  if (groupDepth_++ == 0) groupPushed_ = false;
}

void TRangeHistory::EndGroup() {
  if (groupDepth_ > 0 && --groupDepth_ == 0) groupPushed_ = false;
}

}  // namespace zelk
