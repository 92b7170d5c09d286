/*
 * Keeps one array per axis that gives each layer the number of the layer whose range it follows; a
 * layer holding its own number is not joined. Both setters go through one routine that checks the
 * request, stores it, has the owner copy the controller's range and then reports the change. The
 * published properties use the same getters and setters, so they meet the same checks.
 */
#include "chart/model/joint_layers.h"

#include <string>

#include "base/errors.h"
#include "platform/model/properties.h"

namespace zelk {

TJointLayers::TJointLayers() {
  for (int32_t i = 0; i < kLayerCount; ++i) x_[static_cast<size_t>(i)] = y_[static_cast<size_t>(i)] = i + 1;
}

int32_t TJointLayers::XControlledBy(int32_t Layer) const {
  return ValidLayer(Layer) ? x_[static_cast<size_t>(Layer - 1)] : Layer;
}

int32_t TJointLayers::YControlledBy(int32_t Layer) const {
  return ValidLayer(Layer) ? y_[static_cast<size_t>(Layer - 1)] : Layer;
}

void TJointLayers::SetXControlledBy(int32_t Layer, int32_t Controller) {
  SetControlledBy(x_, Layer, Controller, true);
}

void TJointLayers::SetYControlledBy(int32_t Layer, int32_t Controller) {
  SetControlledBy(y_, Layer, Controller, false);
}

// A joined layer may go straight to another controller: 3 can move from 1 to 2 without a release
// in between.
void TJointLayers::SetControlledBy(TEntries& entries, int32_t Layer, int32_t Controller, bool XAxis) {
  if (!ValidLayer(Layer)) return;
  if (!ValidLayer(Controller))
    throw EZelkIxgraphError("Destination layer " + std::to_string(Controller) + " is out of range");
  int32_t& entry = entries[static_cast<size_t>(Layer - 1)];
  if (Controller == Layer) {
    // A release changes no range and asks for no repaint.
    entry = Layer;
    return;
  }
  // With 2 following 1, joining 3 to 2 stops here, because the entry of 2 holds 1 and a chain
  // would form.
  if (entries[static_cast<size_t>(Controller - 1)] != Controller)
    throw EZelkIxgraphError("Destination layer " + std::to_string(Controller) + " is already joined");
  std::string followers;
  for (int32_t k = 1; k <= kLayerCount; ++k) {
    // An unjoined layer holds its own number and would otherwise count as its own follower. With 2
    // and 5 following 1, joining 1 to 3 fails and names "2, 5".
    if (k == Layer || entries[static_cast<size_t>(k - 1)] != Layer) continue;
    if (!followers.empty()) followers += ", ";
    followers += std::to_string(k);
  }
  if (!followers.empty())
    throw EZelkIxgraphError("Layer " + std::to_string(Layer) + " is joined by other layers (" +
                            followers + ")");
  if (entry == Controller) return;
  // Stored before the handler runs, so the handler can already read the new joint; Changed comes
  // last so that a repaint finds the range copied.
  entry = Controller;
  if (!ownerAlive_.expired()) Fire(follow_, Layer, XAxis);
  Changed();
}

void TJointLayers::BindOwner(std::weak_ptr<void> Alive, TFollowHandler Follow,
                             std::function<void()> Changed) {
  ownerAlive_ = std::move(Alive);
  follow_ = std::move(Follow);
  ownerChanged_ = std::move(Changed);
}

void TJointLayers::Changed() {
  // Once an owner callback is set, OnChange stays silent, even after the owner has gone.
  if (ownerChanged_) {
    if (!ownerAlive_.expired()) Fire(ownerChanged_);
    return;
  }
  Fire(OnChange, this);
}

void TJointLayers::Assign(const TPersistent& Source) {
  const auto* s = dynamic_cast<const TJointLayers*>(&Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  if (s == this) return;
  // Copied directly, since the source's entries have passed its own setters; neither the follow
  // handler nor Changed is called.
  x_ = s->x_;
  y_ = s->y_;
  if (!Bound()) OnChange = s->OnChange;
}


namespace {

template <int32_t L>
void PublishLayer(TClassBuilder<TJointLayers, TPersistent>& b) {
  // Appended rather than "literal" + std::string, which GCC 12 warns about
  // (-Wrestrict, a false alarm) in optimised builds.
  std::string n = L < 10 ? "L0" : "L";
  n += std::to_string(L);
  b.Integer(n + "xControlledBy", [](TJointLayers& j) { return j.XControlledBy(L); },
            [](TJointLayers& j, int32_t v) { j.SetXControlledBy(L, v); }, L)
      .Integer(n + "yControlledBy", [](TJointLayers& j) { return j.YControlledBy(L); },
               [](TJointLayers& j, int32_t v) { j.SetYControlledBy(L, v); }, L);
}

// The sequence runs 0..15, so adding 1 yields layers 1..16.
template <int32_t... L>
void PublishLayers(TClassBuilder<TJointLayers, TPersistent>& b, std::integer_sequence<int32_t, L...>) {
  (PublishLayer<L + 1>(b), ...);
}

}  // namespace

const TClassInfo& TJointLayers::StaticClassInfo() {
  static const TClassInfo info = [] {
    TClassBuilder<TJointLayers, TPersistent> b("TJointLayers");
    PublishLayers(b, std::make_integer_sequence<int32_t, kLayerCount>{});
    b.Event("OnChange", [](TJointLayers& j) -> TNotifyEvent& { return j.OnChange; });
    return b.Build();
  }();
  return info;
}

}  // namespace zelk
