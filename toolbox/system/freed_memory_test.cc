// Tests that after GiveFreedMemoryBack a large block freed does not keep the next, smaller
// large blocks in the allocator's heap: they are mapped on their own and given back on free.
#include "toolbox/system/freed_memory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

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

// A block of the given size, written through so that its pages are taken; handed out through
// a volatile pointer, so that the compiler cannot leave out the allocation and its free.
void* TouchedBlock(std::size_t bytes) {
  static void* volatile handed;
  handed = std::malloc(bytes);
  if (handed != nullptr) std::memset(handed, 1, bytes);
  return handed;
}

TEST(FreedMemoryTest, BlocksBelowTheLargestFreedStillGetPagesOfTheirOwn) {
  if (kOwnAllocator) GTEST_SKIP() << "a sanitizer brings its own allocator";
  ASSERT_TRUE(GiveFreedMemoryBack());
  // Left to itself the allocator would take this block's size as its new limit for mapping
  // blocks on their own, and serve the phase arrays below it from its heap.
  std::free(TouchedBlock(std::size_t{24} << 20));
  for (std::size_t mib : {1, 4, 16}) {
    std::size_t mapped_before = mallinfo2().hblkhd;
    void* block = TouchedBlock(mib << 20);
    ASSERT_NE(block, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, mapped_before + (mib << 20)) << mib << " MiB";
    std::free(block);
    EXPECT_EQ(mallinfo2().hblkhd, mapped_before) << mib << " MiB given back";
  }
}

TEST(FreedMemoryTest, SmallBlocksStayInTheHeap) {
  if (kOwnAllocator) GTEST_SKIP() << "a sanitizer brings its own allocator";
  ASSERT_TRUE(GiveFreedMemoryBack());
  std::size_t mapped_before = mallinfo2().hblkhd;
  void* block = TouchedBlock(kOwnPagesFrom / 4);
  EXPECT_EQ(mallinfo2().hblkhd, mapped_before);
  std::free(block);
}

}  // namespace
}  // namespace parvex
