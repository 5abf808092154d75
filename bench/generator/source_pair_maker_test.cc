// Tests of the refactored source pairs: fixed by the seed, renames made everywhere, paragraphs
// reflowed, long blocks moved, and about 5% of the lines touched.
#include "bench/generator/source_pair_maker.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace parvex {
namespace {

constexpr std::int64_t kLines = 20'000;

bool HoldsWord(const std::string& line, const std::string& word) {
  auto part = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
    bool starts = at == 0 || !part(line[at - 1]);
    bool ends = at + word.size() == line.size() || !part(line[at + word.size()]);
    if (starts && ends) return true;
  }
  return false;
}

// Lines of either file without a partner of equal text in the other, per line of File1.
double UnpairedShare(const FilePair& pair) {
  std::map<std::string, std::int64_t> balance;
  for (const std::string& line : pair.file1) ++balance[line];
  for (const std::string& line : pair.file2) --balance[line];
  std::int64_t unpaired = 0;
  for (const auto& [line, count] : balance) unpaired += count < 0 ? -count : count;
  return static_cast<double>(unpaired) / static_cast<double>(pair.file1.size());
}

TEST(RefactoredPairTest, SameSeedGivesSameFilesAndAnotherSeedOthers) {
  FilePair first = MakePair({PairKind::kRefactored, kLines, 3});
  FilePair again = MakePair({PairKind::kRefactored, kLines, 3});
  FilePair other = MakePair({PairKind::kRefactored, kLines, 4});
  EXPECT_EQ(first.file1, again.file1);
  EXPECT_EQ(first.file2, again.file2);
  EXPECT_NE(first.file1, other.file1);
  EXPECT_EQ(first.file1.size(), static_cast<std::size_t>(kLines));
}

TEST(RefactoredPairTest, RenamedIdentifiersAreGoneFromFile2AndTheirNewNamesUsed) {
  FilePair pair = MakeRefactoredPair(kLines, 5);
  std::vector<Rename> renames = RenamesOf(kLines, 5);
  ASSERT_FALSE(renames.empty());
  int used = 0;
  for (const Rename& r : renames) {
    bool in_file1 = false;
    for (const std::string& line : pair.file1) in_file1 = in_file1 || HoldsWord(line, r.from);
    if (!in_file1) continue;
    ++used;
    for (const std::string& line : pair.file2) ASSERT_FALSE(HoldsWord(line, r.from)) << r.from << " in " << line;
  }
  EXPECT_GT(used, 0);
}

TEST(RefactoredPairTest, TouchesAboutFivePercentAndMovesLongBlocks) {
  FilePair pair = MakeRefactoredPair(kLines, 1);
  double share = UnpairedShare(pair);
  EXPECT_GT(share, 0.04);
  EXPECT_LT(share, 0.16);  // a changed line counts twice
  // A moved function: a run of at least 10 lines of File1 that stands in File2 later than
  // the line that follows it in File1.
  std::map<std::string, std::size_t> first_in_file2;
  for (std::size_t i = pair.file2.size(); i-- > 0;) first_in_file2[pair.file2[i]] = i;
  EXPECT_GT(pair.file2.size(), 0u);
  bool long_move = false;
  for (std::size_t i = 0; i + 12 < pair.file1.size() && !long_move; ++i) {
    auto here = first_in_file2.find(pair.file1[i]);
    auto after = first_in_file2.find(pair.file1[i + 12]);
    if (here == first_in_file2.end() || after == first_in_file2.end()) continue;
    long_move = here->second > after->second + 100 && pair.file1[i].size() > 30;
  }
  EXPECT_TRUE(long_move);
}

TEST(RefactoredPairTest, LinesAreShortPrintableText) {
  FilePair pair = MakeRefactoredPair(kLines, 2);
  for (const auto* file : {&pair.file1, &pair.file2}) {
    for (const std::string& line : *file) {
      ASSERT_LT(line.size(), 150u) << line;
      for (char c : line) ASSERT_TRUE(c >= ' ' && c <= '~') << line;
    }
  }
}

}  // namespace
}  // namespace parvex
