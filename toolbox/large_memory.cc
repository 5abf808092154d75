// Large memory through mmap, aligned to 2 MiB and marked for transparent huge pages.
#include "toolbox/large_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace parvex {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* MapLarge(std::size_t bytes) {
  std::size_t size = RoundUp(bytes);
  // Map one huge page more than needed and give back the unaligned ends.
  void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  std::uintptr_t start = reinterpret_cast<std::uintptr_t>(raw);
  std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(raw, aligned - start);
  std::size_t tail = (start + size + kHugePage) - (aligned + size);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
  void* memory = reinterpret_cast<void*>(aligned);
  ::madvise(memory, size, MADV_HUGEPAGE);  // a hint; refused where huge pages are off
  return memory;
}

void UnmapLarge(void* memory, std::size_t bytes) { ::munmap(memory, RoundUp(bytes)); }

}  // namespace parvex
