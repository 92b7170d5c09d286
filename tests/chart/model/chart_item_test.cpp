#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>
#include <new>

#include "chart/model/chart_item.h"

namespace zelk {
namespace {

// A C-heap reallocation that refuses to give a block more than a budget.
size_t gBudget = 0;
void* LimitedRealloc(void* block, size_t bytes) {
  return bytes > gBudget ? nullptr : std::realloc(block, bytes);
}

TEST(ItemContainer, CapacityGrowsInTheStepInForceWhenTheListIsFull) {
  TIxItemContainer list;
  EXPECT_EQ(list.Capacity(), 0);
  for (int i = 0; i < 1001; ++i) list.Append(1000).PosX = i;
  EXPECT_EQ(list.Count(), 1001);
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
  gBudget = sizeof(TixChartItem) * 8;  // the ninth item finds no room
  TIxItemContainer list(&LimitedRealloc);
  for (int i = 0; i < 8; ++i) list.Append(8).PosY = i * 2.5;
  EXPECT_THROW(list.Append(8), std::bad_alloc);
  EXPECT_EQ(list.Count(), 8);
  EXPECT_EQ(list.Capacity(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list[i].PosY, i * 2.5);
}

// The reported capacity grows in the caller's steps, the memory only with
// the items: a step of a million (the largest AllocSize, 104 MB of slots)
// costs one item's worth for one item.
TEST(ItemContainer, ALargeStepTakesMemoryOnlyForTheItems) {
  gBudget = sizeof(TixChartItem) * 40;
  TIxItemContainer list(&LimitedRealloc);
  for (int i = 0; i < 30; ++i) list.Append(1000000).PosX = i;
  EXPECT_EQ(list.Capacity(), 1000000);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(list[i].PosX, i);
  TIxItemContainer copy(&LimitedRealloc);
  copy.CopyFrom(list, 2000000);
  EXPECT_EQ(copy.Capacity(), 2000000);
  EXPECT_EQ(copy.Count(), 30);
  EXPECT_EQ(copy[29].PosX, 29);
}

// A bulk add reserves first: the capacity the Appends would reach, in one
// growth, or nothing at all when the memory cannot be had.
TEST(ItemContainer, ReserveGrowsAsTheAppendsWouldOrNotAtAll) {
  TIxItemContainer list;
  list.Append(1000);
  list.Reserve(2500, 1000);
  EXPECT_EQ(list.Capacity(), 3000);  // 1 + 2500 items in steps of 1000
  const TixChartItem* block = list.Data();
  for (int i = 0; i < 2500; ++i) list.Append(1000);
  EXPECT_EQ(list.Data(), block);  // no growth while appending
  EXPECT_EQ(list.Capacity(), 3000);
  list.Reserve(0, 1000);
  list.Reserve(-5, 1000);
  EXPECT_EQ(list.Capacity(), 3000);

  gBudget = sizeof(TixChartItem) * 10;
  TIxItemContainer limited(&LimitedRealloc);
  for (int i = 0; i < 4; ++i) limited.Append(4).PosX = i;
  EXPECT_THROW(limited.Reserve(7, 4), std::bad_alloc);  // 12 slots needed
  EXPECT_EQ(limited.Count(), 4);
  EXPECT_EQ(limited.Capacity(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(limited[i].PosX, i);
  EXPECT_THROW(limited.Reserve(int64_t{1} << 40, 4), std::bad_alloc);  // beyond a 32-bit count
  limited.Reserve(6, 2);
  EXPECT_EQ(limited.Capacity(), 10);
}

TEST(ShortText, HoldsSeventeenCharactersAtMost) {
  TShortText17 t;
  EXPECT_TRUE(t.Assign("seventeen chars!!"));
  EXPECT_EQ(t.View(), "seventeen chars!!");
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
