// Published properties and the class registry.
//
// Every persistent class describes its published properties in a table
// (TClassInfo): name, kind, getter, setter, declared default, whether it is
// stored. The form-description reader and writer work only through these
// tables. A class declares its table with a TClassBuilder, inheriting the
// table of its base class:
//
//   class TGauge : public TCustomControl {
//    public:
//     ZELK_DECLARE_CLASS(TGauge)
//     explicit TGauge(TComponent* AOwner = nullptr);
//     int32_t Level() const; void SetLevel(int32_t v);
//     TNotifyEvent OnLevelChange;
//   };
//
//   const TClassInfo& TGauge::StaticClassInfo() {
//     static const TClassInfo info = TClassBuilder<TGauge, TCustomControl>("TGauge")
//         .Publish({"Align", "Font", "ParentFont", "Visible", "OnClick"})
//         .Integer("Level", &TGauge::Level, &TGauge::SetLevel, 0)
//         .Color("FillColor", &TGauge::FillColor, &TGauge::SetFillColor, clBlue)
//         .Event("OnLevelChange", &TGauge::OnLevelChange)
//         .Build();
//     return info;
//   }
//   ... RegisterClass<TGauge>();   // so form descriptions can create it
//
// Getters and setters are member-function pointers or callables taking the
// object (T&). Defaults are optional; a property without one is always
// stored. A form class publishes the handler methods that events bind to by
// name: .Method("FormShow", &TForm1::FormShow).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/color.h"
#include "platform/model/component.h"
#include "platform/enum_info.h"
#include "platform/exception.h"
#include "platform/model/persistent.h"
#include "platform/set.h"

namespace zelk {

enum TPropKind : uint8_t {
  pkInteger, pkFloat, pkBoolean, pkEnumeration, pkSet, pkString, pkChar, pkColor,
  pkObject, pkEvent, pkComponent
};

// A property value as the persistence layer exchanges it: integers, booleans
// (0/1), enumeration ordinals, set bits, characters and colours as int64_t;
// floats as long double (exact for double properties); strings (UTF-8);
// component references.
using TPropValue = std::variant<int64_t, long double, std::string, TComponent*>;

// Raised for an unknown property path or a value of the wrong kind.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};

struct TClassInfo;

// An object together with the table that describes it; Ptr points at the
// class the table was built for.
struct TInstance {
  void* Ptr = nullptr;
  const TClassInfo* Info = nullptr;
  explicit operator bool() const { return Ptr != nullptr && Info != nullptr; }
};

// A handler method a class publishes for events to bind to by name.
struct TMethodInfo {
  std::string Name;
  std::type_index Signature = typeid(void);     // void(Args...)
  std::shared_ptr<const void> Invoker;          // std::function<void(void* self, Args...)>
  std::function<void*(void*)> Adjust;           // publishing class -> declaring class
};

// The callable an event holds when it was bound to a published method; the
// writer recognises it and stores the method's name.
template <class... Args>
struct TMethodThunk {
  void* Root = nullptr;
  std::shared_ptr<const TMethodInfo> Method;
  const std::function<void(void*, Args...)>* Invoke = nullptr;
  void operator()(Args... args) const {
    (*Invoke)(Method->Adjust ? Method->Adjust(Root) : Root, std::forward<Args>(args)...);
  }
};

struct TPropInfo {
  std::string Name;
  TPropKind Kind = pkInteger;
  bool Published = true;
  const TEnumInfo* Enum = nullptr;      // enumeration, or the element type of a set
  bool Extended = false;                // float held in long double
  int64_t MinValue = std::numeric_limits<int32_t>::min();  // integer range of the setter
  int64_t MaxValue = std::numeric_limits<int32_t>::max();
  std::optional<TPropValue> Default;    // none: always stored
  std::string TypeName;                 // for messages (see TypeDescription)
  // Component references and persistent sub-objects: their class table,
  // asked for lazily since a class may refer to its own kind.
  const TClassInfo& (*RefClass)() = nullptr;
  // Integer properties whose values have names (cursors): value <-> name.
  std::function<std::optional<std::string>(int64_t)> ValueToIdent;
  std::function<std::optional<int64_t>(std::string_view)> IdentToValue;

  // Accessors of the declaring class. Use the member functions below, which
  // convert the instance pointer first.
  std::function<void*(void*)> Adjust;
  std::function<TPropValue(void*)> Getter;
  std::function<void(void*, const TPropValue&)> Setter;
  std::function<bool(void*)> StoredFn;
  bool StoredFlag = true;
  std::function<TInstance(void*)> ObjectFn;
  std::function<bool(void*, const std::shared_ptr<const TMethodInfo>&, void*)> BindFn;
  std::function<const TMethodInfo*(void*)> BoundFn;
  std::function<bool(TComponent*)> AcceptsFn;

  void* Self(void* instance) const { return Adjust ? Adjust(instance) : instance; }
  TPropValue Get(void* instance) const { return Getter(Self(instance)); }
  void Set(void* instance, const TPropValue& v) const { Setter(Self(instance), v); }
  bool Writable() const { return static_cast<bool>(Setter); }
  bool IsStored(void* instance) const {
    return StoredFlag && (!StoredFn || StoredFn(Self(instance)));
  }
  // True when the current value equals the declared default.
  bool IsDefault(void* instance) const;
  TInstance Object(void* instance) const { return ObjectFn(Self(instance)); }
  // Binds an event to a published method of root (nullptr method clears it);
  // false when the method's parameters differ from the event's.
  bool BindMethod(void* instance, const std::shared_ptr<const TMethodInfo>& method,
                  void* root) const {
    return BindFn(Self(instance), method, root);
  }
  // The published method the event is bound to, if any.
  const TMethodInfo* BoundMethod(void* instance) const { return BoundFn(Self(instance)); }
  bool Accepts(TComponent* c) const { return !AcceptsFn || AcceptsFn(c); }
  // The property's type as messages name it ("Integer", "TAlign", "TIxgraph").
  std::string TypeDescription() const;
};

struct TClassInfo {
  std::string Name;
  const TClassInfo* Parent = nullptr;
  // Components only: builds an instance for an owner.
  std::function<std::unique_ptr<TComponent>(TComponent* owner)> Create;
  // Persistent classes only: the table's view of an object of this class.
  std::function<void*(TPersistent*)> FromPersistent;
  // Components only: the component behind an instance pointer.
  std::function<TComponent*(void*)> AsComponent;
  std::vector<TPropInfo> Properties;  // inherited first, declaration order
  std::vector<std::shared_ptr<const TMethodInfo>> Methods;
  // Published fields: pointers a form keeps to the components it owns,
  // filled in by the reader for the component of the same name.
  struct TFieldInfo {
    std::string Name;
    std::function<void*(void*)> Adjust;
    // Stores c (nullptr clears); false when c is not of the field's class.
    std::function<bool(void*, TComponent*)> Assign;
    bool Set(void* instance, TComponent* c) const { return Assign(Adjust ? Adjust(instance) : instance, c); }
  };
  std::vector<TFieldInfo> Fields;

  // Published property / published method by exact name, or nullptr.
  const TPropInfo* FindProperty(std::string_view name) const;
  std::shared_ptr<const TMethodInfo> FindMethod(std::string_view name) const;
  const TFieldInfo* FindField(std::string_view name) const;
  bool InheritsFrom(const TClassInfo& other) const;
  void BuildIndex();

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> propIndex_;
  std::unordered_map<std::string, size_t, Hash, std::equal_to<>> methodIndex_;
};

// The instance view of a persistent object through its own table.
TInstance InstanceOf(TPersistent& object);

// Class registry: the classes a form description may name.
//
// The library's own component classes are registered by one explicit call,
// RegisterLibraryClasses, which the registry makes itself before its first
// lookup. (Registration from static initialisers would be lost: the linker
// drops an object file of a static library that nothing refers to.) An
// application registers its own classes with RegisterClass<T>().
void RegisterClass(const TClassInfo& info);  // EComponentError for a different class of that name
template <class T>
void RegisterClass() { RegisterClass(T::StaticClassInfo()); }
void UnregisterClass(const TClassInfo& info);
const TClassInfo* FindClassInfo(std::string_view name);
// The names of all registered classes, sorted.
std::vector<std::string> RegisteredClassNames();
// Registers every component class of the library; defined once, at the top
// of the library (library_classes.cpp), since it names classes of every
// layer. Running it again changes nothing.
void RegisterLibraryClasses();

// Dotted-path access to published properties ("Font.Height"). Unknown
// paths, objects and events raise EPropertyError.
struct TPropertyRef {
  TInstance Owner;
  const TPropInfo* Prop = nullptr;
};
std::optional<TPropertyRef> ResolveProperty(TInstance root, std::string_view path);
TPropValue GetPropValue(TPersistent& object, std::string_view path);
void SetPropValue(TPersistent& object, std::string_view path, const TPropValue& value);

namespace detail {

template <class F>
struct TEventTraits;

template <class... Args>
struct TEventTraits<std::function<void(Args...)>> {
  using Fn = std::function<void(Args...)>;
  using Thunk = TMethodThunk<Args...>;
  static bool Bind(Fn& fn, const std::shared_ptr<const TMethodInfo>& m, void* root) {
    if (!m) { fn = nullptr; return true; }
    if (m->Signature != std::type_index(typeid(void(Args...)))) return false;
    fn = Thunk{root, m, static_cast<const std::function<void(void*, Args...)>*>(m->Invoker.get())};
    return true;
  }
  static const TMethodInfo* Bound(const Fn& fn) {
    const Thunk* t = fn.template target<Thunk>();
    return t ? t->Method.get() : nullptr;
  }
};

template <class R>
struct TPointee {
  using Type = std::remove_cvref_t<R>;
  static Type* Ptr(R&& r) { return &r; }
};
template <class U>
struct TPointee<U*> {
  using Type = U;
  static U* Ptr(U* r) { return r; }
};

template <class T>
concept HasStaticClassInfo = requires { T::StaticClassInfo(); };

// Base -> derived table inheritance: the base's accessors expect a Base*.
template <class T, class Base>
void* Upcast(void* p) {
  return static_cast<void*>(static_cast<Base*>(static_cast<T*>(p)));
}

std::function<void*(void*)> ComposeAdjust(std::function<void*(void*)> up,
                                          const std::function<void*(void*)>& inner);

}  // namespace detail

// Builds the table of class T, inheriting Base's table (Base = void: none).
template <class T, class Base = void>
class TClassBuilder {
 public:
  explicit TClassBuilder(std::string name) {
    info_.Name = std::move(name);
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
      const TClassInfo& base = Base::StaticClassInfo();
      info_.Parent = &base;
      std::function<void*(void*)> up = &detail::Upcast<T, Base>;
      for (const TPropInfo& p : base.Properties) {
        TPropInfo copy = p;
        copy.Adjust = detail::ComposeAdjust(up, p.Adjust);
        info_.Properties.push_back(std::move(copy));
      }
      for (const auto& m : base.Methods) {
        auto copy = std::make_shared<TMethodInfo>(*m);
        copy->Adjust = detail::ComposeAdjust(up, m->Adjust);
        info_.Methods.push_back(std::move(copy));
      }
      for (const TClassInfo::TFieldInfo& f : base.Fields) {
        TClassInfo::TFieldInfo copy = f;
        copy.Adjust = detail::ComposeAdjust(up, f.Adjust);
        info_.Fields.push_back(std::move(copy));
      }
    }
    if constexpr (std::is_base_of_v<TComponent, T>) {
      if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>)
        info_.Create = [](TComponent* owner) -> std::unique_ptr<TComponent> {
          return std::make_unique<T>(owner);
        };
      info_.AsComponent = [](void* p) -> TComponent* { return static_cast<T*>(p); };
    }
    if constexpr (std::is_base_of_v<TPersistent, T>)
      info_.FromPersistent = [](TPersistent* p) -> void* { return static_cast<T*>(p); };
  }

  template <class G, class S>
  TClassBuilder& Integer(std::string name, G get, S set, std::optional<int64_t> def = std::nullopt) {
    using R = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    static_assert(std::is_integral_v<R> && !std::is_same_v<R, bool>, "integer getter expected");
    TPropInfo p = Make(std::move(name), pkInteger, "Integer");
    p.MinValue = static_cast<int64_t>(std::numeric_limits<R>::min());
    if constexpr (std::is_unsigned_v<R> && sizeof(R) >= sizeof(int64_t))
      p.MaxValue = std::numeric_limits<int64_t>::max();
    else
      p.MaxValue = static_cast<int64_t>(std::numeric_limits<R>::max());
    p.Getter = [get](void* i) -> TPropValue {
      return static_cast<int64_t>(std::invoke(get, *static_cast<T*>(i)));
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), static_cast<R>(std::get<int64_t>(v)));
    };
    if (def) p.Default = TPropValue(*def);
    return Add(std::move(p));
  }

  template <class G, class S>
  TClassBuilder& Float(std::string name, G get, S set, std::optional<long double> def = std::nullopt) {
    using R = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    static_assert(std::is_floating_point_v<R>, "floating-point getter expected");
    TPropInfo p = Make(std::move(name), pkFloat, std::is_same_v<R, long double> ? "Extended" : "Double");
    p.Extended = std::is_same_v<R, long double>;
    p.Getter = [get](void* i) -> TPropValue {
      return static_cast<long double>(std::invoke(get, *static_cast<T*>(i)));
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), static_cast<R>(std::get<long double>(v)));
    };
    if (def) p.Default = TPropValue(static_cast<long double>(static_cast<R>(*def)));
    return Add(std::move(p));
  }

  template <class G, class S>
  TClassBuilder& Boolean(std::string name, G get, S set, std::optional<bool> def = std::nullopt) {
    TPropInfo p = Make(std::move(name), pkBoolean, "Boolean");
    p.MinValue = 0;
    p.MaxValue = 1;
    p.Getter = [get](void* i) -> TPropValue {
      return static_cast<int64_t>(std::invoke(get, *static_cast<T*>(i)) ? 1 : 0);
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), std::get<int64_t>(v) != 0);
    };
    if (def) p.Default = TPropValue(static_cast<int64_t>(*def ? 1 : 0));
    return Add(std::move(p));
  }

  template <class G, class S, class E = std::remove_cvref_t<std::invoke_result_t<G, T&>>>
  TClassBuilder& Enum(std::string name, G get, S set,
                      std::type_identity_t<std::optional<E>> def = std::nullopt) {
    static_assert(std::is_enum_v<E>, "enumeration getter expected");
    const TEnumInfo& ei = EnumInfo(E{});
    TPropInfo p = Make(std::move(name), pkEnumeration, std::string(ei.TypeName));
    p.Enum = &ei;
    p.MinValue = 0;
    p.MaxValue = ei.Count() - 1;
    p.Getter = [get](void* i) -> TPropValue {
      return static_cast<int64_t>(std::invoke(get, *static_cast<T*>(i)));
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), static_cast<E>(std::get<int64_t>(v)));
    };
    if (def) p.Default = TPropValue(static_cast<int64_t>(*def));
    return Add(std::move(p));
  }

  template <class G, class S, class R = std::remove_cvref_t<std::invoke_result_t<G, T&>>>
  TClassBuilder& Set(std::string name, G get, S set,
                     std::type_identity_t<std::optional<R>> def = std::nullopt) {
    using E = decltype(SetElement(R{}));
    const TEnumInfo& ei = EnumInfo(E{});
    TPropInfo p = Make(std::move(name), pkSet, "set of " + std::string(ei.TypeName));
    p.Enum = &ei;
    p.MinValue = 0;
    p.MaxValue = (int64_t{1} << ei.Count()) - 1;
    p.Getter = [get](void* i) -> TPropValue {
      return static_cast<int64_t>(std::invoke(get, *static_cast<T*>(i)).Bits());
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), R::FromBits(static_cast<uint32_t>(std::get<int64_t>(v))));
    };
    if (def) p.Default = TPropValue(static_cast<int64_t>(def->Bits()));
    return Add(std::move(p));
  }

  template <class G, class S>
  TClassBuilder& String(std::string name, G get, S set, std::optional<std::string> def = std::nullopt) {
    TPropInfo p = Make(std::move(name), pkString, "String");
    p.Getter = [get](void* i) -> TPropValue {
      return std::string(std::invoke(get, *static_cast<T*>(i)));
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), std::get<std::string>(v));
    };
    if (def) p.Default = TPropValue(*def);
    return Add(std::move(p));
  }

  template <class G, class S>
  TClassBuilder& Char(std::string name, G get, S set, std::optional<char> def = std::nullopt) {
    TPropInfo p = Make(std::move(name), pkChar, "Char");
    p.MinValue = 0;
    p.MaxValue = 255;
    p.Getter = [get](void* i) -> TPropValue {
      return static_cast<int64_t>(static_cast<unsigned char>(std::invoke(get, *static_cast<T*>(i))));
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), static_cast<char>(static_cast<unsigned char>(std::get<int64_t>(v))));
    };
    if (def) p.Default = TPropValue(static_cast<int64_t>(static_cast<unsigned char>(*def)));
    return Add(std::move(p));
  }

  template <class G, class S>
  TClassBuilder& Color(std::string name, G get, S set, std::optional<TColor> def = std::nullopt) {
    TPropInfo p = Make(std::move(name), pkColor, "TColor");
    p.Getter = [get](void* i) -> TPropValue {
      return static_cast<int64_t>(static_cast<TColor>(std::invoke(get, *static_cast<T*>(i))));
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), static_cast<TColor>(std::get<int64_t>(v)));
    };
    if (def) p.Default = TPropValue(static_cast<int64_t>(*def));
    return Add(std::move(p));
  }

  // A sub-object edited in place ("Font.Height = -13"). G returns U& or U*.
  // A persistent sub-object is described by its own (dynamic) table; any
  // other type needs `info`.
  template <class G>
  TClassBuilder& Object(std::string name, G get, const TClassInfo* info = nullptr) {
    using R = std::invoke_result_t<G, T&>;
    using U = typename detail::TPointee<R>::Type;
    static_assert(std::is_base_of_v<TPersistent, U> || !std::is_void_v<U>, "object getter expected");
    TPropInfo p = Make(std::move(name), pkObject, "");
    if constexpr (std::is_base_of_v<TPersistent, U>)
      p.RefClass = &U::StaticClassInfo;
    else
      p.TypeName = info ? info->Name : "object";
    p.ObjectFn = [get, info](void* i) -> TInstance {
      (void)info;  // read only for types without a table of their own
      U* u = detail::TPointee<R>::Ptr(std::invoke(get, *static_cast<T*>(i)));
      if (!u) return {};
      if constexpr (std::is_base_of_v<TPersistent, U>) {
        const TClassInfo& ci = u->ClassInfo();
        return TInstance{ci.FromPersistent(u), &ci};
      } else {
        return TInstance{u, info};
      }
    };
    return Add(std::move(p));
  }

  // An event (a std::function member or a callable returning a reference to
  // one), bound by the name of a published method of the form.
  template <class G>
  TClassBuilder& Event(std::string name, G access) {
    using Fn = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    using Traits = detail::TEventTraits<Fn>;
    TPropInfo p = Make(std::move(name), pkEvent, "event");
    p.BindFn = [access](void* i, const std::shared_ptr<const TMethodInfo>& m, void* root) {
      return Traits::Bind(std::invoke(access, *static_cast<T*>(i)), m, root);
    };
    p.BoundFn = [access](void* i) -> const TMethodInfo* {
      return Traits::Bound(std::invoke(access, *static_cast<T*>(i)));
    };
    return Add(std::move(p));
  }

  // A reference to another component, by name; G returns U*, S takes U*.
  template <class G, class S>
  TClassBuilder& Component(std::string name, G get, S set) {
    using R = std::remove_cvref_t<std::invoke_result_t<G, T&>>;
    static_assert(std::is_pointer_v<R>, "component pointer getter expected");
    using U = std::remove_cv_t<std::remove_pointer_t<R>>;
    static_assert(std::is_base_of_v<TComponent, U>, "component pointer getter expected");
    TPropInfo p = Make(std::move(name), pkComponent, "");
    p.RefClass = &U::StaticClassInfo;
    p.Getter = [get](void* i) -> TPropValue {
      return static_cast<TComponent*>(const_cast<U*>(std::invoke(get, *static_cast<T*>(i))));
    };
    p.Setter = [set](void* i, const TPropValue& v) {
      std::invoke(set, *static_cast<T*>(i), dynamic_cast<U*>(std::get<TComponent*>(v)));
    };
    p.AcceptsFn = [](TComponent* c) { return c == nullptr || dynamic_cast<U*>(c) != nullptr; };
    p.Default = TPropValue(static_cast<TComponent*>(nullptr));
    return Add(std::move(p));
  }

  // Publishes a handler method that events can be bound to by name.
  template <class C, class... Args>
  TClassBuilder& Method(std::string name, void (C::*method)(Args...)) {
    static_assert(std::is_base_of_v<C, T>, "method of the class or a base expected");
    auto m = std::make_shared<TMethodInfo>();
    m->Name = std::move(name);
    m->Signature = std::type_index(typeid(void(Args...)));
    m->Invoker = std::make_shared<const std::function<void(void*, Args...)>>(
        [method](void* self, Args... args) {
          (static_cast<T*>(self)->*method)(std::forward<Args>(args)...);
        });
    for (auto& existing : info_.Methods)
      if (existing->Name == m->Name) { existing = std::move(m); return *this; }
    info_.Methods.push_back(std::move(m));
    return *this;
  }

  // Publishes a field that holds the owned component of this name.
  template <class C, class U>
  TClassBuilder& Field(std::string name, U* C::*member) {
    static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<TComponent, U>,
                  "component pointer member expected");
    TClassInfo::TFieldInfo f;
    f.Name = std::move(name);
    f.Assign = [member](void* i, TComponent* c) {
      U* u = dynamic_cast<U*>(c);
      if (c && !u) return false;
      static_cast<T*>(i)->*member = u;
      return true;
    };
    info_.Fields.push_back(std::move(f));
    return *this;
  }

  // Modifiers of the property declared last.
  TClassBuilder& Stored(bool stored) { Last().StoredFlag = stored; return *this; }
  template <class P>
  TClassBuilder& StoredIf(P pred) {
    Last().StoredFn = [pred](void* i) { return static_cast<bool>(std::invoke(pred, *static_cast<T*>(i))); };
    return *this;
  }
  // Declared for descendants to publish, not published by this class.
  TClassBuilder& Protected() { Last().Published = false; return *this; }
  // Integer values that are written and read by name (cursor names).
  TClassBuilder& Idents(std::function<std::optional<std::string>(int64_t)> toIdent,
                        std::function<std::optional<int64_t>(std::string_view)> fromIdent) {
    Last().ValueToIdent = std::move(toIdent);
    Last().IdentToValue = std::move(fromIdent);
    return *this;
  }
  // Publishes inherited properties that a base class declared Protected.
  TClassBuilder& Publish(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
      bool found = false;
      for (TPropInfo& p : info_.Properties)
        if (p.Name == n) { p.Published = true; found = true; }
      if (!found)
        throw EPropertyError(info_.Name + " cannot publish unknown property " + std::string(n));
    }
    return *this;
  }

  TClassInfo Build() {
    info_.BuildIndex();
    return std::move(info_);
  }

 private:
  template <class E>
  static E SetElement(TSet<E>);

  TPropInfo Make(std::string name, TPropKind kind, std::string typeName) {
    TPropInfo p;
    p.Name = std::move(name);
    p.Kind = kind;
    p.TypeName = std::move(typeName);
    return p;
  }
  // A redeclared property replaces the inherited one in its place.
  TClassBuilder& Add(TPropInfo p) {
    for (size_t i = 0; i < info_.Properties.size(); ++i)
      if (info_.Properties[i].Name == p.Name) {
        info_.Properties[i] = std::move(p);
        last_ = i;
        return *this;
      }
    info_.Properties.push_back(std::move(p));
    last_ = info_.Properties.size() - 1;
    return *this;
  }
  TPropInfo& Last() {
    if (last_ >= info_.Properties.size())
      throw EPropertyError(info_.Name + ": a modifier needs a property declared before it");
    return info_.Properties[last_];
  }

  TClassInfo info_;
  size_t last_ = static_cast<size_t>(-1);
};

ZELK_ENUM_INFO(TPropKind, "pkInteger", "pkFloat", "pkBoolean", "pkEnumeration", "pkSet",
               "pkString", "pkChar", "pkColor", "pkObject", "pkEvent", "pkComponent")

}  // namespace zelk
