// The second recipe of related pairs: File1 is a long run of real-looking source modules
// (functions of C-like code with comments) and documentation paragraphs wrapped at 72
// columns; File2 is File1 after a refactoring: a few identifiers renamed everywhere they
// occur, some paragraphs reflowed to another width with a word added, whole functions (tens
// of lines) moved to a later place, and some functions added or removed. About 5% of the
// lines are touched, most of them spread one by one through the file (the renames) rather
// than in short blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/generator/pair_maker.h"

namespace parvex {

// File1 of exactly `lines` lines and its refactored File2, fixed by the seed.
FilePair MakeRefactoredPair(std::int64_t lines, std::uint64_t seed);

// The identifiers of the pair's vocabulary that File2 renames, and their new names (for tests).
struct Rename {
  std::string from;
  std::string to;
};
std::vector<Rename> RenamesOf(std::int64_t lines, std::uint64_t seed);

}  // namespace parvex
