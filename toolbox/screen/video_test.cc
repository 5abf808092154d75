// Tests of display detection and of the line-mode switches on the headless terminal.
#include "toolbox/screen/video.h"

#include <gtest/gtest.h>

#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/line_modes.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

// Checks DetectVideo and the line-mode switches on a HeadlessTerminal built with a chosen display
// size, so no real terminal takes part. Two tables drive the parameterized tests: one pairs a size
// with the whole VideoState expected, the other pairs a size and a switch function with the status
// returned and the line mode left behind. The plain tests cover what a table row cannot show: rows
// after a switch, cleared cells and the cursor. Each test builds its own terminal, so no state
// passes between them.
struct DetectCase {
  const char* name;
  DisplaySize size;
  VideoState expected;
};

class DetectVideoTest : public testing::TestWithParam<DetectCase> {};

TEST_P(DetectVideoTest, AnswersFromTheDisplay) {
  HeadlessTerminal terminal(GetParam().size);
  EXPECT_EQ(DetectVideo(terminal), GetParam().expected);
}

// The last number of each state joins the colour bit 0x80 with one adapter bit: 0x81 for CGA, 0x84
// for EGA, 0x90 for VGA. Below 8 colours the mono bit stands alone: 0x02, 0x08 or 0x20. Rows stay
// 25 even on a 60-row display, because no line mode has been set yet.
INSTANTIATE_TEST_SUITE_P(
    Displays, DetectVideoTest,
    testing::Values(
        DetectCase{"ColourCga", {80, 25, 16}, {3, 80, 25, 0, 0x81}},
        DetectCase{"ColourEga", {80, 43, 256}, {3, 80, 25, kAdapterMemoryBytes, 0x84}},
        DetectCase{"ColourVga", {100, 60, 8}, {3, 80, 25, kAdapterMemoryBytes, 0x90}},
        DetectCase{"MonochromeText", {80, 25, 0}, {3, 80, 25, 0, 0x02}},
        DetectCase{"MonochromeEga", {80, 43, 2}, {3, 80, 25, kAdapterMemoryBytes, 0x08}},
        DetectCase{"MonochromeVga", {80, 50, 0}, {3, 80, 25, kAdapterMemoryBytes, 0x20}},
        DetectCase{"TooNarrow", {79, 30, 16}, {0, 40, 25, 0, 0x81}},
        DetectCase{"TooShort", {120, 24, 16}, {0, 40, 25, 0, 0x81}}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(DetectVideoTest, RowsFollowTheLineModeOnAnEgaOrVga) {
  HeadlessTerminal terminal({80, 50, 16});
  // Set directly and not through SetLines50, so that only detection is under test.
  terminal.set_line_mode(kLines50);
  EXPECT_EQ(DetectVideo(terminal).rows, 50);
}

struct SwitchCase {
  const char* name;
  DisplaySize size;
  Status (*change)(Terminal&);
  Status expected_status;
  int expected_rows;
};

class LineModeTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(LineModeTest, SwitchesWhenTheAdapterAllows) {
  HeadlessTerminal terminal(GetParam().size);
  EXPECT_EQ(GetParam().change(terminal), GetParam().expected_status);
  EXPECT_EQ(terminal.line_mode(), GetParam().expected_rows);
}

// The sizes sit at the limits: 49 rows is still an EGA, so asking for 50 lines succeeds with 43,
// and 42 rows is a CGA, which refuses and stays at 25.
INSTANTIATE_TEST_SUITE_P(Adapters, LineModeTest,
                         testing::Values(SwitchCase{"Vga43", {80, 50, 16}, SetLines43, kOk, 43},
                                         SwitchCase{"Vga50", {80, 50, 16}, SetLines50, kOk, 50},
                                         SwitchCase{"Ega43", {80, 43, 16}, SetLines43, kOk, 43},
                                         SwitchCase{"Ega50", {80, 49, 16}, SetLines50, kOk, 43},
                                         SwitchCase{"Cga43", {80, 42, 16}, SetLines43,
                                                    kNoLargeMode, 25},
                                         SwitchCase{"Cga50", {80, 25, 16}, SetLines50,
                                                    kNoLargeMode, 25}),
                         [](const auto& case_info) { return case_info.param.name; });

TEST(LineModeTest, ALargeModeClearsTheScreenAndSetsTheCursor) {
  HeadlessTerminal terminal({80, 50, 16});
  PrintAt(terminal.cells(), "old text", 0, 3, 3, 0x1E);
  terminal.cursor() = {10, 20, 6, 7, false};
  ASSERT_EQ(SetLines50(terminal), kOk);
  // Fifty blank rows dump as 49 line breaks, since breaks stand between rows and trailing blanks
  // are dropped.
  EXPECT_EQ(terminal.Dump(), std::string(49, '\n'));
  const CursorState& cursor = terminal.cursor();
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 1);
  EXPECT_EQ(cursor.start_line, 0);
  EXPECT_EQ(cursor.stop_line, 6);
}

TEST(LineModeTest, WithoutEgaOrVgaNothingChanges) {
  HeadlessTerminal terminal({80, 25, 16});
  PrintAt(terminal.cells(), "old text", 0, 1, 1, 0x1E);
  terminal.cursor().row = 10;
  ASSERT_EQ(SetLines43(terminal), kNoLargeMode);
  EXPECT_EQ(terminal.Dump(), "old text" + std::string(24, '\n'));
  EXPECT_EQ(terminal.cursor().row, 10);
}

TEST(LineModeTest, Mode80x25ClearsAndGoesBackTo25Rows) {
  HeadlessTerminal terminal({80, 50, 16});
  ASSERT_EQ(SetLines50(terminal), kOk);
  PrintAt(terminal.cells(), "row 40", 0, 40, 1, 0x1E);
  SetMode80x25(terminal);
  EXPECT_EQ(terminal.line_mode(), 25);
  EXPECT_EQ(terminal.cells().Char(0, 40, 1), ' ');
  // Row 40 is beyond the 25 rows now shown, yet its 0x1E must be gone too.
  EXPECT_EQ(terminal.cells().Attr(0, 40, 1), 0x07);
}

}  // namespace
}  // namespace parvex
