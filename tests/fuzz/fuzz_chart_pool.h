// Charts kept from one input to the next, for the chart harnesses. Building
// a chart (32 scales, 50 labels, their settings) costs as much as a dozen
// small paints, and a harness must run hundreds of inputs a second. A chart
// given back is reset to a fresh chart's state: its handlers cleared, its
// data shared with nobody, and everything else assigned from a chart that
// is never changed. An input thus sees what charts made for it would show.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "chart/ixgraph.h"

namespace zelk::fuzz {

class TChartPool {
 public:
  // A chart in a fresh chart's state, kept or new; painting suppressed.
  std::unique_ptr<TIxgraph> Take() {
    if (kept_.empty()) return std::make_unique<TIxgraph>();
    std::unique_ptr<TIxgraph> c = std::move(kept_.back());
    kept_.pop_back();
    return c;
  }

  // Takes a chart back for a later input. The charts it shared data with
  // may go back before or after it: it leaves its group either way.
  void Give(std::unique_ptr<TIxgraph> c) {
    if (!c) return;
    Reset(*c);
    if (kept_.size() < 4) kept_.push_back(std::move(c));
  }

  // Puts a chart (also one the pool does not keep, like a form's) back into
  // a fresh chart's state.
  void Reset(TIxgraph& c) const {
    c.SetPaintSuppressed(true);
    c.SetUseDataOf(nullptr);
    c.OnBeforeRenderChartItem = nullptr;
    c.OnBeforeRenderText = nullptr;
    c.OnZoomPan = nullptr;
    c.OnRubberBand = nullptr;
    c.OnSelectRect = nullptr;
    c.OnMouseMoveInChart = nullptr;
    c.OnBeforeCrossHairMove = nullptr;
    c.OnCrossHairMove = nullptr;
    c.OnTextLabelMove = nullptr;
    // Assign takes the other render and tick events (none) from the source.
    c.Assign(pristine_);
    c.Font().Assign(pristine_.Font());
    c.ClearMouseTrace();
  }

 private:
  TIxgraph pristine_;
  std::vector<std::unique_ptr<TIxgraph>> kept_;
};

}  // namespace zelk::fuzz
