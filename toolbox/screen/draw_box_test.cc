// Tests of frame drawing: the four styles, character frames, fill and coordinate order.
#include "toolbox/screen/draw_box.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

// Draws boxes into fresh cell stores and compares text dumps, attribute dumps or raw bytes with
// what is expected. The parameterized suite runs one rectangle through the four named styles and
// one character frame. The single tests cover the fill, swapped corners and a page that is out of
// range. Each test builds its own stores, so none depends on another.
struct StyleCase {
  const char* name;
  int style;
  const char* expected;
};

class DrawBoxStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(DrawBoxStyleTest, DrawsTheStylesFrame) {
  CellStore cells;
  // The box covers rows 2 to 5 and columns 3 to 8, while the dump takes rows 1 to 6 and columns 2
  // to 9. The extra cell on each side shows up a write that strays outside the frame.
  DrawBox(cells, 0x17, GetParam().style, 0x1E, 0, 2, 3, 5, 8);
  EXPECT_EQ(DumpText(cells, {1, 2, 6, 9}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Styles, DrawBoxStyleTest,
                         testing::Values(StyleCase{"Single", 1,
                                                   "        \n"
                                                   " ┌────┐ \n"
                                                   " │    │ \n"
                                                   " │    │ \n"
                                                   " └────┘ \n"
                                                   "        "},
                                         StyleCase{"Double", 2,
                                                   "        \n"
                                                   " ╔════╗ \n"
                                                   " ║    ║ \n"
                                                   " ║    ║ \n"
                                                   " ╚════╝ \n"
                                                   "        "},
                                         StyleCase{"DoubleHorizontal", 3,
                                                   "        \n"
                                                   " ╒════╕ \n"
                                                   " │    │ \n"
                                                   " │    │ \n"
                                                   " ╘════╛ \n"
                                                   "        "},
                                         StyleCase{"DoubleVertical", 4,
                                                   "        \n"
                                                   " ╓────╖ \n"
                                                   " ║    ║ \n"
                                                   " ║    ║ \n"
                                                   " ╙────╜ \n"
                                                   "        "},
                                         StyleCase{"CharacterA", 65,
                                                   "        \n"
                                                   " AAAAAA \n"
                                                   " A    A \n"
                                                   " A    A \n"
                                                   " AAAAAA \n"
                                                   "        "}),
                         [](const auto& case_info) { return case_info.param.name; });

TEST(DrawBoxTest, FrameInItsAttributeAndInteriorInTheFill) {
  CellStore cells;
  DrawBox(cells, 0x17, kFrameSingle, 0x1E, 0, 2, 3, 4, 6);
  // The map gives each attribute a letter: 0x07 is what a fresh store holds, F marks the frame and
  // b the fill. Rows 2 to 4 and columns 3 to 6 leave a single inner row with two inner cells.
  EXPECT_EQ(DumpAttributes(cells, {1, 2, 5, 7}, {{0x07, '.'}, {0x1E, 'F'}, {0x17, 'b'}}),
            "......\n"
            ".FFFF.\n"
            ".FbbF.\n"
            ".FFFF.\n"
            "......");
}

TEST(DrawBoxTest, FillZeroKeepsTheTextInsideTheFrame) {
  CellStore cells;
  // Eight characters fill columns 1 to 8 of row 3. The frame's sides replace those at columns 2
  // and 7, so the text shows on both sides of them.
  PrintAt(cells, "XXXXXXXX", 0, 3, 1, 0x70);
  DrawBox(cells, 0, kFrameDouble, 0x1E, 0, 2, 2, 4, 7);
  EXPECT_EQ(DumpText(cells, {2, 1, 4, 8}),
            " ╔════╗ \n"
            "X║XXXX║X\n"
            " ╚════╝ ");
  // Columns 3 to 6 must keep 0x70 as well as their characters: a fill of 0 touches neither half of
  // an inner cell.
  EXPECT_EQ(DumpAttributes(cells, {3, 1, 3, 8}, {{0x70, 'B'}, {0x1E, 'F'}}), "BFBBBBFB");
}

TEST(DrawBoxTest, FillClearsTheInteriorToBlanks) {
  CellStore cells;
  PrintAt(cells, "XXXXXXXX", 0, 3, 1, 0x70);
  // Same text and rectangle as the test above, but a fill that is not 0 now blanks columns 3 to 6;
  // columns 1 and 8 lie outside and keep their X.
  DrawBox(cells, 0x07, kFrameSingle, 0x1E, 0, 2, 2, 4, 7);
  EXPECT_EQ(DumpText(cells, {3, 1, 3, 8}), "X│    │X");
}

TEST(DrawBoxTest, ReversedCoordinatesDrawTheSameBox) {
  CellStore ordered;
  CellStore reversed;
  DrawBox(ordered, 0x17, kFrameSingle, 0x1E, 0, 3, 4, 9, 20);
  // Both pairs are reversed, so this passes only if rows and columns are each swapped.
  DrawBox(reversed, 0x17, kFrameSingle, 0x1E, 0, 9, 20, 3, 4);
  // This form of std::equal takes its length from the first range, so the second store must hold
  // at least as many bytes.
  EXPECT_TRUE(std::equal(ordered.bytes().begin(), ordered.bytes().end(),
                         reversed.bytes().begin()));
}

TEST(DrawBoxTest, APageOutsideTheScreenDoesNothing) {
  CellStore cells;
  CellStore fresh;
  // Page 4 is the first one past the valid range of 0 to 3. Comparing all the bytes with a fresh
  // store shows that no other page was written instead.
  DrawBox(cells, 0x17, kFrameSingle, 0x1E, 4, 1, 1, 5, 5);
  EXPECT_TRUE(std::equal(cells.bytes().begin(), cells.bytes().end(), fresh.bytes().begin()));
}

}  // namespace
}  // namespace parvex
