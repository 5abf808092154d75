// The built-in window table and the fitting of windows to their content.
#include "shell/window_table.h"

#include <algorithm>

#include "toolbox/screen/terminal.h"

namespace parvex {
namespace {

// Keeps the built-in coordinates and titles, copies one line mode's set into a WindowTable, and
// shrinks windows there to their content. Read comes first, then RecordSelectionWindows, then
// FitWindow, which works on the arrays and leaves the built-in table unchanged.
constexpr int kTableCount = 13;

// Rectangles are top, left, bottom, right, counted from 1 and including the frame.
struct TableRow {
  std::string_view title;
  ScreenRect lines25, lines43, lines50;
};

// Window n is entry n - 1, so the order of the rows fixes the window numbers.
constexpr std::array<TableRow, kTableCount> kTable = {{
    {"<< Files >>", {1, 50, 17, 80}, {1, 50, 17, 80}, {1, 50, 17, 80}},
    {"<< Composite >>", {2, 1, 25, 80}, {2, 1, 43, 80}, {2, 1, 50, 80}},
    {"<< Delta >>", {3, 1, 25, 80}, {3, 1, 43, 80}, {3, 1, 50, 80}},
    {"<< Split Option I >>", {2, 1, 10, 80}, {2, 1, 23, 80}, {2, 1, 23, 80}},
    {"<< Option >>", {2, 1, 10, 80}, {2, 1, 23, 80}, {2, 1, 23, 80}},
    {"<< Help >>", {1, 1, 10, 68}, {1, 1, 10, 68}, {1, 1, 10, 68}},
    {"<< Split Option II Composite >>", {2, 1, 12, 80}, {2, 1, 22, 80}, {2, 1, 24, 80}},
    {"<< Split Option II Delta >>", {13, 1, 25, 80}, {23, 1, 43, 80}, {25, 1, 50, 80}},
    {"<< Split Option I Composite >>", {2, 1, 25, 40}, {2, 1, 43, 40}, {2, 1, 50, 40}},
    {"<< Split Option I Delta >>", {2, 41, 25, 80}, {2, 41, 43, 80}, {2, 41, 50, 80}},
    {"<< File Name Entry >>", {4, 12, 8, 68}, {4, 12, 8, 68}, {4, 12, 8, 68}},
    {"<< Select File >>", {9, 8, 25, 72}, {9, 8, 25, 72}, {9, 8, 25, 72}},
    {"<< Main Screen >>", {2, 1, 25, 80}, {2, 1, 43, 80}, {2, 1, 50, 80}},
}};

bool InTable(int window) { return window >= 1 && window <= kTableCount; }

}  // namespace

ScreenRect TableWindow(int line_mode, int window) {
  if (!InTable(window)) return {};
  const TableRow& row = kTable[window - 1];
  if (line_mode == kLines50) return row.lines50;
  if (line_mode == kLines43) return row.lines43;
  return row.lines25;
}

std::string_view TableTitle(int window) { return InTable(window) ? kTable[window - 1].title : ""; }

void WindowTable::Read(int line_mode) {
  count_ = kTableCount;
  // Slot 0 and the slots above the count keep what they held.
  for (int window = 1; window <= count_; ++window) {
    rects_[window] = TableWindow(line_mode, window);
    titles_[window] = std::string(TableTitle(window));
  }
}

void WindowTable::RecordSelectionWindows() {
  // Needs the count from Read: 13 gives windows 12 and 11.
  select_file_ = count_ - 1;
  name_entry_ = count_ - 2;
}

void FitWindow(WindowTable& windows, int window, int lines, const FitRules& rules) {
  ScreenRect& r = windows.rect(window);
  if (window == windows.select_file_window()) {
    // Without this a window shrunk for a short listing could not grow again for a longer one.
    r = TableWindow(rules.large_screen ? kLines43 : kLines25, window);
  }
  lines = std::max(lines, 0);
  // The rows between the frame lines: 2 to 25 gives 22.
  int interior = r.bottom - r.top - 1;
  // A window is never enlarged; longer content is left to its present size.
  if (interior <= lines) return;
  bool side_by_side = rules.split_view && !rules.split_option_ii;
  if (window == kDeltaWindow && !side_by_side) {
    // Bottom 25 with 5 lines gives top 19.
    r.top = r.bottom - lines - 1;
  } else {
    r.bottom = r.top + lines + 1;
  }
}

}  // namespace parvex
