// Pages touched for writing with an atomic "or" of zero: the kernel maps a page of its own
// for each, and the bytes stay as they are.
#include "toolbox/system/fresh_pages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "toolbox/system/worker_pool.h"

namespace parvex {
namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kSmallestPiece = 64;  // pages worth a thread of their own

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

void Touch(unsigned char* const* first, unsigned char* const* end) {
  for (; first != end; ++first) __atomic_fetch_or(*first, static_cast<unsigned char>(0), __ATOMIC_RELAXED);
}

}  // namespace

void TakePagesInPieces(std::initializer_list<MemoryArea> areas, int threads) {
  const std::vector<unsigned char*> pages = PageBytes(areas);
  const std::size_t pieces =
      std::clamp<std::size_t>(pages.size() / kSmallestPiece, 1, static_cast<std::size_t>(std::max(threads, 1)));
  const std::size_t size = (pages.size() + pieces - 1) / pieces;
  unsigned char* const* begin = pages.data();
  TaskCountdown done(static_cast<int>(pieces - 1));
  for (std::size_t k = 1; k < pieces; ++k) {
    unsigned char* const* from = begin + std::min(pages.size(), k * size);
    unsigned char* const* to = begin + std::min(pages.size(), (k + 1) * size);
    if (!RunOnWorker([from, to, &done] {
          Touch(from, to);
          done.Done();
        })) {
      Touch(from, to);  // no thread to be had: here instead
      done.Done();
    }
  }
  Touch(begin, begin + std::min(pages.size(), size));
  done.Wait();
}

}  // namespace parvex
