// What the axes showed when the chart's picture was last painted.
//
// ShowItems refreshes only the chart area. When a range changed since the
// axes were drawn (SetLayerRange repaints nothing), that refresh would show
// the new data beside the old numbers; comparing what the axes would show
// now with what they showed tells the chart to repaint whole instead.
#pragma once

#include <array>
#include <optional>

#include "base/axis_map.h"
#include "chart/model/layers.h"
#include "scale/scale.h"
#include "scale/tick_params.h"

namespace zelk {

// What a scale's picture depends on that the chart's range and axis setters
// change without a repaint: visibility, tick and label settings, transform.
struct TAxisLook {
  bool Visible = false;
  TTickParams Ticks;
  Extended K = 0, C = 0;
  bool operator==(const TAxisLook&) const = default;
};

// A hidden scale looks the same whatever its settings.
inline TAxisLook LookOf(const TScale& Scale) {
  if (!Scale.Visible()) return {};
  return {true, Scale.TickParams(), Scale.AxisMap().K(), Scale.AxisMap().C()};
}

class TDrawnAxes {
 public:
  // The x scales of layers 1..16, then their y scales.
  using TLooks = std::array<TAxisLook, 2 * kLayerCount>;
  void Record(const TLooks& Looks) { drawn_ = Looks; }
  // Before the first picture no axis is on the screen to go stale.
  bool Stale(const TLooks& Now) const { return drawn_ && *drawn_ != Now; }

 private:
  std::optional<TLooks> drawn_;
};

}  // namespace zelk
