// TJointLayers: which layer's x or y axis follows which other layer's.
//
// A joined axis always shows its controller's range. Chains have length
// one: a controller is never itself joined on that axis, and a joined layer
// never controls others. The setters keep these rules and refuse anything
// else with an EZelkIxgraphError before changing state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "chart/model/layers.h"
#include "platform/model/persistent.h"

namespace zelk {

class TJointLayers : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TJointLayers)
  TJointLayers();
  TJointLayers(const TJointLayers&) = delete;
  TJointLayers& operator=(const TJointLayers&) = delete;

  // The layer whose x (y) range Layer follows; Layer itself when it is not
  // joined. Layers outside 1..16 read as themselves.
  int32_t XControlledBy(int32_t Layer) const;
  int32_t YControlledBy(int32_t Layer) const;
  // Joins Layer's x (y) axis to Controller's, or releases it when
  // Controller is Layer. Raises "Destination layer N is out of range",
  // "Destination layer N is already joined" or "Layer N is joined by other
  // layers (a, b)". A Layer outside 1..16 changes nothing. A bound chart
  // then copies the controller's range into the layer and repaints.
  void SetXControlledBy(int32_t Layer, int32_t Controller);
  void SetYControlledBy(int32_t Layer, int32_t Controller);

  bool XJoined(int32_t Layer) const { return XControlledBy(Layer) != Layer; }
  bool YJoined(int32_t Layer) const { return YControlledBy(Layer) != Layer; }

  TNotifyEvent OnChange;

  // Called with (layer, x axis?) after a joint has been made; the owning
  // chart copies the controller's range into the layer. While Alive lives.
  using TFollowHandler = std::function<void(int32_t Layer, bool XAxis)>;
  void BindOwner(std::weak_ptr<void> Alive, TFollowHandler Follow, std::function<void()> Changed);
  bool Bound() const { return static_cast<bool>(follow_); }

  // Copies the 32 entries. The owner is never copied; an unbound target
  // takes over the source's OnChange handler.
  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

 private:
  using TEntries = std::array<int32_t, kLayerCount>;
  void SetControlledBy(TEntries& entries, int32_t Layer, int32_t Controller, bool XAxis);
  void Changed();

  TEntries x_{};
  TEntries y_{};
  std::weak_ptr<void> ownerAlive_;
  TFollowHandler follow_;
  std::function<void()> ownerChanged_;
};

}  // namespace zelk
