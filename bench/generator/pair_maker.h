// Builds the two files of a benchmark pair from a kind, a line count and a seed.
//
// File1 always has exactly `lines` lines from a LineMaker. File2 depends on the kind:
//   related    File1 with about 5% of its lines touched by blocks of 1 to 8 lines that are
//              inserted, deleted, changed (one small edit a line) or moved elsewhere;
//   unrelated  an independent file of the same length;
//   repeated   like related, but 30% of File1's lines are copies of 20 fixed lines;
//   swapped    File1's second half followed by its first half;
//   refactored source modules and paragraphs of another recipe, File2 a refactoring of
//              File1 (source_pair_maker.h).
// The same request always gives the same pair; nothing but the seed is random.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvex {

enum class PairKind { kRelated, kUnrelated, kRepeated, kSwapped, kRefactored };

// "related", "unrelated", "repeated", "swapped" or "refactored"; nothing for another name.
std::optional<PairKind> ParsePairKind(std::string_view name);

struct PairRequest {
  PairKind kind = PairKind::kRelated;
  std::int64_t lines = 0;  // lines of File1
  std::uint64_t seed = 1;
};

struct FilePair {
  std::vector<std::string> file1;
  std::vector<std::string> file2;
};

// The share of File1's lines that the related kinds touch, in per mille.
constexpr int kTouchedPerMille = 50;
// The repeated kind: share of lines taken from the pool, and the pool's size.
constexpr int kRepeatedPerMille = 300;
constexpr int kRepeatedPoolLines = 20;

FilePair MakePair(const PairRequest& request);

enum class LineEnd { kCrLf, kLf };

// The bytes of a file holding the lines, each ended as asked.
std::string FileBytes(const std::vector<std::string>& lines, LineEnd end);

}  // namespace parvex
