// Memory for large arrays that grow at their end and are filled as soon as
// they are had (a chart's item list, a series' columns).
//
// Such memory faults in page by page: 25,000 faults for 100 MB in 4 KB
// pages, more time than filling it takes, and a growing realloc copies the
// old contents into memory that faults in again. On Linux a large block is
// therefore mapped by itself, asked for transparent huge pages (a few dozen
// faults for the same memory) and grown in place by remapping it: growing
// copies nothing, and the room it adds is zero without being cleared.
// Small blocks, and other systems, use the C heap.
#pragma once

#include <cstddef>

namespace zelk {

class TBigBlock {
 public:
  // Blocks at least this large are mapped by themselves, in whole huge
  // pages: the size of one, so that a block that a single huge page holds
  // still faults in once instead of 512 times.
  static const size_t kMapped;

  // realloc with the sizes known: `block` of oldBytes (nullptr and 0 for
  // none) becomes a block of newBytes holding its contents, or nullptr with
  // `block` untouched. `zeroed` tells whether the bytes past oldBytes are
  // zero already.
  static void* Resize(void* block, size_t oldBytes, size_t newBytes, bool& zeroed);
  // Frees a block of the given size.
  static void Free(void* block, size_t bytes);
};

}  // namespace zelk
