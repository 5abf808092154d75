// The viewer's keys on listings of chosen lengths: paging and its messages, the one-line
// scroll, the jumps, the sideways scroll and its limits, the scroll marks, the bar's colours,
// a failed read, and the lines a key reads.
#include "views/viewer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "toolbox/screen/cp437.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/screen_dump.h"
#include "views/viewer_moves.h"
#include "views/viewer_paint.h"
#include "toolbox/screen/screen_text.h"
#include "views/line_style.h"
#include "views/viewer_test_support.h"

namespace parvex {
namespace {

using testing_util::CountingLineSource;
using testing_util::MakeView;
using testing_util::NumberedLines;
using testing_util::ScreenFixture;
using testing_util::CaseName;

// Drives the viewer with key presses and checks the view's state, the cells on the screen and the
// number of lines read. Most tests build a ScreenFixture, a line source and a view from MakeView,
// call StartView once and send keys through Press. Paging, sideways scrolling and the scroll marks
// are tested from tables, where a row gives the starting state and what must hold at the end.
// Tests that count reads set source.fetches to zero after the set-up, so that the first drawing
// does not count. The windows begin at row 2, column 1, which puts their text from row 3, column
// 2.
constexpr int kRows = 5;
// Five text rows (3 to 7) across the screen.
constexpr ScreenRect kFiveRowWindow{2, 1, 2 + kRows + 1, 80};

// Does for one key what a caller of a list view does. Display leaves the bar where it was after a
// step inside the window, so without the ShowCursorBar call it would stay on the row just left.
void Press(UiContext& ui, ViewState& view, char scan) {
  view.key = scan;
  Display(ui, view);
  ShowCursorBar(ui, view);
}

// The keys are sent in order from the first line of the range. Only the last key's message can be
// checked, as Display clears it on each call; top and current are line numbers in the listing, so
// a range from 101 expects values above 100.
struct PagingCase {
  const char* name;
  std::int64_t first;
  std::int64_t last;
  std::vector<char> keys;
  std::int64_t top;
  std::int64_t current;
  int bar_index;  // bar row - first text row
  int message;    // after the last key
};

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, LandsOnItsLineWithItsMessage) {
  const PagingCase& c = GetParam();
  ScreenFixture f;
  // Lines are fetched by their number in the listing, so the source must reach c.last even when
  // the range begins at 101.
  CountingLineSource source(c.last);
  ViewState view = MakeView(source, kFiveRowWindow, c.first, c.last);
  StartView(f.ui, view);
  for (char key : c.keys) Press(f.ui, view, key);
  EXPECT_EQ(view.top_line, c.top);
  // Holds for all the cases because no range is shorter than the window's five rows.
  EXPECT_EQ(view.bottom_line, c.top + kRows - 1);
  EXPECT_EQ(view.current_line, c.current);
  EXPECT_EQ(view.bar_row - view.first_text_row, c.bar_index);
  EXPECT_EQ(view.message, c.message);
  // The rows show the lines from the top line on.
  std::string row(8, ' ');
  ReadScreenText(f.terminal.cells(), row, 0, view.first_text_row, 2, 8);
  EXPECT_EQ(row.substr(0, row.find_last_not_of(' ') + 1), "line " + std::to_string(c.top));
}

const PagingCase kPagingCases[] = {
    {"OneWindowPgDnOnlyMessage", 1, 5, {kScanPgDn}, 1, 1, 0, kMessageLastPage},
    {"OneWindowPgUpOnlyMessage", 1, 5, {kScanPgUp}, 1, 1, 0, kMessageFirstPage},
    {"OneWindowDownToLastRow", 1, 5, {kScanDown, kScanDown, kScanDown, kScanDown}, 1, 5, 4, 0},
    {"OneWindowDownAtLastLine", 1, 5,
     {kScanDown, kScanDown, kScanDown, kScanDown, kScanDown}, 1, 5, 4, kMessageBottomOfData},
    {"OneLineLongerPgDnMovesByOne", 1, 6, {kScanPgDn}, 2, 2, 0, kMessageLastPage},
    {"PgDnKeepsOneLineOverlap", 1, 20, {kScanPgDn}, 5, 5, 0, 0},
    {"PgDnKeepsTheBarsRow", 1, 20, {kScanDown, kScanDown, kScanPgDn}, 5, 7, 2, 0},
    {"PgDnFromSecondToLastPage", 1, 12, {kScanPgDn, kScanPgDn}, 8, 8, 0, kMessageLastPage},
    {"PgDnOnLastPageStopsAtLastLine", 1, 12,
     {kScanPgDn, kScanEnd, kScanPgDn}, 8, 12, 4, kMessageLastPage},
    {"PgUpKeepsOneLineOverlap", 1, 20, {kScanPgDn, kScanPgDn, kScanPgDn, kScanPgUp}, 9, 9, 0, 0},
    {"PgUpOntoFirstPage", 1, 20, {kScanPgDn, kScanPgDn, kScanPgUp, kScanPgUp}, 1, 1, 0, kMessageFirstPage},
    {"UpAtFirstLine", 1, 20, {kScanUp}, 1, 1, 0, kMessageTopOfData},
    {"DownPastBottomRowScrolls", 1, 20,
     {kScanDown, kScanDown, kScanDown, kScanDown, kScanDown, kScanDown}, 3, 7, 4, 0},
    {"UpPastTopRowScrolls", 1, 20, {kScanCtrlEnd, kScanHome, kScanUp}, 15, 15, 0, 0},
    {"EndThenHome", 1, 20, {kScanEnd, kScanHome}, 1, 1, 0, 0},
    {"CtrlEnd", 1, 20, {kScanCtrlEnd}, 16, 20, 4, 0},
    {"CtrlEndThenCtrlHome", 1, 20, {kScanCtrlEnd, kScanCtrlHome}, 1, 1, 0, 0},
    {"CtrlEndOnOneWindow", 1, 5, {kScanCtrlEnd}, 1, 5, 4, 0},
    // A range that does not start at line 1 (the Composite above the Delta) pages alike.
    {"RangeAboveOneWindowPgDn", 101, 105, {kScanPgDn}, 101, 101, 0, kMessageLastPage},
    {"RangeAbovePgDn", 101, 120, {kScanPgDn}, 105, 105, 0, 0},
    {"RangeAboveCtrlEndCtrlHome", 101, 120, {kScanCtrlEnd, kScanCtrlHome}, 101, 101, 0, 0},
    {"RangeAboveUpAtFirstLine", 101, 120, {kScanUp}, 101, 101, 0, kMessageTopOfData},
};

INSTANTIATE_TEST_SUITE_P(Viewer, Paging, ::testing::ValuesIn(kPagingCases),
                         CaseName());

TEST(Viewer, PgDnOnOneWindowListingDoesNotRedraw) {
  ScreenFixture f;
  CountingLineSource source(5);
  ViewState view = MakeView(source, kFiveRowWindow, 1, 5);
  StartView(f.ui, view);
  source.fetches = 0;
  Press(f.ui, view, kScanPgDn);
  Press(f.ui, view, kScanPgUp);
  // Both keys return before drawing, and the bar's repaint takes its text from the screen, so the
  // source is not touched.
  EXPECT_EQ(source.fetches, 0);
}

TEST(Viewer, OneLineScrollMovesTheTextAndWritesOneLine) {
  ScreenFixture f;
  CountingLineSource source(20);
  ViewState view = MakeView(source, kFiveRowWindow, 1, 20);
  StartView(f.ui, view);
  // Four steps bring the bar from row 3 to row 7 without scrolling; the next one must move the
  // text.
  for (int i = 0; i < 4; ++i) Press(f.ui, view, kScanDown);
  source.fetches = 0;
  Press(f.ui, view, kScanDown);
  EXPECT_EQ(source.fetches, 1);
  EXPECT_EQ(DumpText(f.terminal.cells(), {3, 2, 7, 7}), "line 2\nline 3\nline 4\nline 5\nline 6");
  // Only the bar row carries the bar.
  for (int row = 3; row <= 7; ++row) {
    // 0x0E is the bar on a row with text and 0x07 the normal colour. Row 6 would show 0x0E if the
    // bar were shifted along with the text.
    EXPECT_EQ(f.terminal.cells().Attr(0, row, 2), row == 7 ? 0x0E : 0x07) << row;
  }
}

TEST(Viewer, LargeModeRedrawsTheWholeAreaOnAOneLineScroll) {
  ScreenFixture f;
  f.screen.display.large_screen = true;
  CountingLineSource source(20);
  ViewState view = MakeView(source, kFiveRowWindow, 1, 20);
  StartView(f.ui, view);
  for (int i = 0; i < 4; ++i) Press(f.ui, view, kScanDown);
  source.fetches = 0;
  Press(f.ui, view, kScanDown);
  // The large screen takes the redraw path of ScrollOneLine, which reads all five rows but ends
  // with the same text as the shift.
  EXPECT_EQ(source.fetches, kRows);
  EXPECT_EQ(DumpText(f.terminal.cells(), {3, 2, 7, 7}), "line 2\nline 3\nline 4\nline 5\nline 6");
}

TEST(Viewer, NoKeyReadsMoreThanAWindowOfAMillionLines) {
  ScreenFixture f;
  constexpr std::int64_t kLines = 1'000'000;
  CountingLineSource source(kLines);
  ViewState view = MakeView(source, {2, 1, 25, 80}, 1, kLines);
  StartView(f.ui, view);
  const char keys[] = {kScanDown,  kScanPgDn, kScanCtrlEnd, kScanUp,    kScanPgUp,
                       kScanCtrlHome, kScanEnd, kScanRight, kScanLeft, kScanHome};
  // The rounds go on from where the last one stopped, so the keys are tried from many positions
  // and not only from the first line.
  for (int round = 0; round < 30; ++round) {
    for (char key : keys) {
      source.fetches = 0;
      Press(f.ui, view, key);
      // The window has 22 text rows, and a key may read that many lines at most, however long the
      // listing is.
      EXPECT_LE(source.fetches, view.rows) << "key " << int(key);
    }
  }
  Press(f.ui, view, kScanCtrlEnd);
  EXPECT_EQ(view.current_line, kLines);
}

// offset is the starting column, counted from 1; beeps is the total over all the keys, not just
// the last.
struct SidewaysCase {
  const char* name;
  int offset;
  std::vector<char> keys;
  int expected_offset;
  int beeps;
};

class Sideways : public ::testing::TestWithParam<SidewaysCase> {};

// Width 78 and a longest line of 100: Right is allowed while 22 >= offset.
TEST_P(Sideways, MovesByTheStepWithinTheLimits) {
  const SidewaysCase& c = GetParam();
  ScreenFixture f;
  CountingLineSource source(30);
  // The last two arguments are the starting offset and the longest line.
  ViewState view = MakeView(source, {2, 1, 25, 80}, 1, 30, c.offset, 100);
  StartView(f.ui, view);
  for (char key : c.keys) Press(f.ui, view, key);
  EXPECT_EQ(view.offset, c.expected_offset);
  EXPECT_EQ(static_cast<int>(f.terminal.tones().size()), c.beeps);
  for (const Tone& tone : f.terminal.tones()) EXPECT_EQ(tone, kRefusedScrollTone);
}

// A step is 4 columns. From 3 the offsets are 7, 11, 15, 19 and 23, and the sixth key is refused;
// from 1 they run up to 25, because 21 is still within 22. Left is refused at 3 since a step would
// go below 1.
const SidewaysCase kSidewaysCases[] = {
    {"LeftRefusedAtOffsetThree", 3, {kScanLeft}, 3, 1},
    {"LeftAllowedAfterOneRight", 3, {kScanRight, kScanLeft}, 3, 0},
    {"CtrlArrowsAsArrows", 3, {kScanCtrlRight, kScanCtrlRight, kScanCtrlLeft}, 7, 0},
    {"RightUpToTheLimit", 3,
     {kScanRight, kScanRight, kScanRight, kScanRight, kScanRight, kScanRight}, 23, 1},
    {"LeftAtOffsetOne", 1, {kScanLeft}, 1, 1},
    {"RightFromOneStopsAtTwentyFive", 1,
     {kScanRight, kScanRight, kScanRight, kScanRight, kScanRight, kScanRight, kScanRight}, 25, 1},
};

INSTANTIATE_TEST_SUITE_P(Viewer, Sideways, ::testing::ValuesIn(kSidewaysCases),
                         CaseName());

TEST(Viewer, RightScrollShowsTheLinesFromTheOffset) {
  ScreenFixture f;
  MemoryLineSource source({"0123456789abcdefghij", "short"});
  // Ten columns wide with a longest line of 20, so Right is allowed while 10 is at least the
  // offset.
  ViewState view = MakeView(source, {2, 1, 5, 12}, 1, 2, 1, 20);
  StartView(f.ui, view);
  EXPECT_EQ(DumpText(f.terminal.cells(), {3, 2, 4, 11}), "0123456789\nshort     ");
  Press(f.ui, view, kScanRight);
  // Offset 5 starts at the fifth character, so only the last letter of "short" is left.
  EXPECT_EQ(DumpText(f.terminal.cells(), {3, 2, 4, 11}), "456789abcd\nt         ");
  Press(f.ui, view, kScanRight);
  Press(f.ui, view, kScanRight);
  // Offset 13 leaves eight characters of the first line and none of the second; the remaining
  // cells must be blank and not keep earlier text.
  EXPECT_EQ(DumpText(f.terminal.cells(), {3, 2, 4, 11}), "cdefghij  \n          ");
}

struct MarksCase {
  const char* name;
  int offset;
  int longest;
  const char* marks;  // as glyphs
};

class Marks : public ::testing::TestWithParam<MarksCase> {};

TEST_P(Marks, ShowWhatLiesOutside) {
  const MarksCase& c = GetParam();
  ScreenFixture f;
  CountingLineSource source(30);
  ViewState view = MakeView(source, {2, 1, 25, 80}, 1, 30, c.offset, c.longest);
  // The marks are single-byte screen characters and are converted so that the table can hold
  // readable glyphs.
  EXPECT_EQ(Cp437ToUtf8(ScrollMarks(view)), c.marks);
  PrntDisplay(f.ui, view);
  // Twice on the bottom border, in the frame colour.
  EXPECT_EQ(DumpText(f.terminal.cells(), {25, 2, 25, 7}), c.marks);
  // The window ends at column 80, its corner, so the right copy fills columns 74 to 79.
  EXPECT_EQ(DumpText(f.terminal.cells(), {25, 74, 25, 79}), c.marks);
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 74), 0x1E);
}

// The width is 78, so a line of 100 gives a right arrow up to offset 22, and a left arrow needs an
// offset above 4. Offset 3 therefore counts as the left edge, and a longest line of 78 leaves
// nothing to either side.
const MarksCase kMarksCases[] = {
    {"MiddleOfALongLine", 9, 100, "←More→"},
    {"LeftEdgeOfAWideListing", 1, 100, "─More→"},
    {"OffsetOfAComparisonIsTheLeftEdge", 3, 100, "─More→"},
    {"RightEdge", 25, 100, "←More─"},
    {"EverythingFits", 1, 78, "──────"},
};

INSTANTIATE_TEST_SUITE_P(Viewer, Marks, ::testing::ValuesIn(kMarksCases),
                         CaseName());

TEST(Viewer, BarIsAttrBarOnABlankLineAndAttrCursorOnText) {
  ScreenFixture f;
  // The third line holds spaces only and must count as blank, just like the empty one.
  MemoryLineSource source({"text", "", "   ", "x"});
  ViewState view = MakeView(source, {2, 1, 7, 80}, 1, 4);
  StartView(f.ui, view);
  const Attribute expected[] = {0x0E, 0x70, 0x70, 0x0E};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) Press(f.ui, view, kScanDown);
    // Every column is checked, since the bar covers the full width and not only the text.
    for (int column = 2; column <= 79; ++column) {
      ASSERT_EQ(f.terminal.cells().Attr(0, 3 + i, column), expected[i]) << i << " " << column;
    }
    // The line left behind is back to the normal colour.
    if (i > 0) {
      EXPECT_EQ(f.terminal.cells().Attr(0, 2 + i, 2), 0x07);
    }
  }
}

TEST(Viewer, TitleCentredAndLongTitleCutAtItsLastSlash) {
  EXPECT_EQ(FittedTitle("<< Composite >>", 78), "<< Composite >>");
  EXPECT_EQ(FittedTitle("<< /home/user/projects/notes.txt >>", 20), "/notes.txt >>");
  // Nothing can be cut without a slash, so the title comes back longer than the 20 asked for.
  EXPECT_EQ(FittedTitle("<< a-very-long-name-without-a-slash >>", 20),
            "<< a-very-long-name-without-a-slash >>");

  ScreenFixture f;
  MemoryLineSource source({"alpha", "", "gamma gamma gamma gamma gamma gamma"});
  ViewState view = MakeView(source, {2, 1, 6, 30}, 1, 3, 1, 36);
  view.title = "<< Composite >>";
  // StartView draws no frame, only the title and marks on top of one, so the test draws the box
  // first, as a caller must.
  DrawBox(f.terminal.cells(), 0x07, kFrameSingle, 0x1E, 0, 2, 1, 6, 30);
  StartView(f.ui, view);
  EXPECT_EQ(DumpText(f.terminal.cells(), {2, 1, 6, 30}),
            "┌──────<< Composite >>───────┐\n"
            "│alpha                       │\n"
            "│                            │\n"
            "│gamma gamma gamma gamma gamm│\n"
            "└─More→─────────────────More→┘");
  EXPECT_EQ(f.terminal.cells().Attr(0, 2, 8), 0x1E);
  // StartView lowers the flag again, which keeps later redraws off the title.
  EXPECT_FALSE(view.draw_title);
}

TEST(Viewer, ReadFailureGoesToTheFatalBoxAndTheViewGoesOn) {
  class FailingSource : public LineSource {
   public:
    Status Fetch(std::int64_t index, std::string& text) const override {
      if (index == 3) return kStoreBeyondCount;
      text = "line " + std::to_string(index);
      return kOk;
    }
  } source;
  ScreenFixture f;
  ViewState view = MakeView(source, kFiveRowWindow, 1, 5);
  StartView(f.ui, view);
  // PrntDisplay reads each row once, so one bad line gives one report.
  EXPECT_EQ(f.host.fatal_count, 1);
  EXPECT_EQ(f.host.last_fatal_status, kStoreBeyondCount);
  EXPECT_EQ(f.host.last_fatal_label, "PrntDisplay");
  EXPECT_EQ(DumpText(f.terminal.cells(), {3, 2, 5, 7}), "line 1\nline 2\n      ");
  // A step inside the window draws no rows, so the failure does not stop the cursor from moving.
  Press(f.ui, view, kScanDown);
  EXPECT_EQ(view.current_line, 2);
}

}  // namespace
}  // namespace parvex

namespace parvex {
namespace {

// Escape, bell and backspace in a file's line are cells like any other byte: the terminal
// shows their glyphs and never receives them as controls.
TEST(Viewer, ControlBytesAreCellsShownAsTheirGlyphs) {
  testing_util::ScreenFixture f;
  // The length 9 counts the three control bytes along with the six printable characters.
  MemoryLineSource source({std::string("a\x1B[2Jb\x07\x08z", 9)});
  ViewState view = testing_util::MakeView(source, {2, 1, 4, 12}, 1, 1);
  StartView(f.ui, view);
  // The "a" is in column 2, so the escape byte must be stored unchanged in column 3.
  EXPECT_EQ(f.terminal.cells().Char(0, 3, 3), 0x1B);
  EXPECT_EQ(DumpText(f.terminal.cells(), {3, 2, 3, 11}), "a←[2Jb•◘z ");
}

}  // namespace
}  // namespace parvex

namespace parvex {
namespace {

// Colours the first shown cell of a line whose text starts with "*" in 0x4F, as a style of
// marked lines would.
class StarStyle : public LineStyle {
 public:
  void Colour(std::int64_t, std::string_view line, int offset,
              std::span<Attribute> attributes) const override {
    // attributes[0] is the line's first character only while the offset is 1; after a scroll it
    // belongs to another cell.
    if (!line.empty() && line[0] == '*' && offset == 1) attributes[0] = 0x4F;
  }
};

TEST(Viewer, AStyleColoursItsCellsAndTheBarGivesThemBack) {
  testing_util::ScreenFixture f;
  std::vector<std::string> lines;
  // Odd lines start with a star and even ones with a dash, so the expected colours alternate and a
  // shift by one line shows at once.
  for (int i = 1; i <= 12; ++i) lines.push_back((i % 2 == 1 ? "*" : "-") + std::to_string(i));
  MemoryLineSource source(lines);
  StarStyle style;
  ViewState view = testing_util::MakeView(source, {2, 1, 8, 20}, 1, 12);  // 5 rows
  view.style = &style;
  StartView(f.ui, view);
  // R is the style's colour, C the bar on text and n the normal colour.
  std::map<Attribute, char> legend{{0x07, 'n'}, {0x0E, 'C'}, {0x4F, 'R'}};
  auto first_column = [&] { return DumpAttributes(f.terminal.cells(), {3, 2, 7, 2}, legend); };
  // The first line is starred too, but the bar covers the style's colour while it is there.
  EXPECT_EQ(first_column(), "C\nn\nR\nn\nR");
  Press(f.ui, view, kScanDown);
  EXPECT_EQ(first_column(), "R\nC\nR\nn\nR");
  for (int i = 0; i < 4; ++i) Press(f.ui, view, kScanDown);  // the last press scrolls
  EXPECT_EQ(view.top_line, 2);
  EXPECT_EQ(first_column(), "n\nR\nn\nR\nC");
  Press(f.ui, view, kScanUp);
  EXPECT_EQ(first_column(), "n\nR\nn\nC\nn");
}

}  // namespace
}  // namespace parvex
