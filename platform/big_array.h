// An array of plain values that grows at its end, kept in a TBigBlock
// (platform/huge_pages.h): a large one grows in place in huge pages, where a
// std::vector would copy itself into fresh memory that faults in page by
// page at every doubling. For the arrays that take one value per data point.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/huge_pages.h"

namespace zelk {

template <class T>
class TBigArray {
  static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");

 public:
  TBigArray() = default;
  ~TBigArray() { TBigBlock::Free(data_, capacity_ * sizeof(T)); }
  TBigArray(const TBigArray& o) {
    Reserve(o.size_);
    if (o.size_ != 0) std::memcpy(data_, o.data_, o.size_ * sizeof(T));
    size_ = o.size_;
  }
  TBigArray& operator=(const TBigArray& o) {
    if (this != &o) {
      TBigArray copy(o);
      swap(copy);
    }
    return *this;
  }
  TBigArray(TBigArray&& o) noexcept { swap(o); }
  TBigArray& operator=(TBigArray&& o) noexcept {
    swap(o);
    return *this;
  }
  void swap(TBigArray& o) noexcept {
    std::swap(data_, o.data_);
    std::swap(size_, o.size_);
    std::swap(capacity_, o.capacity_);
  }

  T* Data() const { return data_; }
  size_t Size() const { return size_; }
  size_t Capacity() const { return capacity_; }
  bool Empty() const { return size_ == 0; }
  T& operator[](size_t i) const { return data_[i]; }
  T& Back() const { return data_[size_ - 1]; }

  // Room for n values in all, the values there kept; false (nothing
  // changed) when the memory cannot be had.
  bool TryReserve(size_t n) {
    if (n <= capacity_) return true;
    if (n > SIZE_MAX / sizeof(T)) return false;
    bool zeroed = false;
    void* p = TBigBlock::Resize(data_, capacity_ * sizeof(T), n * sizeof(T), zeroed);
    if (p == nullptr) return false;
    data_ = static_cast<T*>(p);
    capacity_ = n;
    return true;
  }
  void Reserve(size_t n) {
    if (!TryReserve(n)) throw std::bad_alloc();
  }
  void PushBack(const T& v) {
    const T value = v;  // v may lie in the block that growing moves
    if (size_ == capacity_) Reserve(std::max<size_t>(16, capacity_ * 2));
    data_[size_++] = value;
  }
  // Keeps the memory for the next fill.
  void Clear() { size_ = 0; }

 private:
  T* data_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
};

}  // namespace zelk
