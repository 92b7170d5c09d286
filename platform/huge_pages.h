// Large blocks that are filled right after they are allocated (a chart's
// item list, a series' columns) fault their memory in page by page: 25,000
// faults for 100 MB in 4 KB pages, more time than filling them takes. On
// Linux this asks for transparent huge pages on such a block, so the same
// memory comes in a few dozen faults. Elsewhere, and for small blocks, it
// does nothing; it never fails.
#pragma once

#include <cstddef>

namespace zelk {

void AdviseHugePages(void* block, size_t bytes);

}  // namespace zelk
