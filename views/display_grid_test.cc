// The Select File grid: the highlight's moves over a listing whose last row is short, the
// blank-cell rule, going to a typed name, the one-line scroll, and the 7-file screen.
#include "views/display_grid.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/window_table.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/screen_dump.h"
#include "views/select_grid.h"
#include "views/viewer_test_support.h"

namespace parvex {
namespace {

using testing_util::CaseName;
using testing_util::ScreenFixture;

// "Fn.TXT", built piece by piece (GCC 12 misreads the concatenation of a literal and a number).
std::string FileName(int n) {
  std::string name = "F";
  name += std::to_string(n);
  name += ".TXT";
  return name;
}

// Rows of names "F1.TXT" to "Fn.TXT", four to a row.
std::vector<std::string> NameRows(int names) {
  std::vector<std::string> rows;
  std::vector<std::string> row;
  for (int i = 1; i <= names; ++i) {
    row.push_back(FileName(i));
    // A row is closed when it is full or the names run out, so six names give a row of four and
    // one of two.
    if (row.size() == kGridColumns || i == names) {
      rows.push_back(GridRow(row));
      row.clear();
    }
  }
  return rows;
}

// The Select File window fitted to rows.
ScreenRect FittedSelectWindow(int rows) {
  WindowTable windows;
  windows.Read(kLines25);
  windows.RecordSelectionWindows();
  FitWindow(windows, kSelectFileWindow, rows, {});
  return windows.rect(kSelectFileWindow);
}

// Rows are listing lines and columns are cell numbers 1 to 4, not screen columns. The message is
// what Key returns for the move.
struct GridCase {
  const char* name;
  int names;
  std::int64_t row;  // start cell
  int column;
  char key;
  std::int64_t expected_row;
  int expected_column;
  int message;
};

class GridMoves : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridMoves, LandOnAName) {
  const GridCase& c = GetParam();
  ScreenFixture f;
  std::vector<std::string> rows = NameRows(c.names);
  ScreenRect window = FittedSelectWindow(static_cast<int>(rows.size()));
  SelectGrid grid;
  grid.Start(f.ui, window, rows, "");
  grid.GoTo(f.ui, c.row, c.column);
  // Stops the case here if the bar is not on the start cell, since the key's result would then say
  // nothing about the move.
  ASSERT_EQ(grid.row(), c.row);
  ASSERT_EQ(grid.column(), c.column);
  int message = grid.Key(f.ui, ExtendedKey(c.key));
  EXPECT_EQ(grid.row(), c.expected_row);
  EXPECT_EQ(grid.column(), c.expected_column);
  EXPECT_EQ(message, c.message);
  // Exactly the cell under the highlight is lit.
  int lit = 0;
  // Looks only inside the frame, whose own attributes do not concern the highlight.
  for (int row = window.top + 1; row < window.bottom; ++row) {
    for (int column = window.left + 1; column < window.right; ++column) {
      if (f.terminal.cells().Attr(0, row, column) == 0x70) ++lit;
    }
  }
  // An old cell left lit would make this 24 instead of 12.
  EXPECT_EQ(lit, kGridCellWidth);
  // With the window's left edge at 8, number 3 starts at screen column 8 + 1 + 35 - 1 = 43.
  int lit_column = window.left + 1 + GridColumnPosition(c.expected_column) - 1;
  // Reckoned from the top line after the key, because the move may have scrolled the window.
  int lit_row = window.top + static_cast<int>(c.expected_row - grid.state().top_line) + 1;
  EXPECT_EQ(f.terminal.cells().Attr(0, lit_row, lit_column), 0x70);
  // A bar on a blank cell would give twelve blanks, so this shows that the blank-cell rule reached
  // a name.
  EXPECT_NE(grid.CellText(f.ui), std::string(kGridCellWidth, ' '));
}

// Six names: row 1 full, row 2 with two names (F5, F6).
const GridCase kGridCases[] = {
    {"RightFromSecondNameOfShortLastRow", 6, 2, 2, kScanRight, 1, 1, 0},
    {"DownFromThirdColumnAboveShortRow", 6, 1, 3, kScanDown, 1, 4, 0},
    {"DownFromFourthColumnAboveShortRow", 6, 1, 4, kScanDown, 1, 1, 0},
    {"LeftOnTheVeryFirstCell", 6, 1, 1, kScanLeft, 2, 2, 0},
    {"RightFromLastColumn", 6, 1, 4, kScanRight, 2, 1, 0},
    {"RightWithinARow", 6, 2, 1, kScanRight, 2, 2, 0},
    {"LeftFromFirstColumnToRowAbove", 6, 2, 1, kScanLeft, 1, 4, 0},
    {"DownOnTheLastRowGoesRight", 6, 2, 1, kScanDown, 1, 2, 0},
    {"DownOnTheLastRowFromSecondName", 6, 2, 2, kScanDown, 1, 3, 0},
    {"UpFromFirstCellToLastName", 6, 1, 1, kScanUp, 2, 2, 0},
    {"UpOnTopRowGoesLeftOnBottomRow", 6, 1, 3, kScanUp, 2, 2, 0},
    {"UpOnTopRowOverABlankCell", 6, 1, 4, kScanUp, 1, 3, 0},
    {"EndToTheLastName", 6, 1, 1, kScanEnd, 2, 2, 0},
    {"HomeToTheFirstName", 6, 2, 2, kScanHome, 1, 1, 0},
    {"CtrlEndToTheLastName", 6, 1, 2, kScanCtrlEnd, 2, 2, 0},
    {"CtrlHome", 6, 2, 2, kScanCtrlHome, 1, 1, 0},
    {"RightFromLastColumnOnFullLastRow", 8, 2, 4, kScanRight, 2, 1, kMessageBottomOfData},
    {"DownFromLastColumnOnFullLastRow", 8, 2, 4, kScanDown, 1, 1, 0},
    // One row of two names: every move stays on it.
    {"OneRowDownWraps", 2, 1, 2, kScanDown, 1, 1, 0},
    {"OneRowRightWraps", 2, 1, 2, kScanRight, 1, 1, 0},
    {"OneRowUpFromFirst", 2, 1, 1, kScanUp, 1, 2, 0},
    {"OneRowLeftFromFirst", 2, 1, 1, kScanLeft, 1, 2, 0},
    {"OneRowPgDnMessage", 2, 1, 2, kScanPgDn, 1, 2, kMessageLastPage},
};

INSTANTIATE_TEST_SUITE_P(Grid, GridMoves, ::testing::ValuesIn(kGridCases), CaseName());

TEST(Grid, SevenFilesShowTwoRowsInAWindowOfFourRows) {
  ScreenFixture f;
  std::vector<std::string> rows = NameRows(7);
  ASSERT_EQ(rows.size(), 2u);
  ScreenRect window = FittedSelectWindow(2);
  EXPECT_EQ(window, (ScreenRect{9, 8, 12, 72}));
  // The two bytes at the end show as the right and down arrows in the dump below.
  std::string title = "<< Select File >>(sort is \x1A\x19)";
  // Drawn before Start, which puts the title on the top edge; a frame drawn afterwards would cover
  // it.
  DrawBox(f.terminal.cells(), 0x07, kFrameDouble, 0x1E, 0, window.top, window.left,
          window.bottom, window.right);
  SelectGrid grid;
  grid.Start(f.ui, window, rows, title);
  EXPECT_EQ(DumpText(f.terminal.cells(), window),
            "╔════════════════<< Select File >>(sort is →↓)══════════════════╗\n"
            "║F1.TXT           F2.TXT           F3.TXT           F4.TXT      ║\n"
            "║F5.TXT           F6.TXT           F7.TXT                       ║\n"
            "╚═══════════════════════════════════════════════════════════════╝");
  std::map<Attribute, char> legend{{0x07, '.'}, {0x70, '#'}, {0x1E, '='}};
  // The dump covers the inside of the frame, 63 columns wide, and the lit run at its left is the
  // first cell.
  EXPECT_EQ(DumpAttributes(f.terminal.cells(), {10, 9, 11, 71}, legend),
            "############...................................................\n"
            "...............................................................");
  EXPECT_EQ(grid.CellText(f.ui), "F1.TXT      ");
  // Down leads from F1 to F5 and Right on to F6, whose cell starts at text column 18: 17 unlit
  // characters come before it in the second dump.
  grid.Key(f.ui, ExtendedKey(kScanDown));
  grid.Key(f.ui, ExtendedKey(kScanRight));
  EXPECT_EQ(grid.CellText(f.ui), "F6.TXT      ");
  EXPECT_EQ(DumpAttributes(f.terminal.cells(), {10, 9, 11, 71}, legend),
            "...............................................................\n"
            ".................############..................................");
}

TEST(Grid, ScrollingDownKeepsOneHighlight) {
  ScreenFixture f;
  std::vector<std::string> rows = NameRows(40);  // 10 rows
  ScreenRect window{9, 8, 13, 72};               // 3 text rows
  SelectGrid grid;
  grid.Start(f.ui, window, rows, "");
  // Five steps from row 1 end on row 6. Three rows fit, so the window has scrolled to rows 4 to 6.
  for (int i = 0; i < 5; ++i) grid.Key(f.ui, ExtendedKey(kScanDown));
  EXPECT_EQ(grid.row(), 6);
  EXPECT_EQ(grid.state().top_line, 4);
  // Row 4 starts with name 3 * 4 + 1 = 13, and each further row starts four names later.
  EXPECT_EQ(DumpText(f.terminal.cells(), {10, 9, 12, 14}), "F13.TX\nF17.TX\nF21.TX");
  std::map<Attribute, char> legend{{0x07, '.'}, {0x70, '#'}};
  EXPECT_EQ(DumpAttributes(f.terminal.cells(), {10, 9, 12, 22}, legend),
            "..............\n..............\n############..");
  // The first two steps reach row 4, still in the window; the third goes to row 3 and scrolls by
  // one line, so the light is now in the top row.
  grid.Key(f.ui, ExtendedKey(kScanUp));
  grid.Key(f.ui, ExtendedKey(kScanUp));
  grid.Key(f.ui, ExtendedKey(kScanUp));
  EXPECT_EQ(grid.state().top_line, 3);
  EXPECT_EQ(DumpAttributes(f.terminal.cells(), {10, 9, 12, 22}, legend),
            "############..\n..............\n..............");
}

struct GoToCase {
  const char* name;
  std::vector<char> keys_first;  // to put the window elsewhere
  // A listing row from 1 to 50, while column is the cell number in it.
  std::int64_t target;
  int column;
};

class GridGoTo : public ::testing::TestWithParam<GoToCase> {};

TEST_P(GridGoTo, BringsTheTargetIntoTheWindow) {
  const GoToCase& c = GetParam();
  ScreenFixture f;
  std::vector<std::string> rows = NameRows(200);  // 50 rows
  ScreenRect window{9, 8, 25, 72};                // 15 text rows
  SelectGrid grid;
  grid.Start(f.ui, window, rows, "");
  // Ctrl-End shows rows 36 to 50, which puts the targets of those cases above the window.
  for (char key : c.keys_first) grid.Key(f.ui, ExtendedKey(key));
  grid.GoTo(f.ui, c.target, c.column);
  const ViewState& view = grid.state();
  EXPECT_EQ(grid.row(), c.target);
  EXPECT_EQ(grid.column(), c.column);
  EXPECT_GE(c.target, view.top_line);
  EXPECT_LE(c.target, view.bottom_line);
  // Some go-to branches set the top and bottom lines themselves; the two must still span exactly
  // the window's rows.
  EXPECT_EQ(view.bottom_line - view.top_line + 1, view.rows);
  EXPECT_EQ(view.bar_row, window.top + 1 + static_cast<int>(c.target - view.top_line));
  // Names are numbered along the rows: row 7, column 3 is name 6 * 4 + 3 = 27.
  int number = static_cast<int>((c.target - 1) * kGridColumns + c.column);
  // GridRow lays the single name out as the listing does, so its first 12 characters are the
  // padded cell.
  EXPECT_EQ(grid.CellText(f.ui), GridRow({FileName(number)}).substr(0, 12));
  // Paging on the way to the target must leave no message behind.
  EXPECT_EQ(view.message, 0);
}

// The targets take the different ways of GridGoTo. From rows 1 to 15, row 17 is within two lines
// below and needs one PageDown, row 30 needs the window set first, and rows 45 and 50 lie past 50
// - 15 = 35 and take the last page. From rows 36 to 50, row 33 is less than 15 lines above the top
// and needs one PageUp, row 20 needs the window set first, and row 3 takes the first page.
const GoToCase kGoToCases[] = {
    {"InsideTheWindow", {}, 7, 3},
    {"JustBelow", {}, 17, 2},
    {"FarBelow", {}, 30, 4},
    {"WithinTheLastWindow", {}, 45, 1},
    {"TheLastRow", {}, 50, 2},
    {"JustAbove", {kScanCtrlEnd}, 33, 1},
    {"FarAbove", {kScanCtrlEnd}, 20, 3},
    {"WithinTheFirstWindow", {kScanCtrlEnd}, 3, 4},
};

INSTANTIATE_TEST_SUITE_P(Grid, GridGoTo, ::testing::ValuesIn(kGoToCases), CaseName());

}  // namespace
}  // namespace parvex
