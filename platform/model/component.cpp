/*
 * Keeps a tree of named components in which the owner holds its parts through unique_ptr, and
 * tells interested components when one goes away. InsertComponent and RemoveComponent keep
 * components_, byName_ and owner_ in step, and SetName re-indexes on a rename. Removal sends
 * opRemove through the owner down to its other parts, while links made by FreeNotification reach
 * components elsewhere when the destructor runs. An owner marked csDestroying skips its own
 * removal notices.
 */
#include "platform/model/component.h"

#include <algorithm>
#include <utility>

#include "platform/model/properties.h"

namespace zelk {

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TComponent, TPersistent>("TComponent")
                                     .Integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0)
                                     .Build();
  return info;
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner && AOwner->state_.Contains(csDesigning)) state_.Include(csDesigning);
}

TComponent::~TComponent() {
  Destroying();
  // Everyone holding a reference to this component lets go of it now.
  std::vector<TComponent*> notifies;
  // Moved to a local list first, because Notification on the other side calls
  // RemoveFreeNotification, which erases from freeNotifies_ of this component and would upset the
  // loop.
  notifies.swap(freeNotifies_);
  for (TComponent* other : notifies) {
    other->RemoveNotificationLink(this);
    if (!other->state_.Contains(csDestroying)) other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (owner_) {
    // Only reached when a component is destroyed while still listed, which
    // ownership through unique_ptr does not allow; keep the owner consistent.
    owner_->UnindexName(this);
    auto& list = owner_->components_;
    for (auto& p : list)
      if (p.get() == this) { (void)p.release(); }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  }
}

void TComponent::Destroying() {
  if (state_.Contains(csDestroying)) return;
  state_.Include(csDestroying);
  for (auto& c : components_) c->Destroying();
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> component) {
  // All checks come before the first change, so a refused component leaves this owner as it was;
  // the component itself is destroyed with the unique_ptr parameter.
  if (!component) throw EComponentError("Cannot insert a nil component");
  if (component->owner_)
    throw EComponentError("Component " + component->Name() + " already has an owner");
  if (component.get() == this) throw EComponentError("A component cannot own itself");
  if (!component->name_.empty() && FindComponent(component->name_))
    throw EComponentError("A component named " + component->name_ + " already exists");
  TComponent* raw = component.get();
  raw->owner_ = this;
  // Design mode is only switched on here; a component already in it stays so under an owner that
  // is not.
  if (state_.Contains(csDesigning)) raw->SetDesigning(true);
  components_.push_back(std::move(component));
  IndexName(raw);
  Notification(raw, opInsert);
  return raw;
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* component) {
  // Searched from the back: components are mostly removed last-first.
  auto it = std::find_if(components_.rbegin(), components_.rend(),
                         [component](const auto& p) { return p.get() == component; });
  if (it == components_.rend()) return nullptr;
  std::unique_ptr<TComponent> result = std::move(*it);
  // Converts the reverse iterator to a forward one for the same element: with three components,
  // rbegin() is index 2 and std::next(it).base() is begin() + 2.
  components_.erase(std::next(it).base());
  UnindexName(result.get());
  result->owner_ = nullptr;
  // A form's published field for this component must not dangle.
  if (!result->name_.empty()) {
    const TClassInfo& info = ClassInfo();
    if (const auto* field = info.FindField(result->name_); field && info.FromPersistent)
      field->Set(info.FromPersistent(this), nullptr);
  }
  // The component is out of the list but still alive here, so receivers may do more than compare
  // the pointer, as RemoveFreeNotification does.
  if (!state_.Contains(csDestroying)) Notification(result.get(), opRemove);
  return result;
}

void TComponent::DestroyComponent(TComponent* component) {
  std::unique_ptr<TComponent> doomed = RemoveComponent(component);
  doomed.reset();
}

void TComponent::DestroyComponents() {
  // The last entry is looked up again in each round, because a destructor may remove further
  // components from the list.
  while (!components_.empty()) {
    std::unique_ptr<TComponent> doomed = RemoveComponent(components_.back().get());
    doomed.reset();
  }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

void TComponent::IndexName(TComponent* component) {
  if (!component->name_.empty()) byName_.emplace(component->name_, component);
}

void TComponent::UnindexName(TComponent* component) {
  if (component->name_.empty()) return;
  const auto it = byName_.find(component->name_);
  // IndexName does not replace an existing entry, so an entry is erased only if it belongs to this
  // component.
  if (it != byName_.end() && it->second == component) byName_.erase(it);
}

int TComponent::ComponentIndex() const {
  if (!owner_) return -1;
  for (size_t i = 0; i < owner_->components_.size(); ++i)
    if (owner_->components_[i].get() == this) return static_cast<int>(i);
  return -1;
}

bool TComponent::IsValidIdent(std::string_view name) {
  if (name.empty()) return false;
  auto alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!alpha(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(),
                     [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

void TComponent::SetName(const std::string& name) {
  // Without this, the check for a taken name would find the component itself.
  if (name == name_) return;
  if (!name.empty() && !IsValidIdent(name))
    throw EComponentError("'" + name + "' is not a valid component name");
  if (owner_ && !name.empty() && owner_->FindComponent(name))
    throw EComponentError("A component named " + name + " already exists");
  // The old entry must go while name_ still holds the old name, since UnindexName searches by it.
  if (owner_) owner_->UnindexName(this);
  name_ = name;
  if (owner_) owner_->IndexName(this);
}

void TComponent::SetDesigning(bool designing) {
  if (designing) state_.Include(csDesigning); else state_.Exclude(csDesigning);
  for (auto& c : components_) c->SetDesigning(designing);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (!AComponent || AComponent == this) return;
  // Each side lists the other once, however often this is called, so whichever dies first can
  // erase itself from the survivor.
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), AComponent) == freeNotifies_.end())
    freeNotifies_.push_back(AComponent);
  if (std::find(AComponent->freeNotifies_.begin(), AComponent->freeNotifies_.end(), this) ==
      AComponent->freeNotifies_.end())
    AComponent->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (!AComponent) return;
  RemoveNotificationLink(AComponent);
  AComponent->RemoveNotificationLink(this);
}

void TComponent::RemoveNotificationLink(TComponent* other) {
  freeNotifies_.erase(std::remove(freeNotifies_.begin(), freeNotifies_.end(), other),
                      freeNotifies_.end());
}

void TComponent::Loaded() { state_.Exclude(csLoading); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation != opRemove) return;
  if (AComponent) RemoveFreeNotification(AComponent);
  // Owned parts are told recursively, so a reference held deep inside a sibling is cleared too.
  for (auto& c : components_)
    if (c.get() != AComponent) c->Notification(AComponent, Operation);
}

void TComponent::SetLoadingState(bool loading) {
  if (loading) state_.Include(csLoading); else state_.Exclude(csLoading);
}

void TComponent::SetReadingState(bool reading) {
  if (reading) state_.Include(csReading); else state_.Exclude(csReading);
}

void TComponent::SetWritingState(bool writing) {
  if (writing) state_.Include(csWriting); else state_.Exclude(csWriting);
}

}  // namespace zelk
