// Value-name tables of enumerations. Every enumeration that a published
// property can hold declares one; the form-description reader and writer
// persist such properties by value name through it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/exception.h"

namespace zelk {

struct TEnumInfo {
  std::string_view TypeName;
  std::span<const std::string_view> Names;  // index = ordinal

  int Count() const { return static_cast<int>(Names.size()); }

  // Name of an ordinal; raises ERangeError outside the list.
  std::string_view NameOf(int ordinal) const {
    if (ordinal < 0 || ordinal >= Count())
      throw ERangeError("Ordinal " + std::to_string(ordinal) + " is not a value of " +
                        std::string(TypeName));
    return Names[static_cast<size_t>(ordinal)];
  }
  // Ordinal of a name (exact spelling); nullopt when the name is not a value.
  std::optional<int> Find(std::string_view name) const {
    for (size_t i = 0; i < Names.size(); ++i)
      if (Names[i] == name) return static_cast<int>(i);
    return std::nullopt;
  }
  // Ordinal of a name; raises ERangeError naming the type when it is not one.
  int OrdinalOf(std::string_view name) const {
    if (auto i = Find(name)) return *i;
    throw ERangeError("'" + std::string(name) + "' is not a value of " + std::string(TypeName));
  }
};

// Declares the table of enumeration T: `EnumInfo(T{})` finds it by overload.
#define ZELK_ENUM_INFO(T, ...)                                              \
  inline constexpr std::string_view T##_Names[] = {__VA_ARGS__};            \
  inline constexpr TEnumInfo T##_Info{#T, std::span<const std::string_view>(T##_Names)}; \
  inline const TEnumInfo& EnumInfo(T) { return T##_Info; }

// Typed conversions.
template <typename E>
std::string_view EnumToName(E value) {
  return EnumInfo(E{}).NameOf(static_cast<int>(value));
}
template <typename E>
E NameToEnum(std::string_view name) {
  return static_cast<E>(EnumInfo(E{}).OrdinalOf(name));
}

}  // namespace zelk
