// Whole comparisons of small files and their Composite and Delta listings.
#include <gtest/gtest.h>

#include "engine/relatedness.h"
#include "listing/compare_for_test.h"

namespace parvex {
namespace {

using testing_util::CompareLines;
using Lines = std::vector<std::string>;

// Runs small file pairs through the whole comparison and checks the listings line by line.
// CompareLines loads File1's records ahead of File2's into a line store built for that call, runs
// the engine and returns both listings with the counters, so a test needs only its input and the
// expected text. In that text Del, Was and MF lines carry their File1 line number, while Is, Ins,
// MT and unmarked lines carry the File2 number. The later cases come from a table of ListingCase
// values that one parameterised test runs.
TEST(ComparisonTest, IdenticalFilesHaveNoDifferences) {
  auto r = CompareLines({"a", "b", "c"}, {"a", "b", "c"});
  EXPECT_EQ(r.composite, (Lines{"    1    │a", "    2    │b", "    3    │c"}));
  EXPECT_TRUE(r.delta.empty());
  EXPECT_EQ(r.counters.removed, 0);
  EXPECT_EQ(r.counters.added, 0);
}

TEST(ComparisonTest, MoveFromStartToEnd) {
  auto r = CompareLines({"P1", "P2", "A", "B", "C"}, {"A", "B", "C", "P1", "P2"});
  EXPECT_EQ(r.composite, (Lines{"    1µMF ◄P1", "    2µMF ◄P2", "    1    │A", "    2    │B",
                                "    3    │C", "    4µMT ◄P1", "    5µMT ◄P2"}));
  // The Delta repeats the marked lines of the Composite in the same order and leaves out the
  // unmarked A, B and C.
  EXPECT_EQ(r.delta, (Lines{"    1µMF ◄P1", "    2µMF ◄P2", "    4µMT ◄P1", "    5µMT ◄P2"}));
}

TEST(ComparisonTest, BlankLineHoldDoesNotPairTwice) {
  auto r = CompareLines({"a", "", "b"}, {"c", " ", "d"});
  // The empty line of File1 matches the one-space line of File2, and the text listed is File2's
  // single space. The lines on either side pair as Is and Was, with the File2 line first.
  EXPECT_EQ(r.composite, (Lines{"    1µIs ◄c", "    1µWas◄a", "    2    │ ", "    3µIs ◄d", "    3µWas◄b"}));
  // A blank line is all the two files share, and that must not make them count as related.
  EXPECT_EQ(Relatedness(CommandLineRatio(r.counters, r.n), Flavour::kCommandLine, ""), kNotCloselyRelated);
}


// Each record is marked at most once: x2 and x3 are deleted once, after the change pairing.
TEST(ComparisonTest, GapLeftoversAreDeletedOnce) {
  auto r = CompareLines({"A", "x1", "x2", "x3"}, {"A", "y1"});
  EXPECT_EQ(r.composite, (Lines{"    1    │A", "    3µDel◄x2", "    4µDel◄x3", "    2µIs ◄y1", "    2µWas◄x1"}));
  // A Was line counts as removed just as a Del line does: x1, x2 and x3 give 3, and y1 alone gives
  // the 1 added.
  EXPECT_EQ(r.counters.removed, 3);
  EXPECT_EQ(r.counters.added, 1);
}

// The Was line c stays a Was line when the walk later deletes up to the next match.
TEST(ComparisonTest, WasLineIsNotDeletedAgain) {
  auto r = CompareLines({"A", "a", "", "c", "Z"}, {"A", "x", "y", "Z"});
  EXPECT_EQ(r.composite, (Lines{"    1    │A", "    2µIs ◄x", "    2µWas◄a", "    3µIs ◄y", "    4µWas◄c", "    4    │Z"}));
}

// An ambiguous line whose partner search failed is deleted, not lost.
TEST(ComparisonTest, AmbiguousLeftoverOfAGapIsDeleted) {
  auto r = CompareLines({"X", "a b c d", "u1", "Y", "a b c d"}, {"X", "v1", "v2", "Y", "a b c d"});
  EXPECT_EQ(r.composite, (Lines{"    1    │X", "    2µIs ◄v1", "    3µWas◄u1", "    2µDel◄a b c d",
                                "    3µIns◄v2", "    4    │Y", "    5    │a b c d"}));
}

// Equal keys lie together in text order whatever their trailers: the x lines stay in step.
TEST(ComparisonTest, TextEndingInDigitsDoesNotSplitARun) {
  Lines f1 = {"x", "x", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "x", "x"};
  // The last line starts like the x lines and ends in a digit. It must come out as an insertion of
  // its own, number 12, and leave the x pairs at 10 and 11 unmarked.
  Lines f2 = {"x", "x", "b3", "b4", "b5", "b6", "b7", "b8", "b9", "x", "x", "x   1"};
  auto r = CompareLines(f1, f2);
  Lines want = {"    1    │x", "    2    │x"};
  // Four spaces and one digit fill the five number columns, which holds only up to 9; the lines
  // from 10 on are written out below.
  for (int i = 3; i <= 9; ++i) want.push_back("    " + std::to_string(i) + "µIns◄b" + std::to_string(i));
  for (int i = 3; i <= 9; ++i) want.push_back("    " + std::to_string(i) + "µDel◄a" + std::to_string(i));
  want.insert(want.end(), {"   10    │x", "   11    │x", "   12µIns◄x   1"});
  EXPECT_EQ(r.composite, want);
}

// A moved block of more than 100 lines is listed in File1 order.
TEST(ComparisonTest, LongMovedBlockKeepsFile1Order) {
  auto named = [](char letter, int i) {
    std::string line(1, letter);
    line += std::to_string(i);
    return line;
  };
  Lines m, a;
  for (int i = 1; i <= 150; ++i) m.push_back(named('m', i));
  for (int i = 1; i <= 200; ++i) a.push_back(named('a', i));
  // The 150 m lines open File1 and close File2, so they are the block that moves around the 200 a
  // lines.
  Lines f1 = m, f2 = a;
  f1.insert(f1.end(), a.begin(), a.end());
  f2.insert(f2.end(), m.begin(), m.end());
  auto r = CompareLines(f1, f2);
  // Stops the test here when the listing is too short, since the loop below indexes its first 150
  // lines.
  ASSERT_GE(r.composite.size(), 150u);
  for (int i = 1; i <= 150; ++i) {
    std::string number = std::to_string(i);
    // Pads the number to five columns: 7 gets four spaces, 150 gets two.
    EXPECT_EQ(r.composite[i - 1], std::string(5 - number.size(), ' ') + number + "µMF ◄m" + number);
  }
  // Each moved line counts twice, once as removed for its MF line and once as added for its MT
  // line.
  EXPECT_EQ(r.counters.removed, 150);
  EXPECT_EQ(r.counters.added, 150);
}


// Cases are filled in by position, so the order of the fields matters and a new one belongs at the
// end with a default.
struct ListingCase {
  const char* name;
  Lines file1;
  Lines file2;
  Lines composite;
  int block_size = 5;
  bool significant_blanks = false;
  bool not_case_sensitive = false;
};

class ListingCaseTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ListingCaseTest, Composite) {
  const ListingCase& c = GetParam();
  CompareSettings settings;
  settings.block_size = c.block_size;
  settings.blank_lines_ignored = !c.significant_blanks;
  // With case ignored, CompareLines turns the records to upper case before storing them, which is
  // why that case expects X for an input of x.
  settings.case_sensitive = !c.not_case_sensitive;
  EXPECT_EQ(CompareLines(c.file1, c.file2, settings).composite, c.composite);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListingCaseTest, ::testing::Values(
    ListingCase{"ExtraLineInFile1", {"a", "b", "X", "c", "d"}, {"a", "b", "c", "d"},
                {"    1    │a", "    2    │b", "    3µDel◄X", "    3    │c", "    4    │d"}},
    ListingCase{"ExtraLineInFile2", {"a", "b", "c"}, {"a", "X", "b", "c"},
                {"    1    │a", "    2µIns◄X", "    3    │b", "    4    │c"}},
    ListingCase{"OneChangedLine", {"a", "b", "c"}, {"a", "B", "c"},
                {"    1    │a", "    2µIs ◄B", "    2µWas◄b", "    3    │c"}},
    ListingCase{"GapOfTwoAgainstSix", {"a", "x1", "x2", "z"}, {"a", "y1", "y2", "y3", "y4", "y5", "y6", "z"},
                {"    1    │a", "    2µDel◄x1", "    3µDel◄x2", "    2µIns◄y1", "    3µIns◄y2", "    4µIns◄y3",
                 "    5µIns◄y4", "    6µIns◄y5", "    7µIns◄y6", "    8    │z"}},
    ListingCase{"GapOfTwoAgainstFive", {"a", "x1", "x2", "z"}, {"a", "y1", "y2", "y3", "y4", "y5", "z"},
                {"    1    │a", "    2µIs ◄y1", "    2µWas◄x1", "    3µIs ◄y2", "    3µWas◄x2", "    4µIns◄y3",
                 "    5µIns◄y4", "    6µIns◄y5", "    7    │z"}},
    ListingCase{"DeletedRunKeepsItsOrder", {"a", "x", "y", "z", "b"}, {"a", "b"},
                {"    1    │a", "    2µDel◄x", "    3µDel◄y", "    4µDel◄z", "    2    │b"}},
    ListingCase{"MovedFromAfterPlainDeletions", {"a", "x", "M", "y", "b"}, {"M", "a", "b"},
                {"    1µMT ◄M", "    2    │a", "    2µDel◄x", "    4µDel◄y", "    3µMF ◄M", "    3    │b"}},
    ListingCase{"File1LeftoversAfterFile2sLastLine", {"A", "B", "x", "y"}, {"A", "B"},
                {"    1    │A", "    2    │B", "    3µDel◄x", "    4µDel◄y"}},
    ListingCase{"BlankFile1LineIgnored", {"a", "", "b"}, {"a", "b"}, {"    1    │a", "    2    │b"}},
    ListingCase{"BlankFile1LineSignificant", {"a", "", "b"}, {"a", "b"},
                {"    1    │a", "    2µDel◄", "    2    │b"}, 5, true},
    ListingCase{"NotCaseSensitive", {"Begin", "x"}, {"BEGIN", "x"}, {"    1    │BEGIN", "    2    │X"}, 5, false, true},
    ListingCase{"UnrelatedOneWordLinesPairAsChanged", {"a", "b"}, {"c", "d"},
                {"    1µIs ◄c", "    1µWas◄a", "    2µIs ◄d", "    2µWas◄b"}}),
    [](const ::testing::TestParamInfo<ListingCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parvex
