// Pages touched for writing with an atomic "or" of zero: the kernel maps a page of its own
// for each, and the bytes stay as they are.
#include "engine/fresh_pages.h"

#include <cstdint>
#include <vector>

#include "engine/parallel_pieces.h"

namespace parvex {
namespace {

constexpr std::size_t kPage = 4096;
constexpr std::int64_t kSmallestPiece = 64;  // pages worth a thread of their own

// One byte of each page an area reaches, the first byte of the area for its first page.
std::vector<unsigned char*> PageBytes(std::initializer_list<MemoryArea> areas) {
  std::vector<unsigned char*> bytes;
  for (const MemoryArea& area : areas) {
    if (area.data == nullptr || area.bytes == 0) continue;
    auto* first = static_cast<unsigned char*>(area.data);
    auto* end = first + area.bytes;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(first);
    bytes.push_back(first);
    for (unsigned char* p = first + (kPage - start % kPage); p < end; p += kPage) bytes.push_back(p);
  }
  return bytes;
}

}  // namespace

void TakePagesInPieces(std::initializer_list<MemoryArea> areas, int threads) {
  const std::vector<unsigned char*> pages = PageBytes(areas);
  ForEachPiece(0, static_cast<std::int64_t>(pages.size()) - 1, threads, kSmallestPiece,
               [&pages](std::int64_t first, std::int64_t last) {
                 for (std::int64_t k = first; k <= last; ++k) {
                   __atomic_fetch_or(pages[static_cast<std::size_t>(k)], static_cast<unsigned char>(0),
                                     __ATOMIC_RELAXED);
                 }
               });
}

}  // namespace parvex
