// The levels of the successor set.
#include "engine/successor_set.h"

#include <algorithm>

namespace parvex {

// Keeps a tree of bit words in which a bit above is set exactly when the word below it holds a
// member. Reset builds levels until one word remains (4097 members take 65, 2 and 1 words), Insert
// and Erase maintain the rule upwards, and Next climbs past empty words and descends again.
void SuccessorSet::Reset(std::uint64_t size) {
  size_ = size;
  levels_.clear();
  std::uint64_t bits = size;
  do {
    std::uint64_t words = (bits + kMask) >> kShift;
    levels_.emplace_back(words == 0 ? 1 : words, 0);
    bits = words;
  } while (bits > 1);
}

void SuccessorSet::Summarize() {
  // Bottom up, because each level is computed from the finished one below.
  for (std::size_t level = 1; level < levels_.size(); ++level) {
    std::vector<std::uint64_t>& above = levels_[level];
    const std::vector<std::uint64_t>& below = levels_[level - 1];
    std::fill(above.begin(), above.end(), 0);
    for (std::size_t w = 0; w < below.size(); ++w) {
      if (below[w] != 0) above[w >> kShift] |= std::uint64_t{1} << (w & kMask);
    }
  }
}

void SuccessorSet::Insert(std::uint64_t i) {
  if (i >= size_) return;
  for (auto& level : levels_) {
    std::uint64_t& word = level[i >> kShift];
    bool was_empty = word == 0;
    word |= std::uint64_t{1} << (i & kMask);
    // A word that already had a member is already marked in every level above.
    if (!was_empty) return;
    i >>= kShift;
  }
}

void SuccessorSet::Erase(std::uint64_t i) {
  if (i >= size_) return;
  for (auto& level : levels_) {
    std::uint64_t& word = level[i >> kShift];
    word &= ~(std::uint64_t{1} << (i & kMask));
    if (word != 0) return;
    i >>= kShift;
  }
}

std::uint64_t SuccessorSet::Next(std::uint64_t i, std::int64_t& probes) const {
  if (i >= size_) return size_;
  // Climb while the rest of the word at this level is empty.
  std::size_t level = 0;
  std::uint64_t at = i;
  while (true) {
    const std::vector<std::uint64_t>& words = levels_[level];
    std::uint64_t w = at >> kShift;
    if (w >= words.size()) return size_;
    ++probes;
    std::uint64_t rest = words[w] & (~std::uint64_t{0} << (at & kMask));
    if (rest != 0) {
      at = (w << kShift) | static_cast<std::uint64_t>(__builtin_ctzll(rest));
      break;
    }
    if (level + 1 == levels_.size()) return size_;
    ++level;
    // The current word is used up, so the search above starts at the following one. With members 5
    // and 200, Next(6) climbs from word 0, finds bit 3 above, and descends to 3 * 64 + 8 = 200.
    at = w + 1;
  }
  // Descend to the lowest member below the bit found.
  while (level > 0) {
    --level;
    ++probes;
    // The bit followed promises a nonzero word here; __builtin_ctzll is undefined for zero.
    at = (at << kShift) | static_cast<std::uint64_t>(__builtin_ctzll(levels_[level][at]));
  }
  return at < size_ ? at : size_;
}

}  // namespace parvex
