/*
 * Puts the class tables to work: it indexes them by name, walks dotted paths to a property, checks
 * a value before it reaches a setter and keeps the process-wide registry of classes. Access by
 * path starts with InstanceOf, which pairs an object with its table, continues in ResolveProperty
 * and ends in the accessors of TPropInfo. The registry holds pointers, so a table must outlive its
 * entry, and one mutex guards the map.
 */
#include "platform/model/properties.h"

#include <map>
#include <mutex>

namespace zelk {

namespace detail {

// The result applies up first, then inner. For C derived from B derived from A, a property of A
// seen through C's table goes C to B, then B to A; inner is empty when B itself declared the
// property.
std::function<void*(void*)> ComposeAdjust(std::function<void*(void*)> up,
                                          const std::function<void*(void*)>& inner) {
  if (!inner) return up;
  return [up = std::move(up), inner](void* p) { return inner(up(p)); };
}

}  // namespace detail

bool TPropInfo::IsDefault(void* instance) const {
  if (!Default || !Getter) return false;
  return Get(instance) == *Default;
}

std::string TPropInfo::TypeDescription() const {
  if (RefClass) return RefClass().Name;
  return TypeName;
}

// The indexes hold positions, so changing Properties or Methods afterwards calls for another run.
// For a repeated name the last entry wins.
void TClassInfo::BuildIndex() {
  propIndex_.clear();
  methodIndex_.clear();
  for (size_t i = 0; i < Properties.size(); ++i) propIndex_[Properties[i].Name] = i;
  for (size_t i = 0; i < Methods.size(); ++i) methodIndex_[Methods[i]->Name] = i;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view name) const {
  auto it = propIndex_.find(name);
  if (it == propIndex_.end()) return nullptr;
  const TPropInfo& p = Properties[it->second];
  // A property that is declared but unpublished looks the same to callers as an unknown one.
  return p.Published ? &p : nullptr;
}

std::shared_ptr<const TMethodInfo> TClassInfo::FindMethod(std::string_view name) const {
  auto it = methodIndex_.find(name);
  return it == methodIndex_.end() ? nullptr : Methods[it->second];
}

const TClassInfo::TFieldInfo* TClassInfo::FindField(std::string_view name) const {
  for (const TFieldInfo& f : Fields)
    if (f.Name == name) return &f;
  return nullptr;
}

// Tables are compared by address, and a class counts as inheriting from itself.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    if (c == &other) return true;
  return false;
}

TInstance InstanceOf(TPersistent& object) {
  const TClassInfo& info = object.ClassInfo();
  return TInstance{info.FromPersistent(&object), &info};
}

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, const TClassInfo*, std::less<>> classes;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterClass(const TClassInfo& info) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto [it, inserted] = r.classes.emplace(info.Name, &info);
  // Registering the same table again is harmless; for a different one the first entry stays and
  // the call throws.
  if (!inserted && it->second != &info)
    throw EComponentError("A different class named " + info.Name + " is already registered");
}

void UnregisterClass(const TClassInfo& info) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.classes.find(info.Name);
  // The address check keeps a table that never got the name from removing its holder's entry.
  if (it != r.classes.end() && it->second == &info) r.classes.erase(it);
}

namespace {

void EnsureLibraryClasses() {
  static std::once_flag once;
  // Callers run this before they lock the registry, because RegisterClass takes the same
  // non-recursive mutex.
  std::call_once(once, [] { RegisterLibraryClasses(); });
}

}  // namespace

std::vector<std::string> RegisteredClassNames() {
  EnsureLibraryClasses();
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  std::vector<std::string> names;
  for (const auto& entry : r.classes) names.push_back(entry.first);
  return names;
}

const TClassInfo* FindClassInfo(std::string_view name) {
  EnsureLibraryClasses();
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  auto it = r.classes.find(name);
  return it == r.classes.end() ? nullptr : it->second;
}

// For "Font.Height" the first pass finds Font, moves to that sub-object and drops five characters;
// the second finds no dot and returns Height with the font as owner. A null sub-object ends the
// loop without a result.
std::optional<TPropertyRef> ResolveProperty(TInstance root, std::string_view path) {
  TInstance current = root;
  while (current) {
    const size_t dot = path.find('.');
    const TPropInfo* p = current.Info->FindProperty(path.substr(0, dot));
    if (!p) return std::nullopt;
    if (dot == std::string_view::npos) return TPropertyRef{current, p};
    if (p->Kind != pkObject) return std::nullopt;
    current = p->Object(current.Ptr);
    path.remove_prefix(dot + 1);
  }
  return std::nullopt;
}

namespace {

TPropertyRef ValueProperty(TPersistent& object, std::string_view path) {
  auto ref = ResolveProperty(InstanceOf(object), path);
  if (!ref)
    throw EPropertyError(std::string(object.ClassName()) + " has no property " + std::string(path));
  // These kinds are built without a Getter or Setter, so Get and Set would call an empty function.
  if (ref->Prop->Kind == pkObject || ref->Prop->Kind == pkEvent)
    throw EPropertyError("Property " + std::string(path) + " holds no simple value");
  return *ref;
}

}  // namespace

TPropValue GetPropValue(TPersistent& object, std::string_view path) {
  TPropertyRef ref = ValueProperty(object, path);
  return ref.Prop->Get(ref.Owner.Ptr);
}

void SetPropValue(TPersistent& object, std::string_view path, const TPropValue& value) {
  TPropertyRef ref = ValueProperty(object, path);
  const TPropInfo& p = *ref.Prop;
  if (!p.Writable()) throw EPropertyError("Property " + std::string(path) + " is read-only");
  // Setters unpack the variant and narrow integers without checking, so kind and range are tested
  // here. A set over three elements has MaxValue 7: 5 passes, 8 is refused.
  const bool ok = (p.Kind == pkFloat && std::holds_alternative<long double>(value)) ||
                  (p.Kind == pkString && std::holds_alternative<std::string>(value)) ||
                  (p.Kind == pkComponent && std::holds_alternative<TComponent*>(value) &&
                   p.Accepts(std::get<TComponent*>(value))) ||
                  (p.Kind != pkFloat && p.Kind != pkString && p.Kind != pkComponent &&
                   std::holds_alternative<int64_t>(value) && std::get<int64_t>(value) >= p.MinValue &&
                   std::get<int64_t>(value) <= p.MaxValue);
  if (!ok) throw EPropertyError("Invalid value for property " + std::string(path));
  p.Set(ref.Owner.Ptr, value);
}

}  // namespace zelk
