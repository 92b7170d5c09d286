// Components: named objects that own other components.
//
// Ownership: an owner keeps the components it owns and destroys them with
// itself (last inserted first). A component is handed to its owner as a
// std::unique_ptr (InsertComponent, or CreateComponent<T>(...) which builds
// and inserts in one go); RemoveComponent hands it back.
//
// References between components that do not own each other stay safe
// through notifications: before a component goes away, its owner (and every
// component the owner owns) and every component that asked for it with
// FreeNotification receive Notification(it, opRemove) and clear their
// pointers to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/enum_info.h"
#include "platform/model/persistent.h"
#include "platform/set.h"

namespace zelk {

enum TComponentStateFlag : uint8_t {
  csLoading,     // properties are being read from a form description
  csReading,     // the reader is setting this component's properties
  csWriting,     // the writer is storing this component
  csDestroying,  // the component is being destroyed: no events, no relayout
  csDesigning,   // the component is edited in a designer
  csUpdating
};
using TComponentState = TSet<TComponentStateFlag>;

enum TOperation : uint8_t { opInsert, opRemove };

// Raised for invalid or duplicate component names and misuse of ownership.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

class TComponent : public TPersistent {
 public:
  // AOwner is the owner the component is built for: the component takes its
  // designing state from it at once, so a constructor can already ask. The
  // ownership itself begins when the owner receives the component
  // (InsertComponent / CreateComponent).
  explicit TComponent(TComponent* AOwner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  ZELK_DECLARE_CLASS(TComponent)

  // Builds a T with this component as its owner and takes ownership of it.
  template <class T, class... Args>
  T* CreateComponent(Args&&... args) {
    auto made = std::make_unique<T>(this, std::forward<Args>(args)...);
    T* raw = made.get();
    InsertComponent(std::move(made));
    return raw;
  }

  TComponent* Owner() const { return owner_; }
  // Takes ownership; raises EComponentError when the component already has
  // an owner or its name is taken among this owner's components.
  TComponent* InsertComponent(std::unique_ptr<TComponent> component);
  // Gives up ownership (nullptr when this does not own it).
  std::unique_ptr<TComponent> RemoveComponent(TComponent* component);
  // Destroys one owned component now.
  void DestroyComponent(TComponent* component);
  // Destroys every owned component, the last inserted first.
  void DestroyComponents();

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)).get(); }
  // Owned component with this name (exact spelling), or nullptr.
  TComponent* FindComponent(std::string_view name) const;
  int ComponentIndex() const;  // position in the owner's list, -1 without owner

  const std::string& Name() const { return name_; }
  // The name must be empty or an identifier and unique among the owner's
  // components; otherwise EComponentError.
  void SetName(const std::string& name);
  int32_t Tag() const { return tag_; }
  void SetTag(int32_t tag) { tag_ = tag; }

  TComponentState ComponentState() const { return state_; }
  // Puts this component (and everything it owns) into or out of design mode.
  void SetDesigning(bool designing);

  // Asks to be notified (Notification(this, opRemove) on AComponent) before
  // this component is destroyed. The link is mutual and dissolves itself
  // when either side goes away first.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

  // Marks this component and everything it owns as being destroyed; the
  // destructor does it anyway, a derived destructor may do it earlier so
  // nothing fires events while its own parts are already gone.
  void Destroying();

  static bool IsValidIdent(std::string_view name);

 protected:
  // Called once all properties of a form description have been read and all
  // references resolved; the base clears the loading state.
  virtual void Loaded();
  // Tells this component that AComponent was inserted into or is about to be
  // removed from the component family (its owner's list, or a free
  // notification). The base passes removals on to the owned components, so
  // that references among siblings are cleared; an insertion is told to the
  // owner alone, which keeps inserting independent of how many it holds.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Only the framework's reader and writer change these.
  void SetLoadingState(bool loading);
  void SetReadingState(bool reading);
  void SetWritingState(bool writing);

 private:
  friend struct TComponentAccess;
  void RemoveNotificationLink(TComponent* other);

  // Hashing by string_view lets FindComponent look names up without a copy.
  struct TNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);

  TComponent* owner_ = nullptr;
  std::vector<std::unique_ptr<TComponent>> components_;
  // The named components among components_, so that a name check costs the
  // same for the first component as for the hundred-thousandth.
  std::unordered_map<std::string, TComponent*, TNameHash, std::equal_to<>> byName_;
  std::vector<TComponent*> freeNotifies_;
  std::string name_;
  int32_t tag_ = 0;
  TComponentState state_;
};

// The persistence layer's access to the protected life-cycle calls.
struct TComponentAccess {
  static void SetLoading(TComponent& c, bool loading) { c.SetLoadingState(loading); }
  static void SetReading(TComponent& c, bool reading) { c.SetReadingState(reading); }
  static void SetWriting(TComponent& c, bool writing) { c.SetWritingState(writing); }
  static void Loaded(TComponent& c) { c.Loaded(); }
};

ZELK_ENUM_INFO(TComponentStateFlag, "csLoading", "csReading", "csWriting", "csDestroying",
               "csDesigning", "csUpdating")
ZELK_ENUM_INFO(TOperation, "opInsert", "opRemove")

}  // namespace zelk
