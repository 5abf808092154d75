// GiveFreedMemoryBack over glibc's malloc_trim; the allocator's limits over mallopt.
#include "toolbox/system/freed_memory.h"

#include <malloc.h>

namespace parvex {
namespace {

constexpr int kLargestHeapBlock = 4 << 20;  // blocks above this are mappings of their own
constexpr int kFreeTopKept = 8 << 20;       // a heap's free top above this goes back at once

}  // namespace

void GiveFreedMemoryBack() { malloc_trim(0); }

void KeepMiddleBlocksInHeaps() {
  // Refusals leave the allocator as it was: slower, not wrong.
  (void)mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  (void)mallopt(M_TRIM_THRESHOLD, kFreeTopKept);
}

}  // namespace parvex
