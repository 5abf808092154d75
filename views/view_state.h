// The state of the one active view: its window and text area, the range of the listing it
// shows, what is on screen (top and bottom lines, the line under the cursor bar), the
// horizontal offset, the title, the message the last key asks for, and where the bar or the
// grid highlight was last painted. The service loop copies the whole state away when the user
// switches views and copies it back on return.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolbox/screen/cell_store.h"

namespace parvex {

class LineSource;
class LineStyle;

// Window numbers of the views.
constexpr int kViewFirst = 2;   // the Composite, or File1 when browsing
constexpr int kViewSecond = 3;  // the Delta, or File2
constexpr int kViewNameEntry = 11;
constexpr int kViewGrid = 12;   // the Select File grid

// Modes of Display.
constexpr int kDisplayKey = 0;       // act on the key in the state
constexpr int kDisplayGridGoTo = 3;  // put the grid on (current line, grid column number)
constexpr int kDisplayGridStart = 7; // the grid on its first cell

// Messages Display asks for (numbers of the message table).
constexpr int kNoMessage = 0;
constexpr int kMessageBottomOfData = 2;
constexpr int kMessageTopOfData = 3;
constexpr int kMessageFirstPage = 6;
constexpr int kMessageLastPage = 7;

constexpr int kScrollStep = 4;          // columns per sideways scroll
constexpr int kStartLongestLine = 12;   // the longest line before anything is loaded
constexpr int kGridCellWidth = 12;      // a file name
constexpr int kGridColumnStep = 17;     // from one name's column to the next
constexpr int kGridColumns = 4;         // names per listing row: columns 1, 18, 35, 52

struct ViewState {
  int view = kViewFirst;
  int window_top = 0;  // the frame's top row and left column
  int window_left = 0;
  int first_text_row = 0;
  int last_text_row = 0;
  int first_text_column = 0;
  int width = 0;  // text columns
  int rows = 0;   // text rows, H

  std::int64_t first_line = 1;  // the range of the listing in its source
  std::int64_t last_line = 0;
  std::int64_t top_line = 1;    // the lines in the first and the last text row
  std::int64_t bottom_line = 0;
  std::int64_t current_line = 1;
  int bar_row = 0;

  int offset = 1;  // first column of each line that is shown
  int longest_line = kStartLongestLine;

  std::string title;
  bool draw_title = false;
  int message = kNoMessage;
  char key = 0;  // scan code of the last extended key

  bool bar_drawn = false;
  int bar_row_drawn = 0;
  int bar_width_drawn = 0;

  int grid_column = 1;  // start column of the current cell: 1, 18, 35 or 52
  bool cell_drawn = false;
  std::string cell_text_drawn;
  int cell_row_drawn = 0;
  int cell_column_drawn = 0;
  bool reprint = false;  // after a one-line scroll in the grid: rewrite the line first

  const LineSource* source = nullptr;  // not owned
  const LineStyle* style = nullptr;    // not owned; none: every text cell in AttrNormal

  // A comparison's views: the number width W of the records (file column, W-column number,
  // flag, mark code, pointer or bar, then the text); 0 for a browse. With it come the marks'
  // colours and the differing words of changed lines.
  int record_width = 0;
  bool ignore_case = false;  // the comparison ignored case: the word highlight and search too
  std::vector<Attribute> bar_own_attributes;  // what the cells under the drawn bar show without it

  std::int64_t line_count() const { return last_line - first_line + 1; }

  // The text area inside a framed window.
  void SetWindow(const ScreenRect& window) {
    window_top = window.top;
    window_left = window.left;
    first_text_row = window.top + 1;
    last_text_row = window.bottom - 1;
    first_text_column = window.left + 1;
    width = window.right - window.left - 1;
    rows = last_text_row - first_text_row + 1;
  }
  // The range shown, from its first line: top, bottom and current line, bar on the first row,
  // no bar drawn.
  void StartAt(std::int64_t first, std::int64_t last) {
    first_line = first;
    last_line = last;
    top_line = first;
    bottom_line = first + rows - 1;
    current_line = first;
    bar_row = first_text_row;
    bar_drawn = false;
    cell_drawn = false;
    reprint = false;
  }
};

}  // namespace parvex
