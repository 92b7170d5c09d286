// The link from a settings object to the control that owns it.
//
// Settings objects report changes through OnChange, and their Assign copies
// the source's handler, so a copy made for a user notifies whoever the
// source notified. An object a control owns must instead always report to
// that control, whatever was copied into it, and must never call into a
// control that is gone. The binding holds the owner's handler together with
// a liveness token of the owner: a bound object notifies the owner while
// the token lives and nothing after.
#pragma once

#include <functional>
#include <memory>

#include "platform/fire.h"

namespace zelk {

class TOwnerBinding {
 public:
  void Bind(std::weak_ptr<void> Alive, std::function<void()> Changed) {
    alive_ = std::move(Alive);
    changed_ = std::move(Changed);
  }
  bool Bound() const { return static_cast<bool>(changed_); }
  // Runs the owner's handler when bound; false when not bound.
  bool Notify() const {
    if (!Bound()) return false;
    if (!alive_.expired()) Fire(changed_);
    return true;
  }

 private:
  std::weak_ptr<void> alive_;
  std::function<void()> changed_;
};

}  // namespace zelk
