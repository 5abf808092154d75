// The space accounting of one line-store array: its data area is cut into chunks of 65535
// bytes (the last one smaller), each keeping 10 bytes for itself; a text of length L takes
// L + 3 bytes inside one chunk, and a chunk accepts it only while its free space is greater
// than L + 3. Freed bytes are only counted as garbage until a reclaim moves them back.
//
// A text too long for any chunk takes as many whole chunks of its own, side by side from the
// untouched ones, as it needs (they then count as one chunk with one 10-byte overhead).
//
// Chunks are found first-fit through a max-tree over the chunks touched so far, so a store
// costs O(log chunks) however large the budget; the tree is corrected lazily, once for each
// chunk found fuller than it said, rather than on every store. The last chunk found is kept
// with the cost it was found for: no chunk before it has more free space than that cost
// (free space only shrinks until a reclaim), so a search for as much or more starts there,
// and ends there when it still has room, as the records of a load mostly do.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace parvex {

class ChunkSpace {
 public:
  static constexpr std::int64_t kChunkSize = 65535;
  static constexpr std::int64_t kChunkOverhead = 10;
  static constexpr std::int64_t kTextOverhead = 3;

  // Starts afresh over a data area of the given size.
  void Reset(std::int64_t data_area);
  // Carries the accounting over to a data area of another size, each chunk in use keeping
  // its figures, when every chunk in use keeps its size there (only the chunks no text has
  // reached yet change) or the last one in use, holding small texts only, grows (it gains the
  // bytes); false, and nothing changed, otherwise.
  bool KeepOver(std::int64_t data_area);

  // Bytes a text of the given length takes (0 for the empty text).
  static std::int64_t Cost(std::int64_t length) { return length == 0 ? 0 : length + kTextOverhead; }

  // True for a text no single chunk can hold.
  static bool IsLarge(std::int64_t cost) { return cost >= kChunkSize - kChunkOverhead; }
  // Chunks a large text takes.
  static std::int64_t ChunksFor(std::int64_t cost) { return (cost + kChunkOverhead) / kChunkSize + 1; }

  // The first chunk whose free space is greater than cost, or -1.
  std::int64_t FirstFit(std::int64_t cost);
  void Take(std::int64_t chunk, std::int64_t cost);
  void Free(std::int64_t chunk, std::int64_t cost);
  // Makes all garbage free again; false when there was none.
  bool Reclaim();

  std::int64_t chunk_count() const { return chunk_count_; }
  std::int64_t FreeIn(std::int64_t chunk) const;

 private:
  std::int64_t FirstFitInTree(std::int64_t cost);
  std::int64_t InitialFree(std::int64_t chunk) const;
  static std::int64_t SizeOf(std::int64_t chunk, std::int64_t chunks, std::int64_t last_size) {
    return chunk + 1 == chunks ? last_size : kChunkSize;
  }
  void Touch();
  void Update(std::int64_t chunk);
  void Rebuild();

  std::int64_t chunk_count_ = 0;
  std::int64_t last_size_ = 0;
  std::vector<std::int64_t> free_;     // free bytes of each touched chunk
  std::vector<std::int64_t> garbage_;  // freed, not yet reclaimed bytes of each touched chunk
  std::vector<std::int64_t> tree_;     // max of free_ over ranges; leaves at [leaves_, 2*leaves_)
  std::int64_t leaves_ = 0;
  std::int64_t total_garbage_ = 0;
  // The last chunk found, and the cost it was found for (kNoFloor: none to go by).
  static constexpr std::int64_t kNoFloor = std::numeric_limits<std::int64_t>::max();
  std::int64_t floor_chunk_ = 0;
  std::int64_t floor_cost_ = kNoFloor;
};

}  // namespace parvex
