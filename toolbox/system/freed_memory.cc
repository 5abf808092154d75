// The allocator settings of GiveFreedMemoryBack (glibc's mallopt).
#include "toolbox/system/freed_memory.h"

#include <malloc.h>

namespace parvex {
namespace {

constexpr int kTrimAbove = 4 << 20;  // free bytes at the heap's top kept for reuse

}  // namespace

bool GiveFreedMemoryBack() {
  bool mapped = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesFrom)) == 1;
  bool trimmed = mallopt(M_TRIM_THRESHOLD, kTrimAbove) == 1;
  return mapped && trimmed;
}

}  // namespace parvex
