// A small set of enumeration values (the framework's "set of" types:
// TFontStyles, TShiftState, TAnchors). Values must be below 32.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace zelk {

// Stores each value as one bit of a 32-bit word, so value 3 is mask 8 and adding it twice changes
// nothing. Include and Exclude alter the set in place, while +, - and * return a new one. Bit does
// not check its argument, and shifting by 32 or more is undefined.
template <typename E>
class TSet {
 public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> values) {
    for (E v : values) bits_ |= Bit(v);
  }
  // Bits are taken unmasked, so ones matching no enumerator still count in Empty and ==.
  static constexpr TSet FromBits(uint32_t bits) { TSet s; s.bits_ = bits; return s; }

  constexpr bool Contains(E v) const { return (bits_ & Bit(v)) != 0; }
  constexpr TSet& Include(E v) { bits_ |= Bit(v); return *this; }
  constexpr TSet& Exclude(E v) { bits_ &= ~Bit(v); return *this; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr uint32_t Bits() const { return bits_; }

  constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
  constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
  constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
  constexpr bool operator==(const TSet&) const = default;

 private:
  static constexpr uint32_t Bit(E v) { return uint32_t{1} << static_cast<unsigned>(v); }
  uint32_t bits_ = 0;
};

}  // namespace zelk
