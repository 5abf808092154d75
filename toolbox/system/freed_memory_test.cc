// Tests that GiveFreedMemoryBack returns freed heap pages that lie below a block still in use,
// which the allocator keeps on its own.
#include "toolbox/system/freed_memory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace parvex {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// Resident bytes of this process.
long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST(FreedMemoryTest, PagesFreedBelowABlockInUseGoBack) {
  if (kOwnAllocator) GTEST_SKIP() << "a sanitizer brings its own allocator";
  constexpr std::size_t kBlock = 32 << 10;  // below the size the allocator maps on its own
  constexpr std::size_t kBlocks = 2048;     // 64 MiB
  std::vector<void*> blocks;
  for (std::size_t i = 0; i < kBlocks; ++i) {
    static void* volatile handed;  // through a volatile, so that no allocation is left out
    handed = std::malloc(kBlock);
    void* block = handed;
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    blocks.push_back(block);
  }
  void* volatile pin = std::malloc(kBlock);  // keeps the heap's top in use
  for (void* block : blocks) std::free(block);
  long held = ResidentBytes();
  GiveFreedMemoryBack();
  long after = ResidentBytes();
  EXPECT_LT(after, held - static_cast<long>(kBlock * kBlocks / 2)) << held << " bytes before";
  std::free(pin);
}

}  // namespace
}  // namespace parvex
