#include "platform/forms/form_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/color.h"
#include "platform/model/controls.h"
#include "platform/forms/form_lexer.h"
#include "platform/model/properties.h"

namespace zelk {

namespace {

bool SameTextAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x | 0x20) == (y | 0x20);
         });
}

class TReader {
 public:
  TReader(std::string_view text, TComponent& root, bool rootCreatedHere)
      : lexer_(text), root_(root), rootCreated_(rootCreatedHere) {
    rootInfo_ = &root_.ClassInfo();
    rootSelf_ = rootInfo_->FromPersistent(&root_);
  }

  void Run() {
    try {
      Parse();
    } catch (...) {
      Cleanup();
      throw;
    }
  }

 private:
  struct Fixup {
    void* Instance;
    const TPropInfo* Prop;
    std::string Name;
    int Line, Column;
  };
  struct Header {
    TFormToken Object, Name, Class;
    bool Named = false;
  };

  [[noreturn]] void Fail(const TFormToken& at, const std::string& what) {
    throw EReadError(at.Line, at.Column, what);
  }

  TFormToken Next() { return lexer_.Next(); }

  Header ReadHeader(const TFormToken& objectToken) {
    Header h;
    h.Object = objectToken;
    TFormToken first = Next();
    if (first.Kind != ftkIdent)
      Fail(first, "expected a component name or class name but found " + TFormLexer::Describe(first));
    TFormToken colon = Next();
    if (colon.Is(':')) {
      h.Named = true;
      h.Name = first;
      h.Class = Next();
      if (h.Class.Kind != ftkIdent)
        Fail(h.Class, "expected a class name but found " + TFormLexer::Describe(h.Class));
      pending_ = Next();
    } else {
      h.Class = first;
      pending_ = std::move(colon);
    }
    hasPending_ = true;
    return h;
  }

  TFormToken Take() {
    if (hasPending_) {
      hasPending_ = false;
      return std::move(pending_);
    }
    return Next();
  }

  void Parse() {
    TFormToken t = Take();
    if (!t.IsIdent("object")) Fail(t, "expected 'object' but found " + TFormLexer::Describe(t));
    Header h = ReadHeader(t);
    if (h.Class.Text != rootInfo_->Name && h.Class.Text != root_.ClassName())
      Fail(h.Class, "expected class " + rootInfo_->Name + " but found '" + std::string(h.Class.Text) + "'");
    if (h.Named) SetComponentName(root_, h);
    TComponentAccess::SetLoading(root_, true);
    TComponentAccess::SetReading(root_, true);
    rootLoading_ = true;
    ReadBody(TInstance{rootSelf_, rootInfo_}, &root_, h, 1);
    TComponentAccess::SetReading(root_, false);
    loadOrder_.push_back({&root_, h.Object});
    TFormToken rest = Take();
    if (rest.Kind != ftkEnd)
      Fail(rest, "expected end of text after the last 'end' but found " + TFormLexer::Describe(rest));
    ResolveFixups();
    for (const auto& [c, at] : loadOrder_) {
      // A component that refuses its values as a whole (a combination no
      // single property could be checked for) names its object's line.
      try {
        TComponentAccess::Loaded(*c);
      } catch (const EReadError&) {
        throw;
      } catch (const Exception& e) {
        Fail(at, e.what());
      }
      TComponentAccess::SetLoading(*c, false);
    }
    rootLoading_ = false;
  }

  void SetComponentName(TComponent& c, const Header& h) {
    try {
      c.SetName(std::string(h.Name.Text));
    } catch (const Exception& e) {
      Fail(h.Name, e.what());
    }
  }

  void ReadBody(TInstance self, TComponent* component, const Header& header, int depth) {
    for (;;) {
      TFormToken t = Take();
      if (t.IsIdent("end")) return;
      if (t.IsIdent("object")) {
        ReadChild(t, component, depth + 1);
        continue;
      }
      if (t.Kind == ftkIdent) {
        ReadProperty(self, t);
        continue;
      }
      if (t.Kind == ftkEnd)
        Fail(t, "expected 'end' of object " + std::string(header.Named ? header.Name.Text : header.Class.Text) +
                    " (opened at line " + std::to_string(header.Object.Line) + ") but found end of text");
      Fail(t, "expected a property name, 'object' or 'end' but found " + TFormLexer::Describe(t));
    }
  }

  void ReadChild(const TFormToken& objectToken, TComponent* container, int depth) {
    if (depth > kMaxObjectNesting)
      Fail(objectToken, "objects nested deeper than " + std::to_string(kMaxObjectNesting));
    Header h = ReadHeader(objectToken);
    const std::string className(h.Class.Text);
    TComponent* child = nullptr;
    if (h.Named) child = root_.FindComponent(h.Name.Text);
    if (child && std::find(created_.begin(), created_.end(), child) != created_.end())
      Fail(h.Name, "A component named " + child->Name() + " already exists");
    if (child) {
      // The root built this component itself; the description adds to it.
      if (className != child->ClassInfo().Name && className != child->ClassName())
        Fail(h.Class, "component " + child->Name() + " exists already as a " + child->ClassName());
    } else {
      const TClassInfo* info = FindClassInfo(className);
      if (!info) Fail(h.Class, "unknown class '" + className + "'");
      if (!info->Create) Fail(h.Class, "class " + className + " cannot be created");
      std::unique_ptr<TComponent> made = info->Create(&root_);
      TComponentAccess::SetLoading(*made, true);
      if (h.Named) SetComponentName(*made, h);
      try {
        child = root_.InsertComponent(std::move(made));
      } catch (const Exception& e) {
        Fail(h.Named ? h.Name : h.Class, e.what());
      }
      created_.push_back(child);
    }
    TComponentAccess::SetLoading(*child, true);
    TComponentAccess::SetReading(*child, true);
    if (auto* control = dynamic_cast<TControl*>(child))
      if (auto* parent = dynamic_cast<TWinControl*>(container)) {
        // A description can nest a control the root already has inside
        // itself or its own children: refused by the control, reported here
        // as a fault of the description at that object.
        try {
          control->SetParent(parent);
        } catch (const Exception& e) {
          Fail(h.Named ? h.Name : h.Class, e.what());
        }
      }
    if (h.Named) {
      if (const auto* field = rootInfo_->FindField(h.Name.Text)) {
        if (!field->Set(rootSelf_, child))
          Fail(h.Class, "field " + field->Name + " of " + rootInfo_->Name + " cannot hold a " + className);
        fields_.push_back(field);
      }
    }
    ReadBody(InstanceOf(*child), child, h, depth);
    TComponentAccess::SetReading(*child, false);
    loadOrder_.push_back({child, h.Object});
  }

  // "Name = value" with Name possibly dotted into sub-objects.
  void ReadProperty(TInstance self, const TFormToken& nameToken) {
    std::string_view path = nameToken.Text;
    size_t offset = 0;
    TInstance current = self;
    const TPropInfo* prop = nullptr;
    for (;;) {
      const size_t dot = path.find('.', offset);
      const std::string_view segment = path.substr(offset, dot == std::string_view::npos ? dot : dot - offset);
      prop = current.Info->FindProperty(segment);
      if (!prop)
        throw EReadError(nameToken.Line, nameToken.Column + static_cast<int>(offset),
                         "unknown property '" + std::string(segment) + "' of " + current.Info->Name);
      if (dot == std::string_view::npos) break;
      if (prop->Kind != pkObject)
        throw EReadError(nameToken.Line, nameToken.Column + static_cast<int>(offset),
                         "property '" + std::string(segment) + "' has no sub-properties");
      current = prop->Object(current.Ptr);
      if (!current)
        throw EReadError(nameToken.Line, nameToken.Column + static_cast<int>(offset),
                         "property '" + std::string(segment) + "' holds no object");
      offset = dot + 1;
    }
    TFormToken eq = Take();
    if (!eq.Is('=')) Fail(eq, "expected '=' but found " + TFormLexer::Describe(eq));
    ReadValue(current, *prop);
  }

  // Raises the error for a value that does not suit the property.
  [[noreturn]] void WrongType(const TFormToken& t, const TPropInfo& p, const std::string& expected) {
    Fail(t, "expected " + expected + " for property " + p.Name + " but found " + TFormLexer::Describe(t));
  }

  int64_t ParseInteger(const TFormToken& t) {
    std::string_view s = t.Text;
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
      negative = s[0] == '-';
      s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s[0] == '$') {
      base = 16;
      s.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec == std::errc::result_out_of_range) Fail(t, "number " + std::string(t.Text) + " out of range");
    if (ec != std::errc() || ptr != s.data() + s.size()) Fail(t, "malformed number " + std::string(t.Text));
    // Hexadecimal is how 32-bit patterns (system colours) are written.
    if (base == 16 && !negative && magnitude <= 0xFFFFFFFFu && magnitude > 0x7FFFFFFFu)
      return static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    if (negative) {
      if (magnitude > uint64_t{1} << 63) Fail(t, "number " + std::string(t.Text) + " out of range");
      return magnitude == uint64_t{1} << 63 ? std::numeric_limits<int64_t>::min()
                                            : -static_cast<int64_t>(magnitude);
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      Fail(t, "number " + std::string(t.Text) + " out of range");
    return static_cast<int64_t>(magnitude);
  }

  long double ParseFloat(const TFormToken& t, bool extended) {
    std::string_view s = t.Text;
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (!s.empty() && (s[0] == '$' || (s.size() > 1 && s[0] == '-' && s[1] == '$')))
      return static_cast<long double>(ParseInteger(t));
    long double value = 0;
    std::from_chars_result r;
    if (extended) {
      r = std::from_chars(s.data(), s.data() + s.size(), value);
    } else {
      double d = 0;
      r = std::from_chars(s.data(), s.data() + s.size(), d);
      value = d;
    }
    if (r.ec == std::errc::result_out_of_range) {
      // Too small a magnitude reads as the nearest value on the zero side;
      // too large a one is an error.
      long double wide = 0;
      auto w = std::from_chars(s.data(), s.data() + s.size(), wide);
      if (w.ec == std::errc() && !extended &&
          std::fabs(wide) <= static_cast<long double>(std::numeric_limits<double>::max()))
        return static_cast<long double>(static_cast<double>(wide));
      const size_t e = s.find_first_of("eE");
      if (w.ec == std::errc::result_out_of_range && e != std::string_view::npos &&
          s.substr(e + 1).starts_with('-'))
        return 0.0L;
      Fail(t, "number " + std::string(t.Text) + " out of range");
    }
    if (r.ec != std::errc() || r.ptr != s.data() + s.size())
      Fail(t, "malformed number " + std::string(t.Text));
    return value;
  }

  std::string ReadStringValue(TFormToken first) {
    std::string value = std::move(first.Value);
    for (;;) {
      TFormToken t = Take();
      if (!t.Is('+')) {
        pending_ = std::move(t);
        hasPending_ = true;
        return value;
      }
      TFormToken part = Take();
      if (part.Kind != ftkString) Fail(part, "expected a string after '+' but found " + TFormLexer::Describe(part));
      value += part.Value;
    }
  }

  void Store(const TFormToken& at, TInstance target, const TPropInfo& p, const TPropValue& v) {
    if (!p.Writable()) Fail(at, "property " + p.Name + " is read-only");
    try {
      p.Set(target.Ptr, v);
    } catch (const EReadError&) {
      throw;
    } catch (const Exception& e) {
      Fail(at, "cannot set " + p.Name + ": " + e.what());
    }
  }

  void CheckRange(const TFormToken& t, const TPropInfo& p, int64_t v) {
    if (v < p.MinValue || v > p.MaxValue)
      Fail(t, "number " + std::string(t.Text) + " out of range for property " + p.Name + " (" +
                  std::to_string(p.MinValue) + ".." + std::to_string(p.MaxValue) + ")");
  }

  // The value after "Name =", read by the kind of the property.
  void ReadValue(TInstance target, const TPropInfo& p) {
    TFormToken t = Take();
    switch (p.Kind) {
      case pkInteger: return Store(t, target, p, TPropValue(ReadIntegerValue(t, p)));
      case pkColor: return Store(t, target, p, TPropValue(ReadColorValue(t, p)));
      case pkBoolean: return Store(t, target, p, TPropValue(ReadBooleanValue(t, p)));
      case pkEnumeration: return Store(t, target, p, TPropValue(ReadEnumValue(t, p)));
      case pkSet: return Store(t, target, p, TPropValue(ReadSetValue(t, p)));
      case pkChar: return Store(t, target, p, TPropValue(ReadCharValue(t, p)));
      case pkFloat: return Store(t, target, p, TPropValue(ReadFloatValue(t, p)));
      case pkString: {
        if (t.Kind != ftkString) WrongType(t, p, "a string");
        const TFormToken at = t;
        return Store(at, target, p, TPropValue(ReadStringValue(std::move(t))));
      }
      case pkComponent: return ReadComponentReference(t, target, p);
      case pkEvent: return ReadEventBinding(t, target, p);
      case pkObject:
        Fail(t, "property " + p.Name + " is an object; set its properties with " + p.Name + ".Name = value");
    }
  }

  // A number, or a value name where the property has names (cursors).
  int64_t ReadIntegerValue(const TFormToken& t, const TPropInfo& p) {
    int64_t v = 0;
    if (t.Kind == ftkInteger) {
      v = ParseInteger(t);
    } else if (t.Kind == ftkIdent && p.IdentToValue) {
      auto named = p.IdentToValue(t.Text);
      if (!named) Fail(t, "'" + std::string(t.Text) + "' is not a value name of property " + p.Name);
      v = *named;
    } else {
      WrongType(t, p, "an integer");
    }
    CheckRange(t, p, v);
    return v;
  }

  // A number or a colour name.
  int64_t ReadColorValue(const TFormToken& t, const TPropInfo& p) {
    if (t.Kind == ftkInteger) {
      const int64_t v = ParseInteger(t);
      CheckRange(t, p, v);
      return v;
    }
    if (t.Kind != ftkIdent) WrongType(t, p, "a colour");
    auto c = IdentToColor(t.Text);
    if (!c) Fail(t, "'" + std::string(t.Text) + "' is not a colour name");
    return *c;
  }

  int64_t ReadBooleanValue(const TFormToken& t, const TPropInfo& p) {
    if (t.Kind == ftkIdent && SameTextAscii(t.Text, "True")) return 1;
    if (t.Kind == ftkIdent && SameTextAscii(t.Text, "False")) return 0;
    WrongType(t, p, "True or False");
  }

  int64_t ReadEnumValue(const TFormToken& t, const TPropInfo& p) {
    if (t.Kind != ftkIdent) WrongType(t, p, "a value of " + p.TypeName);
    auto v = p.Enum->Find(t.Text);
    if (!v) Fail(t, "'" + std::string(t.Text) + "' is not a value of " + p.TypeName);
    return static_cast<int64_t>(*v);
  }

  // "[a, b, ...]": the bits of the named elements.
  int64_t ReadSetValue(const TFormToken& t, const TPropInfo& p) {
    if (!t.Is('[')) WrongType(t, p, "a set '[...]'");
    int64_t bits = 0;
    TFormToken e = Take();
    if (e.Is(']')) return bits;
    for (;;) {
      if (e.Kind != ftkIdent)
        Fail(e, "expected a value of " + std::string(p.Enum->TypeName) + " but found " +
                    TFormLexer::Describe(e));
      auto v = p.Enum->Find(e.Text);
      if (!v) Fail(e, "'" + std::string(e.Text) + "' is not a value of " + std::string(p.Enum->TypeName));
      bits |= int64_t{1} << *v;
      TFormToken sep = Take();
      if (sep.Is(']')) return bits;
      if (!sep.Is(',')) Fail(sep, "expected ',' or ']' but found " + TFormLexer::Describe(sep));
      e = Take();
    }
  }

  int64_t ReadCharValue(const TFormToken& t, const TPropInfo& p) {
    if (t.Kind != ftkString || t.SingleCode < 0) WrongType(t, p, "a single character");
    if (t.SingleCode > 255)
      Fail(t, "character code " + std::to_string(t.SingleCode) + " out of range for property " + p.Name);
    return t.SingleCode;
  }

  // A number, NAN, INF or -INF.
  long double ReadFloatValue(const TFormToken& t, const TPropInfo& p) {
    if (t.Kind == ftkInteger || t.Kind == ftkFloat) return ParseFloat(t, p.Extended);
    if (t.Kind == ftkIdent && t.Text == "NAN") return std::numeric_limits<long double>::quiet_NaN();
    if (t.Kind == ftkIdent && t.Text == "INF") return std::numeric_limits<long double>::infinity();
    if (!t.Is('-')) WrongType(t, p, "a number");
    TFormToken inf = Take();
    if (!inf.IsIdent("INF")) WrongType(inf, p, "a number");
    return -std::numeric_limits<long double>::infinity();
  }

  // nil now; a name once every component of the description exists.
  void ReadComponentReference(const TFormToken& t, TInstance target, const TPropInfo& p) {
    if (t.Kind != ftkIdent) WrongType(t, p, "a component name");
    if (t.Text == "nil") return Store(t, target, p, TPropValue(static_cast<TComponent*>(nullptr)));
    fixups_.push_back(Fixup{target.Ptr, &p, std::string(t.Text), t.Line, t.Column});
  }

  // nil or the name of a method the root publishes.
  void ReadEventBinding(const TFormToken& t, TInstance target, const TPropInfo& p) {
    if (t.Kind != ftkIdent) WrongType(t, p, "a method name");
    std::shared_ptr<const TMethodInfo> method;
    if (t.Text != "nil") {
      method = rootInfo_->FindMethod(t.Text);
      if (!method)
        Fail(t, "unknown handler '" + std::string(t.Text) + "': " + rootInfo_->Name +
                    " publishes no method of that name");
    }
    if (!p.BindMethod(target.Ptr, method, rootSelf_))
      Fail(t, "handler '" + std::string(t.Text) + "' does not have the parameters of event " + p.Name);
  }

  void ResolveFixups() {
    for (const Fixup& f : fixups_) {
      TComponent* c = f.Name == root_.Name() ? &root_ : root_.FindComponent(f.Name);
      if (!c) throw EReadError(f.Line, f.Column, "unknown component '" + f.Name + "'");
      if (!f.Prop->Accepts(c))
        throw EReadError(f.Line, f.Column, "component " + f.Name + " is a " + c->ClassName() +
                                               ", property " + f.Prop->Name + " needs a " + f.Prop->TypeDescription());
      try {
        f.Prop->Set(f.Instance, TPropValue(c));
      } catch (const EReadError&) {
        throw;
      } catch (const Exception& e) {
        throw EReadError(f.Line, f.Column, "cannot set " + f.Prop->Name + ": " + e.what());
      }
    }
  }

  // Takes back everything this read created; the caller's root stays.
  void Cleanup() {
    if (rootCreated_) return;  // the caller destroys the root and all it owns
    for (const auto* field : fields_) field->Set(rootSelf_, nullptr);
    for (auto it = created_.rbegin(); it != created_.rend(); ++it) root_.DestroyComponent(*it);
    if (rootLoading_) {
      TComponentAccess::SetReading(root_, false);
      TComponentAccess::SetLoading(root_, false);
    }
  }

  TFormLexer lexer_;
  TComponent& root_;
  bool rootCreated_;
  const TClassInfo* rootInfo_ = nullptr;
  void* rootSelf_ = nullptr;
  TFormToken pending_;
  bool hasPending_ = false;
  bool rootLoading_ = false;
  std::vector<TComponent*> created_;
  std::vector<std::pair<TComponent*, TFormToken>> loadOrder_;
  std::vector<Fixup> fixups_;
  std::vector<const TClassInfo::TFieldInfo*> fields_;
};

// Finds the class name in the header without building anything.
std::string RootClassName(std::string_view text, int& line, int& column) {
  TFormLexer lexer(text);
  TFormToken t = lexer.Next();
  if (!t.IsIdent("object")) throw EReadError(t.Line, t.Column, "expected 'object' but found " + TFormLexer::Describe(t));
  TFormToken first = lexer.Next();
  if (first.Kind != ftkIdent)
    throw EReadError(first.Line, first.Column,
                     "expected a component name or class name but found " + TFormLexer::Describe(first));
  TFormToken colon = lexer.Next();
  if (!colon.Is(':')) {
    line = first.Line;
    column = first.Column;
    return std::string(first.Text);
  }
  TFormToken cls = lexer.Next();
  if (cls.Kind != ftkIdent)
    throw EReadError(cls.Line, cls.Column, "expected a class name but found " + TFormLexer::Describe(cls));
  line = cls.Line;
  column = cls.Column;
  return std::string(cls.Text);
}

}  // namespace

void ReadComponent(std::string_view text, TComponent& root) {
  TReader reader(text, root, false);
  reader.Run();
}

std::unique_ptr<TComponent> ReadComponentFromText(std::string_view text) {
  int line = 1, column = 1;
  const std::string className = RootClassName(text, line, column);
  const TClassInfo* info = FindClassInfo(className);
  if (!info) throw EReadError(line, column, "unknown class '" + className + "'");
  if (!info->Create) throw EReadError(line, column, "class " + className + " cannot be created");
  std::unique_ptr<TComponent> root = info->Create(nullptr);
  TReader reader(text, *root, true);
  reader.Run();
  return root;
}

}  // namespace zelk
