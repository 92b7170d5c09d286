/*
 * Stores chart items in one growable block, and long texts in a separate fixed array. The list
 * tracks count_ items in use, reserved_ slots really allocated, and capacity_, the size it
 * reports, which Append and Reserve raise in the caller's steps. Both let Provide allocate before
 * they store the new capacity, so a failed allocation leaves the list as it was. Append, CopyFrom
 * and Clear raise version_ to mark changed contents.
 */
#include "chart/chart_item.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace zelk {

// Indexes run from 1 to kCount; others read as an empty string, static because a reference is
// returned.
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

namespace {

// Container identities are handed out once per process: an address can be
// reused by a later list, an identity cannot.
uint64_t NextListId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// Gives the next multiple of the step strictly above count, so a copy has room to grow: with step
// 10, both 20 and 25 give 30.
int32_t CopiedListCapacity(int32_t count, int32_t allocSize) {
  const int64_t step = std::max<int32_t>(allocSize, 1);
  const int64_t n = std::max<int32_t>(count, 0);
  const int64_t capacity = step * (n / step + 1);
  return static_cast<int32_t>(std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max()));
}

// A custom reallocate must return blocks std::free accepts, as the destructor and Clear release
// them with it.
TIxItemContainer::TIxItemContainer(TReallocFn reallocate)
    : reallocate_(reallocate ? reallocate : &std::realloc), id_(NextListId()) {}

TIxItemContainer::~TIxItemContainer() { std::free(items_); }

void TIxItemContainer::Provide(size_t slots, int32_t capacity) {
  if (slots <= reserved_) return;
  // Doubling (from a small start), but no further than the capacity the
  // list reports: the headroom never exceeds what the caller's step allows.
  size_t grown = std::max({reserved_ * 2, slots, size_t{16}});
  // With 16 reserved, 17 wanted and capacity 20, doubling gives 32 and this cuts it to 20.
  grown = std::min(grown, std::max(slots, static_cast<size_t>(std::max(capacity, 0))));
  void* block = nullptr;
  if (grown <= SIZE_MAX / sizeof(TixChartItem)) block = reallocate_(items_, grown * sizeof(TixChartItem));
  if (!block && grown > slots && slots <= SIZE_MAX / sizeof(TixChartItem)) {  // again without headroom
    grown = slots;
    block = reallocate_(items_, grown * sizeof(TixChartItem));
  }
  // A failed realloc leaves the old block valid, and items_ still owns it.
  if (!block) throw std::bad_alloc();
  items_ = static_cast<TixChartItem*>(block);
  reserved_ = grown;
}

// The new item is zeroed; the returned reference holds only until the block next moves.
TixChartItem& TIxItemContainer::Append(int32_t step) {
  int32_t capacity = capacity_;
  if (count_ == capacity) {
    if (step < 1) step = 1;
    if (capacity > std::numeric_limits<int32_t>::max() - step) throw std::bad_alloc();
    capacity += step;
  }
  Provide(static_cast<size_t>(count_) + 1, capacity);
  capacity_ = capacity;
  std::memset(static_cast<void*>(items_ + count_), 0, sizeof(TixChartItem));
  ++version_;
  return items_[count_++];
}

void TIxItemContainer::Reserve(int64_t more, int32_t step) {
  if (step < 1) step = 1;
  const int64_t wanted = int64_t{count_} + std::max<int64_t>(more, 0);
  int64_t capacity = capacity_;
  // Adds whole steps, rounded up: capacity 10, wanted 25 and step 10 add 20.
  if (wanted > capacity) capacity += (wanted - capacity + step - 1) / step * step;
  if (capacity > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
  Provide(static_cast<size_t>(wanted), static_cast<int32_t>(capacity));
  capacity_ = static_cast<int32_t>(capacity);
}

// Fills a temporary and swaps, so a throw leaves this list intact and the temporary frees the old
// block. id_ is not swapped: the list keeps its identity.
void TIxItemContainer::CopyFrom(const TIxItemContainer& source, int32_t capacity) {
  if (&source == this) return;
  TIxItemContainer copy(reallocate_);
  copy.capacity_ = std::max(capacity, source.count_);
  copy.Provide(static_cast<size_t>(source.count_), copy.capacity_);
  if (source.count_ > 0)
    std::memcpy(static_cast<void*>(copy.items_), source.items_,
                static_cast<size_t>(source.count_) * sizeof(TixChartItem));
  copy.count_ = source.count_;
  std::swap(items_, copy.items_);
  std::swap(reserved_, copy.reserved_);
  std::swap(count_, copy.count_);
  std::swap(capacity_, copy.capacity_);
  ++version_;
}

void TIxItemContainer::Clear() {
  std::free(items_);
  items_ = nullptr;
  reserved_ = 0;
  count_ = 0;
  capacity_ = 0;
  ++version_;
}

}  // namespace zelk
