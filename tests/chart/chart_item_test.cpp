/*
 * Tests the storage behind chart items: the growing item list, a short text of limited length and
 * an array of long texts. The list takes its growth step with each Append, and the tests follow
 * its count, capacity and contents through growth, clearing and a refused allocation.
 * LimitedMemory provides that refusal by capping the bytes in use.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory_resource>
#include <new>

#include "chart/chart_item.h"

namespace zelk {
namespace {

// Refuses every allocation once its budget of bytes is spent.
class LimitedMemory : public std::pmr::memory_resource {
 public:
  explicit LimitedMemory(size_t budget) : budget_(budget) {}
  size_t used = 0;

 private:
  void* do_allocate(size_t bytes, size_t align) override {
    // Checked before anything changes, so a refused request leaves the count of used bytes as it
    // was.
    if (used + bytes > budget_) throw std::bad_alloc();
    used += bytes;
    return std::pmr::new_delete_resource()->allocate(bytes, align);
  }
  void do_deallocate(void* p, size_t bytes, size_t align) override {
    used -= bytes;
    std::pmr::new_delete_resource()->deallocate(p, bytes, align);
  }
  // Equal only to itself, since a block must go back to the resource whose budget it was charged
  // to.
  bool do_is_equal(const memory_resource& o) const noexcept override { return this == &o; }
  size_t budget_;
};

TEST(ItemContainer, CapacityGrowsInTheStepInForceWhenTheListIsFull) {
  TIxItemContainer list;
  EXPECT_EQ(list.Capacity(), 0);
  for (int i = 0; i < 1001; ++i) list.Append(1000).PosX = i;
  EXPECT_EQ(list.Count(), 1001);
  // The list grows from 0 to 1000 and, at item 1001, to 2000.
  EXPECT_EQ(list.Capacity(), 2000);
  for (int i = 1001; i < 2000; ++i) list.Append(10);
  EXPECT_EQ(list.Capacity(), 2000);  // the smaller step applies only at the next growth
  list.Append(10);
  EXPECT_EQ(list.Capacity(), 2010);
  for (int i = 0; i < 1001; ++i) ASSERT_EQ(list[i].PosX, i);  // items kept their places
}

TEST(ItemContainer, NewSlotsAreZeroFilled) {
  TIxItemContainer list;
  TixChartItem& first = list.Append(4);
  // Dirties the first slot only; the three that follow fit the capacity of 4, so no growth moves
  // the list meanwhile.
  std::memset(static_cast<void*>(&first), 0xAB, sizeof first);
  for (int i = 0; i < 3; ++i) {
    const TixChartItem& slot = list.Append(4);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&slot);
    for (size_t b = 0; b < sizeof slot; ++b) ASSERT_EQ(bytes[b], 0) << "slot " << i;
  }
}

TEST(ItemContainer, ClearReleasesEverything) {
  TIxItemContainer list;
  for (int i = 0; i < 5; ++i) list.Append(3);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  EXPECT_EQ(list.Data(), nullptr);
  list.Append(3);
  EXPECT_EQ(list.Capacity(), 3);
}

TEST(ItemContainer, AFailedGrowthKeepsContentsCountAndCapacity) {
  LimitedMemory memory(sizeof(TixChartItem) * 10);
  TIxItemContainer list(&memory);
  for (int i = 0; i < 8; ++i) list.Append(8).PosY = i * 2.5;
  // Eight of the ten budgeted items are in use, so growth by another eight cannot be met.
  EXPECT_THROW(list.Append(8), std::bad_alloc);
  EXPECT_EQ(list.Count(), 8);
  EXPECT_EQ(list.Capacity(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list[i].PosY, i * 2.5);
}

TEST(ShortText, HoldsSeventeenCharactersAtMost) {
  TShortText17 t;
  EXPECT_TRUE(t.Assign("seventeen chars!!"));
  EXPECT_EQ(t.View(), "seventeen chars!!");
  // This text has 19 characters; it is refused whole, not cut, and the earlier text stays.
  EXPECT_FALSE(t.Assign("eighteen characters"));
  EXPECT_EQ(t.View(), "seventeen chars!!");
}

TEST(LongTexts, IndicesOneToFifty) {
  TLongTextArray texts;
  texts.Set(1, "first");
  texts.Set(50, "last");
  texts.Set(0, "ignored");
  texts.Set(51, "ignored");
  EXPECT_EQ(texts.Get(1), "first");
  EXPECT_EQ(texts.Get(50), "last");
  EXPECT_EQ(texts.Get(0), "");
  EXPECT_EQ(texts.Get(51), "");
}

}  // namespace
}  // namespace zelk
