// Makes the file pairs of the benchmark: File1 from a LineMaker, File2 by the kind's edits.
#include "bench/generator/pair_maker.h"

#include <algorithm>
#include <map>

#include "bench/generator/line_maker.h"
#include "bench/generator/source_pair_maker.h"
#include "toolbox/system/split_mix.h"

namespace parvex {
namespace {

constexpr int kShortestBlock = 1;
constexpr int kLongestBlock = 8;
constexpr int kAverageBlockTenths = (kShortestBlock + kLongestBlock) * 10 / 2;
// Separate streams for File1, the edits and the unrelated File2, so File1 does not depend on
// the kind and the edits do not shift File1's lines.
constexpr std::uint64_t kEditStream = 0x5EED0000E0175ull;
constexpr std::uint64_t kOtherFileStream = 0x5EED0000F11E2ull;

enum class Edit { kInsert, kDelete, kChange, kMove };

std::vector<std::string> MakeLines(std::int64_t count, std::uint64_t seed, int pool_per_mille) {
  SplitMix random(seed);
  LineMaker maker(random);
  std::vector<std::string> pool;
  for (int i = 0; i < kRepeatedPoolLines && pool_per_mille > 0; ++i) pool.push_back(maker.Next());
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(count));
  while (static_cast<std::int64_t>(lines.size()) < count) {
    if (pool_per_mille > 0 && random.Chance(pool_per_mille)) {
      lines.push_back(pool[random.Below(pool.size())]);
    } else {
      lines.push_back(maker.Next());
    }
  }
  return lines;
}

// File1 with blocks inserted, deleted, changed and moved; a block starts before a line of
// File1 with a chance chosen so that about kTouchedPerMille of the lines are touched.
std::vector<std::string> EditLines(const std::vector<std::string>& file1, std::uint64_t seed) {
  SplitMix random(seed ^ kEditStream);
  LineMaker maker(random);
  const int start_per_mille = kTouchedPerMille * 10 / kAverageBlockTenths;
  const std::int64_t count = static_cast<std::int64_t>(file1.size());
  std::multimap<std::int64_t, std::vector<std::string>> moved;  // by the File1 line they precede
  std::vector<std::string> file2;
  file2.reserve(file1.size() + file1.size() / 10);
  std::int64_t i = 0;
  while (i < count) {
    // A block moved before a line that a later edit skipped lands before the next line kept.
    while (!moved.empty() && moved.begin()->first <= i) {
      file2.insert(file2.end(), moved.begin()->second.begin(), moved.begin()->second.end());
      moved.erase(moved.begin());
    }
    if (!random.Chance(start_per_mille)) {
      file2.push_back(file1[static_cast<std::size_t>(i++)]);
      continue;
    }
    std::int64_t length = random.Between(kShortestBlock, kLongestBlock);
    std::int64_t end = std::min(count, i + length);
    switch (static_cast<Edit>(random.Below(4))) {
      case Edit::kInsert:
        for (std::int64_t k = 0; k < length; ++k) file2.push_back(maker.Next());
        file2.push_back(file1[static_cast<std::size_t>(i++)]);
        break;
      case Edit::kDelete:
        i = end;
        break;
      case Edit::kChange:
        for (; i < end; ++i) file2.push_back(maker.Vary(file1[static_cast<std::size_t>(i)]));
        break;
      case Edit::kMove: {
        std::int64_t target = random.Between(end, count);
        moved.emplace(target, std::vector<std::string>(file1.begin() + i, file1.begin() + end));
        i = end;
        break;
      }
    }
  }
  for (auto& [target, block] : moved) file2.insert(file2.end(), block.begin(), block.end());
  return file2;
}

std::vector<std::string> SwapHalves(const std::vector<std::string>& lines) {
  std::size_t half = lines.size() / 2;
  std::vector<std::string> swapped(lines.begin() + static_cast<std::ptrdiff_t>(half), lines.end());
  swapped.insert(swapped.end(), lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(half));
  return swapped;
}

}  // namespace

std::optional<PairKind> ParsePairKind(std::string_view name) {
  if (name == "related") return PairKind::kRelated;
  if (name == "unrelated") return PairKind::kUnrelated;
  if (name == "repeated") return PairKind::kRepeated;
  if (name == "swapped") return PairKind::kSwapped;
  if (name == "refactored") return PairKind::kRefactored;
  return std::nullopt;
}

FilePair MakePair(const PairRequest& request) {
  if (request.kind == PairKind::kRefactored) return MakeRefactoredPair(request.lines, request.seed);
  FilePair pair;
  int pool = request.kind == PairKind::kRepeated ? kRepeatedPerMille : 0;
  pair.file1 = MakeLines(request.lines, request.seed, pool);
  switch (request.kind) {
    case PairKind::kRelated:
    case PairKind::kRepeated:
      pair.file2 = EditLines(pair.file1, request.seed);
      break;
    case PairKind::kUnrelated:
      pair.file2 = MakeLines(request.lines, request.seed ^ kOtherFileStream, 0);
      break;
    case PairKind::kSwapped:
      pair.file2 = SwapHalves(pair.file1);
      break;
    case PairKind::kRefactored:
      break;
  }
  return pair;
}

std::string FileBytes(const std::vector<std::string>& lines, LineEnd end) {
  std::size_t total = 0;
  for (const std::string& line : lines) total += line.size() + 2;
  std::string bytes;
  bytes.reserve(total);
  for (const std::string& line : lines) {
    bytes += line;
    if (end == LineEnd::kCrLf) bytes += '\r';
    bytes += '\n';
  }
  return bytes;
}

}  // namespace parvex
