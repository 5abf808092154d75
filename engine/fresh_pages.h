// Taking the pages of freshly allocated memory on worker threads, side by side, before one
// thread writes it all and takes each page fault in turn.
#pragma once

#include <cstddef>
#include <initializer_list>

namespace parvex {

struct MemoryArea {
  void* data;
  std::size_t bytes;
};

// Touches every page of the areas for writing, in pieces on up to threads workers, without
// changing a byte. Nothing else may use the areas meanwhile.
void TakePagesInPieces(std::initializer_list<MemoryArea> areas, int threads);

}  // namespace parvex
