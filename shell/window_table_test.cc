// Tests of the window table, FitWindow, LoadWindows, GetWindow, PrepareScreen and the
// line-mode switches.
#include "shell/window_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shell/line_mode_switch.h"
#include "shell/shell_screen.h"
#include "toolbox/screen/headless_terminal.h"

namespace parvex {
namespace {

// Checks the window table and what works on it: reading a set, fitting windows, loading and
// preparing the shell screen, and switching line modes. Expected rectangles are written as top,
// left, bottom, right. Tests that are not about fitting pass 100 lines of content, more than any
// window's interior, so that the coordinates stay as the table has them. The line-mode tests call
// CheckScreen first, because the switching functions work from the display state it fills in.
std::string Listing(const WindowTable& windows) {
  std::ostringstream out;
  for (int w = 1; w <= windows.count(); ++w) {
    const ScreenRect& r = windows.rect(w);
    out << w << ": " << r.top << "," << r.left << "," << r.bottom << "," << r.right << " "
        << windows.title(w) << "\n";
  }
  return out.str();
}

struct SetCase {
  int line_mode;
  const char* expected;
};

class WindowTableSetTest : public testing::TestWithParam<SetCase> {};

// Compares all windows as one text, so a failure shows the whole set with its titles.
TEST_P(WindowTableSetTest, ReadsTheSetOfTheLineMode) {
  WindowTable windows;
  windows.Read(GetParam().line_mode);
  EXPECT_EQ(windows.count(), 13);
  EXPECT_EQ(Listing(windows), GetParam().expected);
}

// Windows 1, 6, 11 and 12 are the same in all three sets, and windows 4 and 5 the same in modes 43
// and 50. Windows 7 and 8 must meet without a gap or an overlap: they divide at rows 12 and 13, 22
// and 23, or 24 and 25.
INSTANTIATE_TEST_SUITE_P(LineModes, WindowTableSetTest,
                         testing::Values(SetCase{25,
                                                 "1: 1,50,17,80 << Files >>\n"
                                                 "2: 2,1,25,80 << Composite >>\n"
                                                 "3: 3,1,25,80 << Delta >>\n"
                                                 "4: 2,1,10,80 << Split Option I >>\n"
                                                 "5: 2,1,10,80 << Option >>\n"
                                                 "6: 1,1,10,68 << Help >>\n"
                                                 "7: 2,1,12,80 << Split Option II Composite >>\n"
                                                 "8: 13,1,25,80 << Split Option II Delta >>\n"
                                                 "9: 2,1,25,40 << Split Option I Composite >>\n"
                                                 "10: 2,41,25,80 << Split Option I Delta >>\n"
                                                 "11: 4,12,8,68 << File Name Entry >>\n"
                                                 "12: 9,8,25,72 << Select File >>\n"
                                                 "13: 2,1,25,80 << Main Screen >>\n"},
                                         SetCase{43,
                                                 "1: 1,50,17,80 << Files >>\n"
                                                 "2: 2,1,43,80 << Composite >>\n"
                                                 "3: 3,1,43,80 << Delta >>\n"
                                                 "4: 2,1,23,80 << Split Option I >>\n"
                                                 "5: 2,1,23,80 << Option >>\n"
                                                 "6: 1,1,10,68 << Help >>\n"
                                                 "7: 2,1,22,80 << Split Option II Composite >>\n"
                                                 "8: 23,1,43,80 << Split Option II Delta >>\n"
                                                 "9: 2,1,43,40 << Split Option I Composite >>\n"
                                                 "10: 2,41,43,80 << Split Option I Delta >>\n"
                                                 "11: 4,12,8,68 << File Name Entry >>\n"
                                                 "12: 9,8,25,72 << Select File >>\n"
                                                 "13: 2,1,43,80 << Main Screen >>\n"},
                                         SetCase{50,
                                                 "1: 1,50,17,80 << Files >>\n"
                                                 "2: 2,1,50,80 << Composite >>\n"
                                                 "3: 3,1,50,80 << Delta >>\n"
                                                 "4: 2,1,23,80 << Split Option I >>\n"
                                                 "5: 2,1,23,80 << Option >>\n"
                                                 "6: 1,1,10,68 << Help >>\n"
                                                 "7: 2,1,24,80 << Split Option II Composite >>\n"
                                                 "8: 25,1,50,80 << Split Option II Delta >>\n"
                                                 "9: 2,1,50,40 << Split Option I Composite >>\n"
                                                 "10: 2,41,50,80 << Split Option I Delta >>\n"
                                                 "11: 4,12,8,68 << File Name Entry >>\n"
                                                 "12: 9,8,25,72 << Select File >>\n"
                                                 "13: 2,1,50,80 << Main Screen >>\n"}));

// Mode 30 matches neither 50 nor 43 and falls through to the 25-line coordinates.
TEST(WindowTableTest, AnyOtherLineModeReadsThe25LineSet) {
  WindowTable windows;
  windows.Read(30);
  EXPECT_EQ(windows.rect(kCompositeWindow), (ScreenRect{2, 1, 25, 80}));
}

// One call of FitWindow on a freshly read table, and the rectangle it must leave.
struct FitCase {
  const char* name;
  int line_mode;
  int window;
  int lines;
  FitRules rules;
  ScreenRect expected;
};

class FitWindowTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitWindowTest, FitsTheWindowToItsLines) {
  const FitCase& c = GetParam();
  WindowTable windows;
  windows.Read(c.line_mode);
  // FitWindow recognises the Select File window by the number recorded here.
  windows.RecordSelectionWindows();
  FitWindow(windows, c.window, c.lines, c.rules);
  EXPECT_EQ(windows.rect(c.window), c.expected);
}

// The three flags are large_screen, split_view and split_option_ii, in that order.
constexpr FitRules kFullScreen{};
constexpr FitRules kSideBySide{false, true, false};
constexpr FitRules kOneAboveTheOther{false, true, true};

// A fitted window has the content rows plus two frame rows. The Delta at 3 to 25 has 21 interior
// rows; 5 lines move its top to 25 - 5 - 1 = 19, or side by side its bottom to 3 + 5 + 1 = 9. The
// Composite has 22 interior rows, so 22 lines change nothing, while 0 lines leave the frame rows 2
// and 3. Help has 8 interior rows and shrinks to 1 + 5 + 1 = 7.
INSTANTIATE_TEST_SUITE_P(
    Rules, FitWindowTest,
    testing::Values(
        // A short Delta sits at the foot of the screen...
        FitCase{"DeltaKeepsItsBottom", 25, 3, 5, kFullScreen, {19, 1, 25, 80}},
        FitCase{"DeltaKeepsItsBottomIn50Lines", 50, 3, 5, kFullScreen, {44, 1, 50, 80}},
        FitCase{"DeltaInTheSplitOneAboveTheOther", 25, 3, 5, kOneAboveTheOther, {19, 1, 25, 80}},
        // ...except side by side, where it starts at its top row.
        FitCase{"DeltaSideBySideKeepsItsTop", 25, 3, 5, kSideBySide, {3, 1, 9, 80}},
        FitCase{"CompositeKeepsItsTop", 25, 2, 5, kFullScreen, {2, 1, 8, 80}},
        FitCase{"CompositeSideBySideKeepsItsTop", 25, 2, 5, kSideBySide, {2, 1, 8, 80}},
        FitCase{"LinesEqualToTheInterior", 25, 2, 22, kFullScreen, {2, 1, 25, 80}},
        FitCase{"LinesAboveTheInterior", 25, 3, 40, kFullScreen, {3, 1, 25, 80}},
        FitCase{"NoLinesLeaveTheTwoFrameRows", 25, 2, 0, kFullScreen, {2, 1, 3, 80}},
        FitCase{"NoDeltaLinesLeaveTheBottomFrameRows", 25, 3, 0, kFullScreen, {24, 1, 25, 80}},
        // Seven files make two listing rows: the Select File window shrinks to 4 rows.
        FitCase{"SelectFileWithTwoRows", 25, 12, 2, kFullScreen, {9, 8, 12, 72}},
        FitCase{"HelpWithFiveLines", 25, 6, 5, kFullScreen, {1, 1, 7, 68}}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(FitWindowTest, EveryFitOfTheSelectFileWindowStartsFromItsFullSize) {
  WindowTable windows;
  windows.Read(25);
  windows.RecordSelectionWindows();
  // Leaves rows 9 to 12, an interior of 2.
  FitWindow(windows, kSelectFileWindow, 2, kFullScreen);
  // Ten lines would not fit that interior; the bottom row 9 + 10 + 1 = 20 comes from the restored
  // size.
  FitWindow(windows, kSelectFileWindow, 10, kFullScreen);
  EXPECT_EQ(windows.rect(kSelectFileWindow), (ScreenRect{9, 8, 20, 72}));
  // The large-screen flag takes the 43-line set, whose Select File window has the same
  // coordinates. Its 15 interior rows are fewer than 30, so it stays at full size.
  FitWindow(windows, kSelectFileWindow, 30, FitRules{true, false, false});
  EXPECT_EQ(windows.rect(kSelectFileWindow), (ScreenRect{9, 8, 25, 72}));
}

// The first fit leaves rows 2 to 5. Ten lines exceed the 2 interior rows that remain, so the
// second fit returns without a change; growing the window again takes a new Read.
TEST(FitWindowTest, OtherWindowsFitFromWhereTheyAre) {
  WindowTable windows;
  windows.Read(25);
  FitWindow(windows, kCompositeWindow, 2, kFullScreen);
  FitWindow(windows, kCompositeWindow, 10, kFullScreen);
  EXPECT_EQ(windows.rect(kCompositeWindow), (ScreenRect{2, 1, 5, 80}));
}

// The terminal can show 50 rows, but the windows follow screen.display.line_mode, which the tests
// leave alone or set themselves.
class ShellScreenTest : public testing::Test {
 protected:
  HeadlessTerminal terminal{DisplaySize{80, 50, 16}};
  ShellScreen screen;
  QuietHost host;
};

TEST_F(ShellScreenTest, LoadWindowsFitsTheViewsAndExtendsTheSelectFileTitle) {
  screen.display.line_mode = 43;
  // The content is given as Delta, Composite, listing. The Delta's top becomes 43 - 5 - 1 = 37,
  // the Composite's bottom 2 + 3 + 1 = 6 and the Select File window's bottom 9 + 2 + 1 = 12.
  LoadWindows(screen, {5, 3, 2}, kFullScreen);
  EXPECT_EQ(screen.windows.rect(kDeltaWindow), (ScreenRect{37, 1, 43, 80}));
  EXPECT_EQ(screen.windows.rect(kCompositeWindow), (ScreenRect{2, 1, 6, 80}));
  EXPECT_EQ(screen.windows.rect(kSelectFileWindow), (ScreenRect{9, 8, 12, 72}));
  EXPECT_EQ(screen.windows.select_file_window(), 12);
  EXPECT_EQ(screen.windows.name_entry_window(), 11);
  EXPECT_EQ(screen.windows.title(kSelectFileWindow), "<< Select File >>(sort is \x1A\x19)");
  EXPECT_EQ(screen.windows.title(kFileNameEntryWindow), "<< File Name Entry >>");
}

// Zero lines leave no interior: the Delta keeps rows 24 and 25, the Composite rows 2 and 3.
TEST_F(ShellScreenTest, NothingLoadedLeavesTheViewsTwoFrameRows) {
  LoadWindows(screen, {}, kFullScreen);
  EXPECT_EQ(screen.windows.rect(kDeltaWindow), (ScreenRect{24, 1, 25, 80}));
  EXPECT_EQ(screen.windows.rect(kCompositeWindow), (ScreenRect{2, 1, 3, 80}));
}

TEST_F(ShellScreenTest, GetWindowForASaveAddsOneToTheDepth) {
  LoadWindows(screen, {100, 100, 100}, kFullScreen);
  // Operation 0 reads the rectangle and leaves the depth alone.
  EXPECT_EQ(GetWindow(screen, 0, kHelpWindow), (ScreenRect{1, 1, 10, 68}));
  EXPECT_EQ(screen.depth, 0);
  EXPECT_EQ(GetWindow(screen, kGetWindowForSave, kFileNameEntryWindow),
            (ScreenRect{4, 12, 8, 68}));
  EXPECT_EQ(screen.depth, 1);
}

TEST_F(ShellScreenTest, PrepareScreenRestoresTheTableStartsTheStackAndResetsTheDepth) {
  screen.windows.Read(25);
  // A rectangle and a depth left over from earlier use, which PrepareScreen must discard.
  screen.windows.rect(kCompositeWindow) = {9, 9, 9, 9};
  screen.depth = 4;
  PrepareScreen(terminal, screen, {100, 100, 100}, kFullScreen, host);
  EXPECT_EQ(screen.windows.rect(kCompositeWindow), (ScreenRect{2, 1, 25, 80}));
  EXPECT_EQ(screen.depth, 0);
  // The stack buffer begins with its size and then its slot count, two bytes each with the low
  // byte first.
  EXPECT_EQ(screen.stack[0] | (screen.stack[1] << 8), 32767);
  EXPECT_EQ(screen.stack[2] | (screen.stack[3] << 8), 15);
  EXPECT_EQ(host.fatal_count, 0);
}

// A terminal size and the line modes that repeated switches must give, starting from 25 lines.
struct SwitchCase {
  const char* name;
  DisplaySize size;
  std::vector<int> modes;  // the line mode after each switch
};

class SwitchLineModeTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchLineModeTest, GoesToTheLargeModeAndBack) {
  HeadlessTerminal terminal(GetParam().size);
  ShellScreen screen;
  ASSERT_TRUE(CheckScreen(terminal, screen.display));
  for (int expected : GetParam().modes) {
    // Made visible before each switch, so that the check below shows whether this switch hid it.
    terminal.cursor().visible = true;
    SwitchLineMode(terminal, screen, {100, 100, 100}, kFullScreen);
    EXPECT_EQ(screen.display.line_mode, expected);
    EXPECT_EQ(terminal.line_mode(), expected);
    // With 100 lines the Composite keeps its table size, so its bottom row equals the line mode
    // and proves that the windows were reloaded.
    EXPECT_EQ(screen.windows.rect(kCompositeWindow).bottom, expected);
    EXPECT_EQ(terminal.cursor().visible, !screen.display.can_switch_lines);
  }
}

// The terminal's row count decides the large mode: 50 rows alternate between 50 and 25, 43 rows
// between 43 and 25.
INSTANTIATE_TEST_SUITE_P(Adapters, SwitchLineModeTest,
                         testing::Values(SwitchCase{"Vga", {80, 50, 16}, {50, 25, 50}},
                                         SwitchCase{"Ega", {80, 43, 16}, {43, 25}}),
                         [](const auto& case_info) { return case_info.param.name; });

TEST(SwitchLineModeTest, ACgaDoesNotSwitch) {
  HeadlessTerminal terminal({80, 25, 16});
  ShellScreen screen;
  ASSERT_TRUE(CheckScreen(terminal, screen.display));
  // Filled by hand, because the switch under test must not load the windows.
  screen.windows.Read(25);
  // The empty content is deliberate: a reload would shrink the Composite to rows 2 and 3, so its
  // full size afterwards shows that none took place.
  SwitchLineMode(terminal, screen, {}, kFullScreen);
  EXPECT_EQ(terminal.line_mode(), 25);
  EXPECT_TRUE(terminal.cursor().visible);
  // The windows were not reloaded either.
  EXPECT_EQ(screen.windows.rect(kCompositeWindow), (ScreenRect{2, 1, 25, 80}));
}

TEST(LineModeWishTest, TheMainLoopStartsInTheWishedModeAndExitRestoresTheStartRows) {
  HeadlessTerminal terminal({80, 50, 16});
  DisplayState display;
  ASSERT_TRUE(CheckScreen(terminal, display));
  // Records the wish; the mode changes when ApplyLineModeWish runs.
  display.SetLargeScreen(true);
  ApplyLineModeWish(terminal, display);
  EXPECT_EQ(display.line_mode, 50);
  RestoreStartLines(terminal, display);
  EXPECT_EQ(display.line_mode, 25);
  EXPECT_EQ(terminal.line_mode(), 25);
  // With the wish withdrawn, applying it again leaves the 25 lines in place.
  display.SetLargeScreen(false);
  ApplyLineModeWish(terminal, display);
  EXPECT_EQ(display.line_mode, 25);
}

TEST(LineModeWishTest, AScreenStartedLargeIsNeverSwitched) {
  HeadlessTerminal terminal({80, 50, 16});
  // Has to come before CheckScreen, so that 43 is found as the mode the screen started in.
  terminal.set_line_mode(43);
  DisplayState display;
  ASSERT_TRUE(CheckScreen(terminal, display));
  // No wish is set here, and neither this call nor the restore may move the screen to 25 lines.
  ApplyLineModeWish(terminal, display);
  RestoreStartLines(terminal, display);
  EXPECT_EQ(terminal.line_mode(), 43);
  EXPECT_EQ(display.line_mode, 43);
}

}  // namespace
}  // namespace parvex
