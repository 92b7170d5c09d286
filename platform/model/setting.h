// The one way a published setter is written: adjust the value by the
// property's rule (clamp it, or ignore it), store it, and tell the owner.
//
//   void TGauge::SetLevel(int32_t v) {
//     WriteSetting(level_, v, Clamped(0, 100), TOnWrite::IfChanged, [this] { Redraw(); });
//   }
//
// Properties differ in what an unchanged value does: most do nothing at all
// (TOnWrite::IfChanged), some owners repaint or report on every write
// (TOnWrite::Always), and the setter says which.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

namespace zelk {

enum class TOnWrite : uint8_t {
  IfChanged,  // an unchanged value stores nothing and notifies nothing
  Always,     // every accepted write notifies, also of an unchanged value
};

// Rules: each maps the written value to the one to store, or to nothing for a
// value the property ignores.
struct TAcceptAll {
  template <class T>
  std::optional<T> operator()(T v) const { return v; }
};

template <class T>
struct TClamped {
  T Low, High;
  std::optional<T> operator()(T v) const { return std::clamp(v, Low, High); }
};
template <class T>
TClamped<T> Clamped(T Low, T High) { return {Low, High}; }

template <class T>
struct TAtLeast {
  T Low;
  std::optional<T> operator()(T v) const { return std::max(v, Low); }
};
template <class T>
TAtLeast<T> AtLeast(T Low) { return {Low}; }

// NaN and the infinities are ignored.
struct TFiniteOnly {
  template <class T>
  std::optional<T> operator()(T v) const {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  }
};

// Stores Value, adjusted by Rule, into Field and runs Notify. Returns whether
// it notified: false for an ignored value, and with TOnWrite::IfChanged for
// a value equal to the stored one.
template <class T, class V, class Rule, class Notify>
bool WriteSetting(T& Field, V&& Value, Rule&& Adjust, TOnWrite When, Notify&& Changed) {
  std::optional<T> adjusted = std::forward<Rule>(Adjust)(T(std::forward<V>(Value)));
  if (!adjusted) return false;
  if (When == TOnWrite::IfChanged && Field == *adjusted) return false;
  Field = std::move(*adjusted);
  std::forward<Notify>(Changed)();
  return true;
}

// The same without an adjustment: every value is accepted as it is.
template <class T, class V, class Notify>
bool WriteSetting(T& Field, V&& Value, TOnWrite When, Notify&& Changed) {
  return WriteSetting(Field, std::forward<V>(Value), TAcceptAll{}, When,
                      std::forward<Notify>(Changed));
}

}  // namespace zelk
