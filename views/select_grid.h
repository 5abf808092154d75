// The Select File grid as the file selection drives it: the listing rows (up to four names of
// 12 characters at columns 1, 18, 35 and 52) shown in the Select File window, with a highlight
// on one name that the cursor keys move.
//
//   SelectGrid grid;
//   grid.Start(ui, window, rows, title);   // frame drawn by the caller; rows and title drawn,
//                                          // the first name highlighted (Display mode 7)
//   int message = grid.Key(ui, key);       // a cursor key; the message-table entry to show
//   std::string name = grid.CellText(ui);  // the 12 characters under the highlight
//   grid.GoTo(ui, row, column);            // a name found by typing (Display mode 3)
//
// The grid keeps its own copy of the rows; Start again after the listing changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ui_context.h"
#include "views/line_source.h"
#include "views/view_state.h"

namespace parvex {

// One listing row from up to four names: each padded to 12 characters and followed by 5 blanks.
std::string GridRow(const std::vector<std::string>& names);

class SelectGrid {
 public:
  SelectGrid() = default;
  SelectGrid(const SelectGrid&) = delete;  // the state points at the rows held here
  SelectGrid& operator=(const SelectGrid&) = delete;

  void Start(UiContext& ui, const ScreenRect& window, std::vector<std::string> rows,
             std::string_view title);
  // Acts on a key text when it is one of the grid's cursor keys (Left, Right, Up, Down, Home,
  // End, PgUp, PgDn, Ctrl+Home, Ctrl+End, Ctrl+Left, Ctrl+Right); returns the message number
  // (2, 3, 6 or 7; 0 none).
  int Key(UiContext& ui, std::string_view key);
  // Puts the highlight on row (1-based) and column number (1 to 4).
  void GoTo(UiContext& ui, std::int64_t row, int column);
  std::string CellText(UiContext& ui) const;

  std::int64_t row() const { return view_.current_line; }
  int column() const;  // 1 to 4
  const ViewState& state() const { return view_; }

 private:
  MemoryLineSource rows_;
  ViewState view_;
};

}  // namespace parvex
