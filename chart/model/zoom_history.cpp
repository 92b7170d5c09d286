/*
 * Keeps undo states in a ring addressed by logical index, 0 being the oldest, so dropping that one
 * only advances first_ and copies no state.
 */
#include "chart/model/zoom_history.h"

namespace zelk {

void TZoomHistory::BeginAction(const TZoomState& current) { Record(current); }

void TZoomHistory::Record(const TZoomState& state) {
  if (count_ > 0 && At(pos_) == state) return;
  count_ = pos_ + 1;  // what could have been redone is gone
  if (count_ == kEntries) {
    first_ = (first_ + 1) % kEntries;
    --count_;
  }
  At(count_) = state;
  ++count_;
  pos_ = count_ - 1;
}

bool TZoomHistory::CanUndo(const TZoomState& current) const {
  return count_ > 0 && (!(At(pos_) == current) || pos_ > 0);
}

std::optional<TZoomState> TZoomHistory::Undo(const TZoomState& current) {
  if (count_ == 0) return std::nullopt;
  // With entries A and B, pos_ 1 and an unrecorded C shown, this gives B and leaves pos_ alone;
  // the next call gives A.
  if (!(At(pos_) == current)) return At(pos_);
  if (pos_ == 0) return std::nullopt;
  return At(--pos_);
}

std::optional<TZoomState> TZoomHistory::Redo() {
  if (!CanRedo()) return std::nullopt;
  return At(++pos_);
}

}  // namespace zelk
