// Tests of the position line on a window's bottom frame row.
#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "shell/ui_fixture_for_test.h"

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

}  // namespace
}  // namespace parvex
