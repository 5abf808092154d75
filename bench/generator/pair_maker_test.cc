// Tests of the benchmark pair generator: fixed by the seed, 5% touched, the special kinds.
#include "bench/generator/pair_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "bench/generator/line_maker.h"

namespace parvex {
namespace {

// Builds pairs with fixed seeds and checks their statistics and exact shape through the public
// functions of the generator. UnpairedShare is the shared yardstick for how far File2 has drifted
// from File1. Because the seeds are fixed, the tolerance bands give the same verdict on each run.
constexpr std::int64_t kLines = 10'000;
// The kinds whose lines come from a LineMaker; kRefactored is not in this list.
constexpr PairKind kAllKinds[] = {PairKind::kRelated, PairKind::kUnrelated, PairKind::kRepeated,
                                  PairKind::kSwapped};

// Lines of one file without a partner of equal text in the other, counted both ways, per
// line of File1: an inserted or deleted line counts once, a changed line twice, a moved
// line not at all.
double UnpairedShare(const FilePair& pair) {
  // Each text ends with its count in File1 minus that in File2. For a, b, c against a, x, c this
  // leaves b at 1 and x at -1, so the share is 2/3. File1 must not be empty, as its size is the
  // divisor.
  std::map<std::string, std::int64_t> balance;
  for (const std::string& line : pair.file1) ++balance[line];
  for (const std::string& line : pair.file2) --balance[line];
  std::int64_t unpaired = 0;
  for (const auto& [line, count] : balance) unpaired += count < 0 ? -count : count;
  return static_cast<double>(unpaired) / static_cast<double>(pair.file1.size());
}

TEST(PairMakerTest, SameSeedGivesSameBytesAndAnotherSeedOthers) {
  for (PairKind kind : kAllKinds) {
    // A failure names the kind by its enum value, for example 2 for kRepeated.
    SCOPED_TRACE(static_cast<int>(kind));
    FilePair first = MakePair({kind, kLines, 7});
    FilePair again = MakePair({kind, kLines, 7});
    FilePair other = MakePair({kind, kLines, 8});
    EXPECT_EQ(FileBytes(first.file1, LineEnd::kCrLf), FileBytes(again.file1, LineEnd::kCrLf));
    EXPECT_EQ(FileBytes(first.file2, LineEnd::kCrLf), FileBytes(again.file2, LineEnd::kCrLf));
    EXPECT_NE(first.file1, other.file1);
    EXPECT_NE(first.file2, other.file2);
  }
}

TEST(PairMakerTest, RelatedPairTouchesAboutFivePercentOfTheLines) {
  FilePair pair = MakePair({PairKind::kRelated, kLines, 1});
  ASSERT_EQ(pair.file1.size(), static_cast<std::size_t>(kLines));
  EXPECT_NEAR(static_cast<double>(pair.file2.size()), kLines, kLines * 0.02);
  // The four edits are equally likely, so a touched line adds on average (1 + 1 + 2 + 0) / 4 = 1
  // unpaired line. The share therefore lies near the 5% of touched lines.
  EXPECT_GT(UnpairedShare(pair), 0.03);
  EXPECT_LT(UnpairedShare(pair), 0.07);
  EXPECT_NE(pair.file1, pair.file2);
}

TEST(PairMakerTest, SwappedPairExchangesTheHalves) {
  FilePair pair = MakePair({PairKind::kSwapped, 7, 3});
  std::vector<std::string> expected(pair.file1.begin() + 3, pair.file1.end());
  expected.insert(expected.end(), pair.file1.begin(), pair.file1.begin() + 3);
  EXPECT_EQ(pair.file2, expected);
}

TEST(PairMakerTest, RepeatedPairTakesAThirdOfItsLinesFromTwentyLines) {
  FilePair pair = MakePair({PairKind::kRepeated, kLines, 5});
  std::map<std::string, std::int64_t> counts;
  for (const std::string& line : pair.file1) ++counts[line];
  std::vector<std::int64_t> frequencies;
  for (const auto& [line, count] : counts) frequencies.push_back(count);
  // Sorting through reverse iterators puts the largest counts first. The sum then covers the 20
  // most frequent texts, whether they come from the pool or repeat by themselves, like "}".
  std::sort(frequencies.rbegin(), frequencies.rend());
  std::int64_t top = 0;
  for (int i = 0; i < kRepeatedPoolLines; ++i) top += frequencies[static_cast<std::size_t>(i)];
  EXPECT_GT(top, kLines * 30 / 100);
  EXPECT_LT(UnpairedShare(pair), 0.07);
}

TEST(PairMakerTest, LinesAreShortPrintableText) {
  for (PairKind kind : kAllKinds) {
    FilePair pair = MakePair({kind, kLines, 11});
    for (const auto* file : {&pair.file1, &pair.file2}) {
      for (const std::string& line : *file) {
        // ASSERT stops at the first bad line; with EXPECT a broken generator could print tens of
        // thousands of messages.
        ASSERT_LT(line.size(), LineMaker::kMaxLineLength) << line;
        ASSERT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; }))
            << line;
      }
    }
  }
}

TEST(PairMakerTest, FileBytesEndEveryLine) {
  // The empty line in the middle must yield just its ending, and the last line gets one too.
  EXPECT_EQ(FileBytes({"a", "", "bc"}, LineEnd::kCrLf), "a\r\n\r\nbc\r\n");
  EXPECT_EQ(FileBytes({"a", "", "bc"}, LineEnd::kLf), "a\n\nbc\n");
}

TEST(PairMakerTest, KindNames) {
  EXPECT_EQ(ParsePairKind("related"), PairKind::kRelated);
  EXPECT_EQ(ParsePairKind("unrelated"), PairKind::kUnrelated);
  EXPECT_EQ(ParsePairKind("repeated"), PairKind::kRepeated);
  // Names are matched with their case.
  EXPECT_EQ(ParsePairKind("swapped"), PairKind::kSwapped);
  EXPECT_EQ(ParsePairKind("Related"), std::nullopt);
}

}  // namespace
}  // namespace parvex
