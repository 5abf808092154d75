// Tests of block moves in the four directions, with the vacated cells filled.
#include "toolbox/screen/move_block.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

// Rows 1 to 6, columns 1 to 6 filled with '.', and a 4 x 4 block at rows 2-5, columns 2-5.
CellStore Grid() {
  // The dots go down first and the letters over them, so the block sits in a border one cell wide.
  // A move that writes too far, or in the wrong place, shows up as a changed dot.
  CellStore cells;
  for (int row = 1; row <= 6; ++row) PrintAt(cells, "......", 0, row, 1, 0x07);
  PrintAt(cells, "abcd", 0, 2, 2, 0x07);
  PrintAt(cells, "efgh", 0, 3, 2, 0x07);
  PrintAt(cells, "ijkl", 0, 4, 2, 0x07);
  PrintAt(cells, "mnop", 0, 5, 2, 0x07);
  return cells;
}

// One move of the block from Grid(), with expected holding all six rows and columns, border
// included, as DumpText joins them.
struct MoveCase {
  const char* name;
  int direction;
  int count;
  const char* expected;
};

class MoveBlockTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveBlockTest, MovesTheBlockAndFillsWhatItLeft) {
  CellStore cells = Grid();
  // The block is given as top 2, left 2, width 4, height 4. The fill attribute 0x70 differs from
  // the grid's 0x07, but DumpText shows characters alone, so attributes have their own test below.
  MoveBlock(cells, 0, 2, 2, 4, 4, GetParam().direction, GetParam().count, '*', 0x70);
  EXPECT_EQ(DumpText(cells, {1, 1, 6, 6}), GetParam().expected);
}

// Rows land outside the block, on the border: moving up by 1 puts "abcd" on row 1 in place of the
// dots. In DownByTwo row 2 goes to row 4 and row 4 to row 6, while row 5 goes to row 7, below the
// dumped area, so "mnop" is absent. Direction 5 and count 0 must leave the grid as it was.
INSTANTIATE_TEST_SUITE_P(
    Directions, MoveBlockTest,
    testing::Values(MoveCase{"Up", kMoveUp, 1,
                             ".abcd.\n"
                             ".efgh.\n"
                             ".ijkl.\n"
                             ".mnop.\n"
                             ".****.\n"
                             "......"},
                    MoveCase{"Down", kMoveDown, 1,
                             "......\n"
                             ".****.\n"
                             ".abcd.\n"
                             ".efgh.\n"
                             ".ijkl.\n"
                             ".mnop."},
                    MoveCase{"DownByTwo", kMoveDown, 2,
                             "......\n"
                             ".****.\n"
                             ".****.\n"
                             ".abcd.\n"
                             ".efgh.\n"
                             ".ijkl."},
                    MoveCase{"Left", kMoveLeft, 1,
                             "......\n"
                             "abcd*.\n"
                             "efgh*.\n"
                             "ijkl*.\n"
                             "mnop*.\n"
                             "......"},
                    MoveCase{"Right", kMoveRight, 1,
                             "......\n"
                             ".*abcd\n"
                             ".*efgh\n"
                             ".*ijkl\n"
                             ".*mnop\n"
                             "......"},
                    MoveCase{"UnknownDirection", 5, 1,
                             "......\n"
                             ".abcd.\n"
                             ".efgh.\n"
                             ".ijkl.\n"
                             ".mnop.\n"
                             "......"},
                    MoveCase{"CountZero", kMoveUp, 0,
                             "......\n"
                             ".abcd.\n"
                             ".efgh.\n"
                             ".ijkl.\n"
                             ".mnop.\n"
                             "......"}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(MoveBlockTest, FillUsesTheFillAttribute) {
  CellStore cells = Grid();
  MoveBlock(cells, 0, 2, 2, 4, 4, kMoveUp, 1, '*', 0x70);
  // The dump covers rows 4 and 5 only. Row 4 now holds cells moved from row 5 with their own 0x07,
  // and row 5 is the vacated row, where the four block columns carry 0x70 and the border columns
  // keep 0x07.
  EXPECT_EQ(DumpAttributes(cells, {4, 1, 5, 6}, {{0x07, '.'}, {0x70, 'B'}}),
            "......\n"
            ".BBBB.");
}

TEST(MoveBlockTest, UpByOneOnTenRowsMovesRowsTwoToTenUpAndBlanksRowTen) {
  CellStore cells;
  for (int row = 1; row <= 11; ++row) PrintAt(cells, "line " + std::to_string(row), 0, row, 1, 0x07);
  MoveBlock(cells, 0, 1, 1, 80, 10, kMoveUp, 1, ' ', 0x07);
  EXPECT_EQ(DumpScreen(cells, 11),
            "line 2\nline 3\nline 4\nline 5\nline 6\nline 7\nline 8\nline 9\nline 10\n\nline 11");
}

TEST(MoveBlockTest, TheViewersScrollDownKeepsTheRowsBelowTheBlock) {
  // Scrolling down a text area of rows 3 to 6: top = first text row, height = text rows - 1.
  CellStore cells;
  for (int row = 3; row <= 7; ++row) PrintAt(cells, "text " + std::to_string(row), 0, row, 1, 0x07);
  // Height 3 covers rows 3 to 5, which land on rows 4 to 6. A height of 4 would also copy row 6
  // onto row 7 and destroy the line below the text area.
  MoveBlock(cells, 0, 3, 1, 80, 3, kMoveDown, 1, ' ', 0x07);
  EXPECT_EQ(DumpText(cells, {3, 1, 7, 6}),
            "      \n"
            "text 3\n"
            "text 4\n"
            "text 5\n"
            "text 7");
}

}  // namespace
}  // namespace parvex
