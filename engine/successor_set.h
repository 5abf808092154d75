// A set of element numbers 0..size-1 with the first member at or after a number found in a
// few word reads: a bit per element, and above it levels of one bit per word below that
// tells whether the word holds any member. Insert and erase touch one word per level.
#pragma once

#include <cstdint>
#include <vector>

namespace parvex {

class SuccessorSet {
 public:
  // Empties the set and makes room for members 0..size-1.
  void Reset(std::uint64_t size);
  std::uint64_t size() const { return size_; }

  void Insert(std::uint64_t i);
  void Erase(std::uint64_t i);
  void Assign(std::uint64_t i, bool member) { member ? Insert(i) : Erase(i); }
  bool Contains(std::uint64_t i) const {
    return i < size_ && (levels_[0][i >> kShift] >> (i & kMask) & 1u) != 0;
  }
  // Fast filling: members put into the bottom level only, then Summarize() once to fill the
  // levels above before any other use.
  void InsertBottom(std::uint64_t i) {
    if (i < size_) levels_[0][i >> kShift] |= std::uint64_t{1} << (i & kMask);
  }
  void Summarize();
  // The first member >= i, or size() when there is none; adds the words read to probes.
  std::uint64_t Next(std::uint64_t i, std::int64_t& probes) const;

 private:
  static constexpr unsigned kShift = 6;  // 64 bits per word
  static constexpr std::uint64_t kMask = 63;
  std::uint64_t size_ = 0;
  std::vector<std::vector<std::uint64_t>> levels_;  // levels_[0]: one bit per element
};

}  // namespace parvex
