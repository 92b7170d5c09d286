// One layer's four range ends, in the one form every part of the chart
// passes them in: the histories, the mouse's drags, the renderer's range
// tests. An end may lie above its partner (a reversed axis).
#pragma once

namespace zelk {

struct TLayerRanges {
  double XLow = 0, XHigh = 0, YLow = 0, YHigh = 0;
  bool operator==(const TLayerRanges&) const = default;
};

}  // namespace zelk
