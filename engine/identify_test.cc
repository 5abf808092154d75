// Tests of identification: which lines are paired with which, and which are ambiguous.
#include "engine/identify.h"

#include <gtest/gtest.h>

#include "input/stored_pair_for_test.h"

namespace parvex {
namespace {

class IdentifyTest : public ::testing::Test {
 protected:
  // Loads the files, identifies, and returns each File1 and File2 record's mark field.
  std::vector<std::string> Marks(const std::vector<std::string>& f1, const std::vector<std::string>& f2,
                                 bool blank_lines_ignored = true) {
    settings_.blank_lines_ignored = blank_lines_ignored;
    EngineContext ctx(store_, host_, settings_, RecordLayout{5}, Flavour::kCommandLine);
    StoredPair stored = StorePair(store_, ctx.rec.layout(), f1, f2, 1 << 20);
    ctx.n1 = stored.n1;
    ctx.n = stored.n;
    EXPECT_TRUE(IdentifyLines(ctx));
    std::vector<std::string> out;
    std::string r;
    for (std::int64_t i = 1; i <= ctx.n; ++i) {
      EXPECT_EQ(store_.Fetch(kRecordArray, i, r), kOk);
      std::string field = r.substr(6, 5);
      if (field[0] == kTick) field[0] = '*';
      out.push_back(field);
      EXPECT_EQ(ctx.rec.Trailer(r), ctx.rec.NumberField(r)) << "tag left in " << r;
    }
    return out;
  }

  FixedMemoryProbe memory_{1 << 30};
  LineStore store_{memory_};
  QuietHost host_;
  CompareSettings settings_;
};

using Fields = std::vector<std::string>;

TEST_F(IdentifyTest, LineOnceInEachFileIsPaired) {
  EXPECT_EQ(Marks({"a", "b"}, {"c", "a"}), (Fields{"*   2", "     ", "     ", "*   1"}));
}

TEST_F(IdentifyTest, ThreeOccurrencesPairInOrderWhereverTheyStand) {
  EXPECT_EQ(Marks({"L", "x", "L", "L"}, {"y", "L", "L", "z", "L"}),
            (Fields{"*   2", "     ", "*   3", "*   5", "     ", "*   1", "*   3", "     ", "*   4"}));
}

TEST_F(IdentifyTest, TwiceAgainstOnceIsAmbiguous) {
  EXPECT_EQ(Marks({"a", "a"}, {"a"}), (Fields{"*    ", "*    ", "*    "}));
}

TEST_F(IdentifyTest, LineInOneFileOnlyIsNotMarked) {
  EXPECT_EQ(Marks({"a", "a", "a"}, {"b"}), (Fields{"     ", "     ", "     ", "     "}));
}

TEST_F(IdentifyTest, BlankLinesPairOnlyWhenSignificant) {
  EXPECT_EQ(Marks({"", "  "}, {"  ", ""}), (Fields{"     ", "     ", "     ", "     "}));
  EXPECT_EQ(Marks({"", "  "}, {"  ", ""}, false), (Fields{"*   2", "*   1", "*   2", "*   1"}));
}

TEST_F(IdentifyTest, LongRunsPairOccurrenceByOccurrence) {
  std::vector<std::string> f1(120, "same"), f2(120, "same");
  f2.insert(f2.begin(), "other");
  Fields got = Marks(f1, f2);
  for (int k = 0; k < 120; ++k) {
    std::string partner = std::to_string(k + 2);
    std::string field(5 - partner.size(), ' ');
    field[0] = '*';
    field += partner;
    EXPECT_EQ(got[k], field) << k;
  }
}

// Two files with the same lines: each line, repeated or not, pairs with its own line number;
// blank lines only under /SB. The same files with the last line changed go through the key
// groups and pair the lines whose counts did not change the same way.
TEST_F(IdentifyTest, SameFilesPairEachLineWithItsOwnNumber) {
  const std::vector<std::string> lines = {"x", "", "y", "x", "  ", "x", "y", ""};
  const Fields ignored = {"*   1", "     ", "*   3", "*   4", "     ", "*   6", "*   7", "     "};
  const Fields significant = {"*   1", "*   2", "*   3", "*   4", "*   5", "*   6", "*   7", "*   8"};
  for (bool blanks_ignored : {true, false}) {
    const Fields& want = blanks_ignored ? ignored : significant;
    Fields got = Marks(lines, lines, blanks_ignored);
    EXPECT_EQ(Fields(got.begin(), got.begin() + 8), want);
    EXPECT_EQ(Fields(got.begin() + 8, got.end()), want);
    std::vector<std::string> changed(lines.begin(), lines.end() - 1);
    changed.emplace_back(1, 'z');  // under /SB the empty line is now ambiguous
    Fields grouped = Marks(lines, changed, blanks_ignored);
    for (int i : {0, 2, 3, 4, 5, 6}) EXPECT_EQ(grouped[i], want[i]) << "File1 line " << i + 1;
  }
}

}  // namespace
}  // namespace parvex
