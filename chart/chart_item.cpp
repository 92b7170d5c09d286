#include "chart/chart_item.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace zelk {

const std::string& TLongTextArray::Get(int index) const {
  static const std::string empty;
  if (index < 1 || index > kCount) return empty;
  return texts_[static_cast<size_t>(index - 1)];
}

void TLongTextArray::Set(int index, std::string text) {
  if (index < 1 || index > kCount) return;
  texts_[static_cast<size_t>(index - 1)] = std::move(text);
}

void TLongTextArray::Clear() {
  for (auto& t : texts_) t.clear();
}

int32_t CopiedListCapacity(int32_t count, int32_t allocSize) {
  const int64_t step = std::max<int32_t>(allocSize, 1);
  const int64_t n = std::max<int32_t>(count, 0);
  const int64_t capacity = step * (n / step + 1);
  return static_cast<int32_t>(std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max()));
}

TIxItemContainer::TIxItemContainer(TReallocFn reallocate)
    : reallocate_(reallocate ? reallocate : &std::realloc) {}

TIxItemContainer::~TIxItemContainer() { std::free(items_); }

void TIxItemContainer::SetCapacity(int32_t capacity) {
  const size_t wanted = static_cast<size_t>(capacity);
  if (wanted > reserved_) {
    size_t grown = reserved_ * 2;
    if (grown < wanted) grown = wanted;
    void* block = nullptr;
    if (grown <= SIZE_MAX / sizeof(TixChartItem))
      block = reallocate_(items_, grown * sizeof(TixChartItem));
    if (!block && grown > wanted) {  // try again without headroom
      grown = wanted;
      block = reallocate_(items_, grown * sizeof(TixChartItem));
    }
    if (!block) throw std::bad_alloc();
    items_ = static_cast<TixChartItem*>(block);
    reserved_ = grown;
  }
  if (wanted > static_cast<size_t>(capacity_))  // an empty list has no block to clear
    std::memset(static_cast<void*>(items_ + capacity_), 0,
                (wanted - static_cast<size_t>(capacity_)) * sizeof(TixChartItem));
  capacity_ = capacity;
}

TixChartItem& TIxItemContainer::Append(int32_t step) {
  if (count_ == capacity_) {
    if (step < 1) step = 1;
    if (capacity_ > std::numeric_limits<int32_t>::max() - step) throw std::bad_alloc();
    SetCapacity(capacity_ + step);
  }
  return items_[count_++];
}

void TIxItemContainer::CopyFrom(const TIxItemContainer& source, int32_t capacity) {
  if (&source == this) return;
  TIxItemContainer copy(reallocate_);
  copy.SetCapacity(std::max(capacity, source.count_));
  if (source.count_ > 0)
    std::memcpy(static_cast<void*>(copy.items_), source.items_,
                static_cast<size_t>(source.count_) * sizeof(TixChartItem));
  copy.count_ = source.count_;
  std::swap(items_, copy.items_);
  std::swap(reserved_, copy.reserved_);
  std::swap(count_, copy.count_);
  std::swap(capacity_, copy.capacity_);
}

void TIxItemContainer::Clear() {
  std::free(items_);
  items_ = nullptr;
  reserved_ = 0;
  count_ = 0;
  capacity_ = 0;
}

}  // namespace zelk
