// Undo and redo of the user's zooms and pans.
//
// One entry holds the ranges of all 16 layers, and one user action (a drag,
// a zoom window, a scale drag, a wheel turn, switching Isometric on) adds
// one entry however many layers it moved. The ring keeps the last 16
// states; a new entry drops the states that could have been redone.
//
// Not the chart's range history (TRangeHistory, chart/model/layers.h), though
// both hold 16 snapshots of TLayerRanges: that one is a record whose slots
// and write position programs read, written by every push including the
// program's own, and never rewound. Undo needs a cursor that undo and redo
// move and that a new action cuts at, over the user's actions only; one
// ring serving both would turn a program's pushes into undo steps or move
// the recorded position when the user undoes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "chart/model/layer_ranges.h"

namespace zelk {

using TZoomState = std::array<TLayerRanges, 16>;

class TZoomHistory {
 public:
  static constexpr int kEntries = 16;

  // Before a user action: makes `current` the state an undo returns to. If
  // code changed the ranges since the last entry, that state is recorded
  // first, so the user's undo never skips it.
  void BeginAction(const TZoomState& current);
  // After a user action: records the new state; a state equal to the last
  // entry (a bare click, a refused zoom) is not recorded again.
  void Record(const TZoomState& state);

  // The state to restore, or nothing. A range set by code after the last
  // entry is undone first: the last entry itself is returned.
  std::optional<TZoomState> Undo(const TZoomState& current);
  std::optional<TZoomState> Redo();
  bool CanUndo(const TZoomState& current) const;
  bool CanRedo() const { return pos_ + 1 < count_; }
  void Clear() { count_ = 0; pos_ = -1; first_ = 0; }
  int Count() const { return count_; }

 private:
  const TZoomState& At(int i) const { return ring_[static_cast<size_t>((first_ + i) % kEntries)]; }
  TZoomState& At(int i) { return ring_[static_cast<size_t>((first_ + i) % kEntries)]; }

  std::array<TZoomState, kEntries> ring_{};
  int first_ = 0;  // ring index of the oldest entry
  int count_ = 0;  // entries held
  int pos_ = -1;   // entry of the state shown, 0..count_-1
};

}  // namespace zelk
