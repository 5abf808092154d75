// Memory for the program's large tables and text blocks, asked of the system in whole huge
// pages where it offers them (transparent huge pages), so that filling many megabytes costs a
// few page faults instead of thousands, and random access into them few address-translation
// misses. Small requests go to the ordinary allocator.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace parvex {

// Requests of at least this many bytes are mapped on their own, aligned to huge pages.
constexpr std::size_t kLargeRequest = std::size_t{1} << 20;

// Mapped, zeroed memory of at least bytes; nullptr when the system refuses.
void* MapLarge(std::size_t bytes);
void UnmapLarge(void* memory, std::size_t bytes);

// An allocator for std::vector and friends that maps large requests with MapLarge.
template <typename T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <typename U>
  LargeAllocator(const LargeAllocator<U>&) {}

  T* allocate(std::size_t n) {
    std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeRequest) return std::allocator<T>().allocate(n);
    void* memory = MapLarge(bytes);
    if (memory == nullptr) throw std::bad_alloc();
    return static_cast<T*>(memory);
  }
  void deallocate(T* p, std::size_t n) {
    std::size_t bytes = n * sizeof(T);
    if (bytes < kLargeRequest) {
      std::allocator<T>().deallocate(p, n);
    } else {
      UnmapLarge(p, bytes);
    }
  }
  template <typename U>
  bool operator==(const LargeAllocator<U>&) const { return true; }
};

}  // namespace parvex
