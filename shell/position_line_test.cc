// Tests of the position line on a window's bottom frame row.
#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

TEST(ShowPositionTest, TheCompositeWindowCountsFromTheFirstLineOfItsRange) {
  UiFixture f;
  // Window 2 spans rows 2 to 25, columns 1 to 80; the Composite starts at record 41.
  f.screen.windows.rect(kCompositeWindow) = ScreenRect{2, 1, 25, 80};
  ShowPosition(f.ui, kCompositeWindow, 45, 140, 41);
  const std::string text = "    At Line 5 of 100    ";
  // Centred: 79 / 2 - 24 / 2 + 1 = 28.
  EXPECT_EQ(DumpText(f.terminal.cells(), {25, 28, 25, 51}), text);
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 28), 0x1E);
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 51), 0x1E);
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 52), 0x07);
}

TEST(ShowPositionTest, OtherWindowsShowTheRecordNumbers) {
  UiFixture f;
  f.screen.windows.rect(kDeltaWindow) = ScreenRect{20, 1, 25, 80};
  ShowPosition(f.ui, kDeltaWindow, 3, 12, 41);
  EXPECT_EQ(DumpText(f.terminal.cells(), {25, 29, 25, 51}), "    At Line 3 of 12    ");
}

TEST(ShowPositionTest, FollowsTheWindowBeingShown) {
  UiFixture f;
  f.screen.windows.rect(kSplitIDeltaWindow) = ScreenRect{2, 41, 9, 80};
  ShowPosition(f.ui, kSplitIDeltaWindow, 7, 9, 1);
  // 39 / 2 - 22 / 2 + 41 = 49.
  EXPECT_EQ(DumpText(f.terminal.cells(), {9, 49, 9, 70}), "    At Line 7 of 9    ");
}

// Going from line 17 to line 9 makes the text one character shorter: the frame comes back
// where the longer text stood, and the scroll marks at both ends stay as they are.
TEST(ShowPositionTest, AShorterTextLeavesNoBlankOfTheLongerOneOnTheFrame) {
  UiFixture f;
  const ScreenRect rect{2, 1, 25, 80};
  f.screen.windows.rect(kDeltaWindow) = rect;
  DrawBox(f.terminal.cells(), 0, kFrameSingle, 0x1E, 0, rect.top, rect.left, rect.bottom,
          rect.right);
  const std::string marks = "\x1BMore\x1A";
  PrintAt(f.terminal.cells(), marks, 0, rect.bottom, rect.left + 1, 0x1E);
  PrintAt(f.terminal.cells(), marks, 0, rect.bottom, rect.right - 6, 0x1E);
  ShowPosition(f.ui, kDeltaWindow, 17, 20, 1);  // columns 28 to 51
  ShowPosition(f.ui, kDeltaWindow, 9, 20, 1);   // columns 29 to 51

  const CellStore& cells = f.terminal.cells();
  for (int column = 8; column <= 28; ++column) {
    EXPECT_EQ(cells.Char(0, rect.bottom, column), kSingleHorizontal) << "column " << column;
    EXPECT_EQ(cells.Attr(0, rect.bottom, column), 0x1E) << "column " << column;
  }
  EXPECT_EQ(DumpText(cells, {25, 29, 25, 51}), "    At Line 9 of 20    ");
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(cells.Char(0, rect.bottom, 2 + k), static_cast<std::uint8_t>(marks[k]));
    EXPECT_EQ(cells.Char(0, rect.bottom, 74 + k), static_cast<std::uint8_t>(marks[k]));
  }
}

}  // namespace
}  // namespace parvex
