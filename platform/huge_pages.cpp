#include "platform/huge_pages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace zelk {

const size_t TBigBlock::kMapped = size_t{2} << 20;

namespace {

#if defined(__linux__) && defined(MREMAP_MAYMOVE)
constexpr bool kMapping = true;

// The whole mapping, never a part: advice on a part would split the mapping
// in several, and one mapping is what remapping grows.
void AdviseHugePages(void* mapping, size_t bytes) {
#if defined(MADV_HUGEPAGE)
  // Advice only: where the system has no huge pages to give, nothing changes.
  madvise(mapping, bytes, MADV_HUGEPAGE);
#else
  (void)mapping;
  (void)bytes;
#endif
}

// A mapping is whole huge pages long: a partial one at its end would fault
// in page by page.
size_t MappedBytes(size_t bytes) {
  const size_t huge = TBigBlock::kMapped;
  return bytes > SIZE_MAX - (huge - 1) ? SIZE_MAX : (bytes + huge - 1) / huge * huge;
}

void* Map(size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  AdviseHugePages(p, bytes);
  return p;
}
#else
constexpr bool kMapping = false;
#endif

}  // namespace

void* TBigBlock::Resize(void* block, size_t oldBytes, size_t newBytes, bool& zeroed) {
  zeroed = false;
  if (!kMapping || newBytes < kMapped) {
    // Shrinking below the mapped size never happens to the arrays using this.
    if (oldBytes >= kMapped) return nullptr;
    return std::realloc(block, newBytes);
  }
#if defined(__linux__) && defined(MREMAP_MAYMOVE)
  const size_t oldMapped = MappedBytes(oldBytes), newMapped = MappedBytes(newBytes);
  if (newMapped == SIZE_MAX) return nullptr;
  if (oldBytes >= kMapped) {
    // The block's callers never write past its size, so the mapping's room
    // past oldBytes is still zero.
    zeroed = true;
    if (newMapped <= oldMapped) return block;
    void* p = mremap(block, oldMapped, newMapped, MREMAP_MAYMOVE);
    if (p == MAP_FAILED) return nullptr;
    AdviseHugePages(p, newMapped);
    return p;
  }
  void* p = Map(newMapped);
  if (p == nullptr) return nullptr;
  if (oldBytes != 0) std::memcpy(p, block, oldBytes);
  std::free(block);
  zeroed = true;
  return p;
#else
  return nullptr;
#endif
}

void TBigBlock::Free(void* block, size_t bytes) {
  if (block == nullptr) return;
#if defined(__linux__) && defined(MREMAP_MAYMOVE)
  if (bytes >= kMapped) {
    munmap(block, MappedBytes(bytes));
    return;
  }
#endif
  (void)bytes;
  std::free(block);
}

}  // namespace zelk
