/*
 * Manages the memory of a chart's item list, keeps the long texts, and converts between an item
 * record and a series style. The list tracks the items in use, the capacity it reports, and the
 * slots really allocated, which may exceed that capacity. Growth computes the new capacity first,
 * obtains memory through Provide, and stores the result only afterwards, so a failed allocation
 * leaves the list as it was. Changes to the items advance version_, while reserving room does not.
 */
#include "chart/model/chart_item.h"

#include "platform/huge_pages.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace zelk {

const std::string& TLongTextArray::Get(int index) const {
  static const std::string empty;
  // The static string gives the returned reference something to point at for a bad index. Index 1
  // is array element 0.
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
  // Relaxed order is enough, since only the uniqueness of the number matters and no other data is
  // published with it.
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

// An empty list at step 1000 gets 1000 slots; a step below 1 counts as 1, so 5 items get 6. The
// 64-bit arithmetic keeps the product from overflowing before it is capped.
int32_t CopiedListCapacity(int32_t count, int32_t allocSize) {
  const int64_t step = std::max<int32_t>(allocSize, 1);
  const int64_t n = std::max<int32_t>(count, 0);
  const int64_t capacity = step * (n / step + 1);
  return static_cast<int32_t>(std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max()));
}

TIxItemContainer::TIxItemContainer(TReallocFn reallocate) : reallocate_(reallocate), id_(NextListId()) {}

TIxItemContainer::~TIxItemContainer() { Release(); }

// The block must go back to the allocator it came from, and the mapped kind needs its size, so
// reserved_ must still be valid here. The counters are left for the caller to reset.
void TIxItemContainer::Release() {
  if (reallocate_ != nullptr) std::free(items_);
  else TBigBlock::Free(items_, reserved_ * sizeof(TixChartItem));
  items_ = nullptr;
}

void* TIxItemContainer::Grow(size_t slots) {
  // Guards the multiplication below against wrapping; Provide treats the null as a failed
  // allocation.
  if (slots > SIZE_MAX / sizeof(TixChartItem)) return nullptr;
  const size_t bytes = slots * sizeof(TixChartItem);
  if (reallocate_ != nullptr) return reallocate_(items_, bytes);
  bool zeroed = false;  // every slot is cleared as it is appended
  return TBigBlock::Resize(items_, reserved_ * sizeof(TixChartItem), bytes, zeroed);
}

void TIxItemContainer::Provide(size_t slots, int32_t capacity) {
  if (slots <= reserved_) return;
  // Doubling from a small start, whatever the caller's step: the block
  // follows the items there are (a huge AllocSize takes no memory ahead),
  // and a list grown a step at a time moves its block only log n times.
  (void)capacity;
  // With 16 slots reserved, asking for 17 gives 32, while asking for 1000 gives exactly 1000.
  size_t grown = std::max({reserved_ * 2, slots, size_t{16}});
  void* block = Grow(grown);
  if (!block && grown > slots) {  // again without headroom
    grown = slots;
    block = Grow(grown);
  }
  // Thrown before items_ and reserved_ change, so the old block stays in use.
  if (!block) throw std::bad_alloc();
  items_ = static_cast<TixChartItem*>(block);
  reserved_ = grown;
}

TixChartItem& TIxItemContainer::AppendGrowing(int32_t step) {
  int32_t capacity = capacity_;
  if (count_ == capacity) {
    if (step < 1) step = 1;
    // Compared by subtraction because capacity + step could itself overflow.
    if (capacity > std::numeric_limits<int32_t>::max() - step) throw std::bad_alloc();
    capacity += step;
  }
  Provide(static_cast<size_t>(count_) + 1, capacity);
  capacity_ = capacity;
  // Grown memory may hold anything, so the slot is cleared before it is handed out.
  std::memset(static_cast<void*>(items_ + count_), 0, sizeof(TixChartItem));
  ++version_;
  return items_[count_++];
}

void TIxItemContainer::ReserveGrowing(int64_t more, int32_t step) {
  if (step < 1) step = 1;
  const int64_t wanted = int64_t{count_} + std::max<int64_t>(more, 0);
  int64_t capacity = capacity_;
  // Rounds the shortfall up to whole steps: with 10 items, capacity 10, step 10 and 25 more, 35
  // are wanted and the capacity becomes 40.
  if (wanted > capacity) capacity += (wanted - capacity + step - 1) / step * step;
  if (capacity > std::numeric_limits<int32_t>::max()) throw std::bad_alloc();
  Provide(static_cast<size_t>(wanted), static_cast<int32_t>(capacity));
  capacity_ = static_cast<int32_t>(capacity);
}

void TIxItemContainer::CopyFrom(const TIxItemContainer& source, int32_t capacity) {
  if (&source == this) return;
  // The copy is built aside and swapped in, so a failed allocation never touches this list. The
  // old block leaves with the temporary, whose destructor frees it using the swapped reserved_.
  // The identity is not swapped: this list keeps its own and only its version advances.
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
  // Has to precede the reset of reserved_, which Release reads as the block's size.
  Release();
  reserved_ = 0;
  count_ = 0;
  capacity_ = 0;
  ++version_;
}

}  // namespace zelk

namespace zelk {

TSeriesStyle SeriesStyleOf(const TixChartItem& item) {
  TSeriesStyle s;
  s.Layer = item.Layer;
  s.ItemClass = item.ItemClass;
  s.Color = item.Color;
  s.FillColor = item.FillColor;
  s.PenStyle = static_cast<TPenStyle>(item.PenStyle);
  // A width of 300 becomes 255 here, whereas the glyph number below keeps only its low byte, so
  // 256 becomes 0.
  s.LineWidth = static_cast<uint8_t>(std::clamp(item.LineWidth, 0, 255));
  s.Glyph = static_cast<uint8_t>(item.MarkNum & 0xFF);
  s.Hollow = item.Hollow != 0;
  s.Drawing = static_cast<TSeriesDrawing>(item.ParamB);
  return s;
}

// ParamA, the series' slot, is left alone, so restyling an item does not change which series it
// draws.
void SetSeriesStyle(TixChartItem& item, const TSeriesStyle& s) {
  item.Layer = s.Layer;
  item.ItemClass = s.ItemClass;
  item.Color = s.Color;
  item.FillColor = s.FillColor;
  item.PenStyle = s.PenStyle;
  item.LineWidth = s.LineWidth;
  item.MarkNum = s.Glyph;
  item.Hollow = s.Hollow ? 1 : 0;
  item.ParamB = s.Drawing;
}

}  // namespace zelk
