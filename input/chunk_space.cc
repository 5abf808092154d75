// First-fit accounting of the chunks of a line-store array.
#include "input/chunk_space.h"

#include <algorithm>

namespace parvex {

void ChunkSpace::Reset(std::int64_t data_area) {
  if (data_area < 0) data_area = 0;
  chunk_count_ = (data_area + kChunkSize - 1) / kChunkSize;
  last_size_ = data_area - (chunk_count_ > 0 ? (chunk_count_ - 1) * kChunkSize : 0);
  free_.clear();
  garbage_.clear();
  tree_.assign(2, -1);
  leaves_ = 1;
  total_garbage_ = 0;
  floor_cost_ = kNoFloor;
}

bool ChunkSpace::KeepOver(std::int64_t data_area) {
  if (data_area < 0) data_area = 0;
  const std::int64_t count = (data_area + kChunkSize - 1) / kChunkSize;
  const std::int64_t last_size = data_area - (count > 0 ? (count - 1) * kChunkSize : 0);
  const std::int64_t touched = static_cast<std::int64_t>(free_.size());
  // Only the last chunk of either area differs from the full size, so the last chunk in use
  // is the only one that can change.
  if (touched > count) return false;
  if (touched > 0) {
    const std::int64_t last = touched - 1;
    const std::int64_t before = SizeOf(last, chunk_count_, last_size_);
    const std::int64_t after = SizeOf(last, count, last_size);
    // A chunk that grows keeps its texts and gains the bytes, when they are small texts (a
    // large one leaves its chunks no free byte, and gives them back whole when freed).
    if (after != before && (after < before || free_[last] == 0)) return false;
    free_[last] += after - before;
  }
  chunk_count_ = count;
  last_size_ = last_size;
  Rebuild();
  return true;
}

std::int64_t ChunkSpace::InitialFree(std::int64_t chunk) const {
  return std::max<std::int64_t>(0, SizeOf(chunk, chunk_count_, last_size_) - kChunkOverhead);
}

std::int64_t ChunkSpace::FreeIn(std::int64_t chunk) const {
  if (chunk < static_cast<std::int64_t>(free_.size())) return free_[chunk];
  return chunk < chunk_count_ ? InitialFree(chunk) : 0;
}

void ChunkSpace::Touch() {
  free_.push_back(InitialFree(static_cast<std::int64_t>(free_.size())));
  garbage_.push_back(0);
  if (static_cast<std::int64_t>(free_.size()) > leaves_) {
    Rebuild();
  } else {
    Update(static_cast<std::int64_t>(free_.size()) - 1);
  }
}

void ChunkSpace::Rebuild() {
  leaves_ = 1;
  while (leaves_ < static_cast<std::int64_t>(free_.size())) leaves_ *= 2;
  tree_.assign(2 * leaves_, -1);
  for (std::size_t i = 0; i < free_.size(); ++i) tree_[leaves_ + i] = free_[i];
  for (std::int64_t i = leaves_ - 1; i >= 1; --i) tree_[i] = std::max(tree_[2 * i], tree_[2 * i + 1]);
}

void ChunkSpace::Update(std::int64_t chunk) {
  std::int64_t i = leaves_ + chunk;
  tree_[i] = free_[chunk];
  for (i /= 2; i >= 1; i /= 2) tree_[i] = std::max(tree_[2 * i], tree_[2 * i + 1]);
}

std::int64_t ChunkSpace::FirstFit(std::int64_t cost) {
  if (IsLarge(cost)) {
    std::int64_t first = static_cast<std::int64_t>(free_.size());
    std::int64_t k = ChunksFor(cost);
    if (first + k > chunk_count_) return -1;
    std::int64_t room = (k - 1) * kChunkSize + (first + k == chunk_count_ ? last_size_ : kChunkSize);
    if (room - kChunkOverhead <= cost) return -1;
    for (std::int64_t j = 0; j < k; ++j) Touch();
    return first;
  }
  // No chunk before the last one found can take this cost if it could not take that one's.
  if (cost >= floor_cost_ && free_[floor_chunk_] > cost) return floor_chunk_;
  const std::int64_t chunk = FirstFitInTree(cost);
  if (chunk >= 0) {
    floor_chunk_ = chunk;
    floor_cost_ = cost;
  }
  return chunk;
}

std::int64_t ChunkSpace::FirstFitInTree(std::int64_t cost) {
  // The tree holds upper bounds (Take lowers only the leaf's own figure); a leaf that turns out
  // too small is corrected and the search made again, so the first chunk that fits is found.
  while (!free_.empty() && tree_[1] > cost) {
    std::int64_t i = 1;
    while (i < leaves_) i = tree_[2 * i] > cost ? 2 * i : 2 * i + 1;
    std::int64_t chunk = i - leaves_;
    if (free_[chunk] > cost) return chunk;
    Update(chunk);
  }
  // Every untouched chunk but the last has the full size, so only the next one can help.
  std::int64_t next = static_cast<std::int64_t>(free_.size());
  if (next < chunk_count_ && InitialFree(next) > cost) {
    Touch();
    return next;
  }
  return -1;
}

void ChunkSpace::Take(std::int64_t chunk, std::int64_t cost) {
  if (IsLarge(cost)) {
    for (std::int64_t j = chunk; j < chunk + ChunksFor(cost); ++j) free_[j] = 0;
    return;
  }
  free_[chunk] -= cost;  // the tree keeps its upper bound until a search finds it stale
}

void ChunkSpace::Free(std::int64_t chunk, std::int64_t cost) {
  if (IsLarge(cost)) {
    // The chunks come back whole at the next reclaim.
    for (std::int64_t j = chunk; j < chunk + ChunksFor(cost); ++j) {
      std::int64_t whole = InitialFree(j);
      garbage_[j] += whole;
      total_garbage_ += whole;
    }
    return;
  }
  garbage_[chunk] += cost;
  total_garbage_ += cost;
}

bool ChunkSpace::Reclaim() {
  if (total_garbage_ == 0) return false;
  for (std::size_t i = 0; i < free_.size(); ++i) {
    free_[i] += garbage_[i];
    garbage_[i] = 0;
  }
  total_garbage_ = 0;
  floor_cost_ = kNoFloor;  // freed bytes are free again, before the last chunk found too
  Rebuild();
  return true;
}

}  // namespace parvex
