// Tests of FindLast and SkipChar.
#include "toolbox/system/string_search.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

// Two tables of cases run FindLast and SkipChar, one test to each. Positions count from 1 in both,
// and 0 stands for nothing found. FindLast measures its start from the end of the text, SkipChar
// from the front.
struct FindLastCase {
  // Counted back from the last character. In the 15-character path a start of 10 leaves the
  // positions up to 15 - 10 + 1 = 6, so the backslash at 7 is passed over and 3 is the answer.
  int start;
  const char* text;
  const char* pattern;
  int expected;
};

class FindLastTest : public testing::TestWithParam<FindLastCase> {};

TEST_P(FindLastTest, GivesThePositionOfTheLastOccurrence) {
  EXPECT_EQ(FindLast(GetParam().start, GetParam().text, GetParam().pattern), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindLastTest,
    testing::Values(FindLastCase{1, "C:\\DIR\\FILE.TXT", "\\", 7},
                    FindLastCase{0, "C:\\DIR\\FILE.TXT", "\\", 7},
                    // The last 8 characters are FILE.TXT: the backslash before them counts.
                    FindLastCase{9, "C:\\DIR\\FILE.TXT", "\\", 7},
                    FindLastCase{10, "C:\\DIR\\FILE.TXT", "\\", 3},
                    FindLastCase{15, "C:\\DIR\\FILE.TXT", "C", 1},
                    FindLastCase{16, "C:\\DIR\\FILE.TXT", "C", 0},
                    FindLastCase{1, "C:\\DIR\\FILE.TXT", "IL", 9},
                    FindLastCase{1, "C:\\DIR\\FILE.TXT", "/", 0},
                    FindLastCase{1, "C:\\DIR\\FILE.TXT", "", 0},
                    FindLastCase{1, "", "\\", 0}));

struct SkipCase {
  // A start of 7 in a text of 6 characters gives 0, as does a text with no other character.
  int start;
  const char* text;
  char character;
  int expected;
};

class SkipCharTest : public testing::TestWithParam<SkipCase> {};

TEST_P(SkipCharTest, GivesThePositionOfTheFirstOtherCharacter) {
  EXPECT_EQ(SkipChar(GetParam().start, GetParam().text, GetParam().character),
            GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkipCharTest,
                         testing::Values(SkipCase{1, "   abc", ' ', 4}, SkipCase{5, "   abc", ' ', 5},
                                         SkipCase{0, "  x", ' ', 3}, SkipCase{1, "aaaa", 'a', 0},
                                         SkipCase{1, "", ' ', 0}, SkipCase{7, "   abc", ' ', 0}));

}  // namespace
}  // namespace parvex
