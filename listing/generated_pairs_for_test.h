// Test helpers: a small seeded generator of related pairs of files, given as lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace parvex::testing_util {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

inline std::string RandomLine(Rng& rng, int vocabulary) {
  int kind = rng.Below(10);
  if (kind == 0) return "";
  if (kind == 1) return "  ";
  std::string line;
  int words = 1 + rng.Below(4);
  for (int w = 0; w < words; ++w) {
    if (w) line += ' ';
    line += 'w';
    line += std::to_string(rng.Below(vocabulary));
  }
  return line;
}

// File2 from File1 by deleting, inserting, changing and moving small blocks.
inline std::vector<std::string> Mutate(const std::vector<std::string>& f1, Rng& rng, int vocabulary) {
  std::vector<std::string> f2 = f1;
  int edits = 1 + rng.Below(6);
  for (int e = 0; e < edits; ++e) {
    int op = rng.Below(4);
    int at = f2.empty() ? 0 : rng.Below(static_cast<int>(f2.size()));
    int len = 1 + rng.Below(4);
    if (op == 0 && !f2.empty()) {
      f2.erase(f2.begin() + at, f2.begin() + std::min<int>(at + len, static_cast<int>(f2.size())));
    } else if (op == 1) {
      for (int i = 0; i < len; ++i) f2.insert(f2.begin() + at, RandomLine(rng, vocabulary));
    } else if (op == 2 && !f2.empty()) {
      f2[at] += " w";
      f2[at] += std::to_string(rng.Below(vocabulary));
    } else if (!f2.empty()) {
      int end = std::min<int>(at + len, static_cast<int>(f2.size()));
      std::vector<std::string> block(f2.begin() + at, f2.begin() + end);
      f2.erase(f2.begin() + at, f2.begin() + end);
      int to = f2.empty() ? 0 : rng.Below(static_cast<int>(f2.size()) + 1);
      f2.insert(f2.begin() + to, block.begin(), block.end());
    }
  }
  return f2;
}

}  // namespace parvex::testing_util
