/*
 * Turns a live component tree into form text. The constructor first sorts the root's owned
 * components by the block each belongs in, then a recursive walk from the root appends to one
 * output string: the object line, its properties, its nested children, its end line. Property
 * values come through the class's property table, and each kind picks its own text form. Strings
 * pass through a quoting step that keeps valid text in ASCII.
 */
#include "platform/forms/form_writer.h"

#include <charconv>
#include <cmath>
#include <map>
#include <vector>

#include "platform/color.h"
#include "platform/model/controls.h"
#include "platform/model/properties.h"

namespace zelk {

namespace {

// Length of the valid UTF-8 sequence at s[i] and its code point; 0 when the
// bytes there are not one.
size_t DecodeUtf8(std::string_view s, size_t i, uint32_t& code) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  const unsigned char c = b(0);
  size_t n = 0;
  // C0 and C1 could only start overlong forms and F5 upwards would exceed 10FFFF, so neither
  // counts as a lead byte. The code may already be changed when 0 is returned; use it only after a
  // nonzero length.
  if (c >= 0xC2 && c <= 0xDF) { n = 2; code = c & 0x1F; }
  else if (c >= 0xE0 && c <= 0xEF) { n = 3; code = c & 0x0F; }
  else if (c >= 0xF0 && c <= 0xF4) { n = 4; code = c & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 * 64 + 41 gives 233, written
    // as #233.
    code = (code << 6) | (b(k) & 0x3F);
  }
  // Indexed by sequence length, this rejects overlong forms: E0 80 80 decodes to 0, below the
  // 0x800 that three bytes must reach. Surrogates are refused too.
  const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < minimum[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

// Printable ASCII goes inside quotes (quotes doubled), every other character
// as #code, so the text stays plain ASCII whatever the string holds. Bytes
// that are not UTF-8 stay raw inside quotes, which reads back unchanged.
std::string QuoteString(std::string_view s) {
  std::string out;
  bool quoted = false;
  auto open = [&] { if (!quoted) { out += '\''; quoted = true; } };
  auto close = [&] { if (quoted) { out += '\''; quoted = false; } };
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 32 && c < 127) {
      open();
      out += static_cast<char>(c);
      if (c == '\'') out += '\'';
      ++i;
      continue;
    }
    // Control characters and 127 keep these values: their code is the byte itself.
    uint32_t code = c;
    size_t n = 1;
    if (c >= 0x80) {
      n = DecodeUtf8(s, i, code);
      if (n == 0) {
        open();
        out += static_cast<char>(c);
        ++i;
        continue;
      }
    }
    // A character code must stand outside the quotes, so a, line feed, b becomes 'a'#10'b'.
    close();
    out += '#';
    out += std::to_string(code);
    i += n;
  }
  close();
  // An empty string never opens a quote, and without this the property line would have no value.
  if (out.empty()) out = "''";
  return out;
}

template <class F>
std::string ShortestFloat(F v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

class TWriter {
 public:
  explicit TWriter(TComponent& root) : root_(root) {
    // Siblings keep the order of the root's component list. The map is only searched by key, so
    // its pointer order never reaches the text.
    for (int i = 0; i < root_.ComponentCount(); ++i) {
      TComponent* c = root_.Components(i);
      children_[ContainerOf(c)].push_back(c);
    }
  }

  std::string Run() {
    WriteObject(root_, 0);
    // Moves the text out, so a writer serves for one run.
    return std::move(out_);
  }

 private:
  // The block a component is nested in: its parent control when that is
  // written too, else the root.
  TComponent* ContainerOf(TComponent* c) const {
    // A parent outside the root's ownership gets no block of its own; a control filed under it
    // would never be reached by the walk.
    if (auto* control = dynamic_cast<TControl*>(c))
      if (TWinControl* p = control->Parent(); p && (p == &root_ || p->Owner() == &root_)) return p;
    return &root_;
  }

  void Indent(int n) { out_.append(static_cast<size_t>(n), ' '); }

  void WriteObject(TComponent& c, int indent) {
    // The destructor clears the writing state even when a getter throws. The state is set before
    // any property is read and lasts until the nested children are written.
    struct Writing {
      TComponent& c;
      explicit Writing(TComponent& x) : c(x) { TComponentAccess::SetWriting(c, true); }
      ~Writing() { TComponentAccess::SetWriting(c, false); }
    } writing(c);
    Indent(indent);
    out_ += "object ";
    if (!c.Name().empty()) {
      out_ += c.Name();
      out_ += ": ";
    }
    out_ += c.ClassInfo().Name;
    out_ += '\n';
    WriteProperties(InstanceOf(c), std::string(), indent + 2);
    if (auto it = children_.find(&c); it != children_.end())
      for (TComponent* child : it->second) WriteObject(*child, indent + 2);
    Indent(indent);
    out_ += "end\n";
  }

  void Line(int indent, const std::string& prefix, const std::string& name, const std::string& value) {
    Indent(indent);
    out_ += prefix;
    out_ += name;
    out_ += " = ";
    out_ += value;
    out_ += '\n';
  }

  std::string ComponentName(TComponent* c) const {
    if (!c || c->Name().empty()) return std::string();
    // The root is tested by itself because its owner is not the root.
    if (c == &root_ || c->Owner() == &root_) return c->Name();
    return std::string();  // outside this description: cannot be named here
  }

  void WriteProperties(TInstance inst, const std::string& prefix, int indent) {
    for (const TPropInfo& p : inst.Info->Properties) {
      if (!p.Published || !p.IsStored(inst.Ptr)) continue;
      switch (p.Kind) {
        case pkObject: {
          TInstance sub = p.Object(inst.Ptr);
          // A sub-object gets no line of its own: its properties are written at the same indent
          // with a longer prefix, such as Font. before Height. A null one is skipped.
          if (sub) WriteProperties(sub, prefix + p.Name + ".", indent);
          continue;
        }
        case pkEvent: {
          if (const TMethodInfo* m = p.BoundMethod(inst.Ptr)) Line(indent, prefix, p.Name, m->Name);
          continue;
        }
        default:
          break;
      }
      if (!p.Getter || p.IsDefault(inst.Ptr)) continue;
      const TPropValue v = p.Get(inst.Ptr);
      std::string text;
      switch (p.Kind) {
        case pkInteger: {
          const int64_t i = std::get<int64_t>(v);
          std::optional<std::string> ident;
          if (p.ValueToIdent) ident = p.ValueToIdent(i);
          text = ident ? *ident : std::to_string(i);
          break;
        }
        case pkColor: {
          const auto c = static_cast<TColor>(std::get<int64_t>(v));
          auto ident = ColorToIdent(c);
          text = ident ? std::string(*ident) : std::to_string(c);
          break;
        }
        case pkBoolean: text = std::get<int64_t>(v) ? "True" : "False"; break;
        case pkEnumeration:
          text = std::string(p.Enum->NameOf(static_cast<int>(std::get<int64_t>(v))));
          break;
        case pkSet: {
          const int64_t bits = std::get<int64_t>(v);
          text = "[";
          // Bit i stands for the enumeration's name i, so the value 5 writes names 0 and 2, and 0
          // writes [].
          for (int i = 0; i < p.Enum->Count(); ++i) {
            if (!(bits & (int64_t{1} << i))) continue;
            if (text.size() > 1) text += ", ";
            text += p.Enum->Names[static_cast<size_t>(i)];
          }
          text += "]";
          break;
        }
        case pkString: text = QuoteString(std::get<std::string>(v)); break;
        case pkChar: {
          // The unsigned cast keeps codes above 127 positive. A quote character becomes four
          // quotes: two delimiters around a doubled one.
          const auto code = static_cast<unsigned char>(std::get<int64_t>(v));
          if (code >= 32 && code < 127) text = code == '\'' ? "''''" : "'" + std::string(1, static_cast<char>(code)) + "'";
          else text = "#" + std::to_string(code);
          break;
        }
        case pkFloat: {
          const long double f = std::get<long double>(v);
          // Values travel as long double. Narrowing first lets a double 0.1 print as 0.1 instead
          // of the longer digits needed to identify it in the wider type.
          text = p.Extended ? ShortestFloat(f) : ShortestFloat(static_cast<double>(f));
          break;
        }
        case pkComponent:
          text = ComponentName(std::get<TComponent*>(v));
          // Leaves out the whole line, since a null or unnameable reference has no text form.
          if (text.empty()) continue;
          break;
        default:
          continue;
      }
      Line(indent, prefix, p.Name, text);
    }
  }

  TComponent& root_;
  // Holds plain pointers gathered once in the constructor, so components must not be added, freed
  // or reparented while writing runs.
  std::map<TComponent*, std::vector<TComponent*>> children_;
  std::string out_;
};

}  // namespace

std::string WriteComponent(TComponent& root) { return TWriter(root).Run(); }

}  // namespace zelk
