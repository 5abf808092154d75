// Tests of writing text, setting attributes and reading text back in the cell model.
#include "toolbox/screen/screen_text.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "toolbox/screen/screen_dump.h"

namespace parvex {
namespace {

// Runs writes, attribute changes and reads on a newly made CellStore and checks the result through
// text and attribute dumps, or through single cells and bytes. The cases centre on the edges: a
// run that crosses from column 80 into the next row, a page outside 0 to 3, the end of the store,
// and counts of zero. Calls that must do nothing are checked by comparing every byte with a second
// store that was never written, so a stray change to a character or an attribute shows up wherever
// it lands.
bool SameAsFresh(const CellStore& cells) {
  CellStore fresh;
  return std::equal(cells.bytes().begin(), cells.bytes().end(), fresh.bytes().begin());
}

// The digits repeat every ten characters, so a shifted or lost cell would show in the dump. From
// row 3, column 1, the first 80 characters fill the row and the other 10 land in row 4, columns 1
// to 10, which leaves 70 blanks.
TEST(PrintAtTest, NinetyCharactersFillARowAndTenCellsOfTheNext) {
  CellStore cells;
  std::string text;
  for (int i = 0; i < 90; ++i) text += static_cast<char>('0' + i % 10);
  PrintAt(cells, text, 0, 3, 1, 0x1E);
  EXPECT_EQ(DumpText(cells, {3, 1, 4, 80}),
            text.substr(0, 80) + "\n" + text.substr(80) + std::string(70, ' '));
  // Columns 9 and 10 hold the last two written cells and 11 and 12 are untouched, so the attribute
  // must change from 0x1E to the fresh 0x07 exactly between them.
  EXPECT_EQ(DumpAttributes(cells, {4, 9, 4, 12}, {{0x1E, 'F'}, {0x07, '.'}}), "FF..");
}

struct NoOpCase {
  const char* name;
  const char* text;
  int page, row, column;
};

class PrintAtNoOpTest : public testing::TestWithParam<NoOpCase> {};

TEST_P(PrintAtNoOpTest, LeavesEveryCellAsItWas) {
  CellStore cells;
  PrintAt(cells, GetParam().text, GetParam().page, GetParam().row, GetParam().column, 0x70);
  EXPECT_TRUE(SameAsFresh(cells));
}

// Row 400 of page 3 would start at byte 3 * 4096 + 399 * 160 = 76,128, far beyond the 32,768 bytes
// of the store.
INSTANTIATE_TEST_SUITE_P(Cases, PrintAtNoOpTest,
                         testing::Values(NoOpCase{"EmptyText", "", 0, 1, 1},
                                         NoOpCase{"PageFour", "abc", 4, 1, 1},
                                         NoOpCase{"NegativePage", "abc", -1, 1, 1},
                                         NoOpCase{"PastTheStore", "abc", 3, 400, 1}),
                         [](const auto& case_info) { return case_info.param.name; });

// A cell is two bytes with the character first, so the two characters of page 1 are at bytes 4096
// and 4098.
TEST(PrintAtTest, PagesAre4096BytesApart) {
  CellStore cells;
  PrintAt(cells, "P1", 1, 1, 1, 0x07);
  EXPECT_EQ(DumpText(cells, {1, 1, 1, 3}, 0), "   ");
  EXPECT_EQ(cells.CharAt(4096), 'P');
  EXPECT_EQ(cells.CharAt(4098), '1');
}

TEST(PrintAtTest, AWriteRunningPastTheStoreStopsAtItsEnd) {
  CellStore cells;
  // Row 205 of page 0 starts at byte 32,640: 64 cells are left in the store.
  PrintAt(cells, std::string(70, 'x'), 0, 205, 1, 0x07);
  EXPECT_EQ(cells.Char(0, 205, 64), 'x');
  EXPECT_EQ(cells.CharAt(kCellStoreBytes - 2), 'x');
  // Nothing wrapped round to the start of the store.
  EXPECT_EQ(DumpText(cells, {1, 1, 1, 6}), "      ");
}

TEST(SetAttributesTest, ChangesAttributesOnlyAndRunsOnIntoTheNextRow) {
  CellStore cells;
  PrintAt(cells, "abc", 0, 2, 78, 0x07);
  PrintAt(cells, "de", 0, 3, 1, 0x07);
  // Five cells from column 78 cover columns 78 to 80 of row 2 and columns 1 and 2 of row 3. The
  // dumps below take in one cell on either side to show that the change stops there.
  SetAttributes(cells, 0, 2, 78, 0x70, 5);
  EXPECT_EQ(DumpText(cells, {2, 78, 2, 80}) + DumpText(cells, {3, 1, 3, 3}), "abcde ");
  EXPECT_EQ(DumpAttributes(cells, {2, 77, 2, 80}, {{0x70, 'B'}, {0x07, '.'}}), ".BBB");
  EXPECT_EQ(DumpAttributes(cells, {3, 1, 3, 3}, {{0x70, 'B'}, {0x07, '.'}}), "BB.");
}

TEST(SetAttributesTest, CountZeroOrABadPageDoesNothing) {
  CellStore cells;
  SetAttributes(cells, 0, 1, 1, 0x70, 0);
  SetAttributes(cells, 4, 1, 1, 0x70, 10);
  EXPECT_TRUE(SameAsFresh(cells));
}

struct ReadCase {
  const char* name;
  std::string buffer;
  int count;
  std::string expected;
};

class ReadScreenTextTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadScreenTextTest, CopiesCharactersIntoTheBuffer) {
  CellStore cells;
  PrintAt(cells, "HELLO WORLD", 0, 5, 1, 0x1E);
  std::string buffer = GetParam().buffer;
  ReadScreenText(cells, buffer, 0, 5, 1, GetParam().count);
  EXPECT_EQ(buffer, GetParam().expected);
}

// The smaller of count and buffer length decides: 20 against 5 copies five characters, 3 against 5
// copies three and leaves the last two dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadScreenTextTest,
    testing::Values(ReadCase{"CountLargerThanBuffer", "-----", 20, "HELLO"},
                    ReadCase{"CountSmallerThanBuffer", "-----", 3, "HEL--"},
                    ReadCase{"CountZero", "-----", 0, "-----"},
                    ReadCase{"EmptyBuffer", "", 5, ""}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(ReadScreenTextTest, ReadsOnIntoTheNextRowAndNeverAttributes) {
  CellStore cells;
  // Columns 79 and 80 take "wx" and the next row takes "yz". The attribute 0x1E differs from every
  // expected character, so reading attribute bytes by mistake would fail the comparison.
  PrintAt(cells, "wxyz", 0, 1, 79, 0x1E);
  std::string buffer(4, '-');
  ReadScreenText(cells, buffer, 0, 1, 79, 4);
  EXPECT_EQ(buffer, "wxyz");
}

}  // namespace
}  // namespace parvex
