#include "chart/chart_item.h"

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

void TIxItemContainer::SetCapacity(int32_t capacity) {
  const size_t wanted = static_cast<size_t>(capacity);
  if (wanted > items_.capacity()) {
    // Geometric growth underneath; the visible capacity stays the step-wise
    // one. reserve() either succeeds or leaves the vector untouched.
    size_t grown = items_.capacity() + items_.capacity() / 2;
    if (grown < wanted) grown = wanted;
    if (grown > items_.max_size()) grown = wanted;
    items_.reserve(grown);
  }
  items_.resize(wanted);  // new slots are value-initialised: all zero
  capacity_ = capacity;
}

TixChartItem& TIxItemContainer::Append(int32_t step) {
  if (count_ == capacity_) {
    if (step < 1) step = 1;
    if (capacity_ > std::numeric_limits<int32_t>::max() - step) throw std::bad_alloc();
    SetCapacity(capacity_ + step);
  }
  return items_[static_cast<size_t>(count_++)];
}

void TIxItemContainer::Clear() {
  std::pmr::vector<TixChartItem> empty(items_.get_allocator());
  items_.swap(empty);  // releases the memory
  count_ = 0;
  capacity_ = 0;
}

}  // namespace zelk
