// Test helpers: a small seeded generator of related pairs of files, given as lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/system/split_mix.h"

namespace parvex::testing_util {

// The one seeded generator of the tree; its numbers are fixed by the seed alone.
using Rng = SplitMix;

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
