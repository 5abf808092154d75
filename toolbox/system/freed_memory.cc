// GiveFreedMemoryBack over glibc's malloc_trim; the allocator's mapping limit over mallopt.
#include "toolbox/system/freed_memory.h"

#include <malloc.h>

namespace parvex {
namespace {

// Blocks above this are mappings of their own: the store's text blocks (1 MiB) are not.
constexpr int kLargestHeapBlock = 2 << 20;

}  // namespace

void GiveFreedMemoryBack() { malloc_trim(0); }

void KeepMiddleBlocksInHeaps() {
  // A refusal leaves the allocator as it was: slower, not wrong.
  (void)mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
}

}  // namespace parvex
