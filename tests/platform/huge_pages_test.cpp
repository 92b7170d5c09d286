#include "platform/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace zelk {
namespace {

// A block grown from the heap into a mapping, through sizes that are and
// are not whole huge pages, keeps every byte written and reads zero past
// them when it says so.
TEST(BigBlock, GrowingKeepsContentsAndReportsZeroRoom) {
  const std::vector<size_t> sizes = {4096,
                                     TBigBlock::kMapped - 8,
                                     TBigBlock::kMapped + 8,
                                     3 * TBigBlock::kMapped - 1,
                                     3 * TBigBlock::kMapped + 1,
                                     20 * TBigBlock::kMapped};
  const auto value = [](size_t i) { return static_cast<uint8_t>(i * 7 + 1); };
  // Every 4093rd byte and the last one of a range: a mapping shorter than
  // the block would fault on that one. The sampled bytes of a block are
  // those of its ranges, so what a growth kept is checked where it was set.
  const auto forEachSample = [](size_t from, size_t to, auto&& f) {
    for (size_t i = (from + 4092) / 4093 * 4093; i < to; i += 4093) f(i);
    if (to > from) f(to - 1);
  };
  void* block = nullptr;
  size_t bytes = 0;
  for (const size_t want : sizes) {
    bool zeroed = false;
    void* grown = TBigBlock::Resize(block, bytes, want, zeroed);
    ASSERT_NE(grown, nullptr) << want;
    auto* p = static_cast<uint8_t*>(grown);
    forEachSample(0, bytes, [&](size_t i) { ASSERT_EQ(p[i], value(i)) << want << " at " << i; });
    if (zeroed)
      forEachSample(bytes, want, [&](size_t i) { ASSERT_EQ(p[i], 0) << want << " at " << i; });
    forEachSample(bytes, want, [&](size_t i) { p[i] = value(i); });
    block = grown;
    bytes = want;
  }
  TBigBlock::Free(block, bytes);
}

// A size no memory can hold is refused, leaving the block as it was.
TEST(BigBlock, ImpossibleSizeIsRefused) {
  bool zeroed = true;
  void* block = TBigBlock::Resize(nullptr, 0, 4 * TBigBlock::kMapped, zeroed);
  ASSERT_NE(block, nullptr);
  std::memset(block, 3, 4 * TBigBlock::kMapped);
  EXPECT_EQ(TBigBlock::Resize(block, 4 * TBigBlock::kMapped, SIZE_MAX - 5, zeroed), nullptr);
  EXPECT_EQ(TBigBlock::Resize(block, 4 * TBigBlock::kMapped, size_t{1} << 62, zeroed), nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(block)[4 * TBigBlock::kMapped - 1], 3);
  TBigBlock::Free(block, 4 * TBigBlock::kMapped);
}

}  // namespace
}  // namespace zelk
