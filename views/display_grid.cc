// The grid mode's movements, blank-cell rule and highlight.
#include "views/display_grid.h"

#include <algorithm>

#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"
#include "views/viewer_moves.h"
#include "views/viewer_paint.h"

namespace parvex {
namespace {

// The bar's place is a listing line and the start column of a cell, both kept in the view. A key
// changes the line or the cell number, and except for the two Home keys the blank-cell rule then
// carries the place on to a name. Highlight comes last: it takes the light off the cell noted as
// drawn, lights the new one and notes that. Starting and going to a cell end in Highlight too,
// while an unknown key leaves the bar alone.
constexpr int kPage = 0;

// The movements reckon in cell numbers 1 to 4, the view in text columns: number 3 is column 35.
int Number(const ViewState& view) { return GridColumnNumber(view.grid_column); }
void SetNumber(ViewState& view, int number) { view.grid_column = GridColumnPosition(number); }

std::string CurrentLine(UiContext& ui, const ViewState& view) {
  std::string line;
  FetchViewLine(ui, view, view.current_line, line, "Display");
  return line;
}

// An empty text counts as blank.
bool AllBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// A line that ends before the cell is blank there: 30 characters hold nothing at column 35. A cell
// cut short by the line's end is judged by what is left of it.
bool CellBlank(std::string_view line, int position) {
  std::size_t from = static_cast<std::size_t>(position - 1);
  if (from >= line.size()) return true;
  return AllBlank(line.substr(from, kGridCellWidth));
}

void GoTopOfWindow(ViewState& view, int number) {
  GoWindowTop(view);
  SetNumber(view, number);
}

// Carries a movement that ended on a blank cell on to a name. key is the key the movement
// counts as. Every step moves the cell, and a step that cannot (up from the first line) ends
// the rule; a listing whose rows are laid out as the file selection lays them out always
// reaches a name.
void BlankCellRule(UiContext& ui, ViewState& view, char key) {
  // The steps below may set messages of their own; the one left by the user's movement is put back
  // at the end.
  int saved_message = view.message;
  // Jumps to the top of the window could come round to the same blank cell again without end in a
  // listing laid out otherwise. With 15 rows this allows 4 * 17 = 68 steps.
  int limit = kGridColumns * (view.rows + 2);
  for (int step = 0; step < limit; ++step) {
    std::string line = CurrentLine(ui, view);
    if (!CellBlank(line, view.grid_column) || AllBlank(line)) break;
    std::int64_t line_before = view.current_line;
    int number = Number(view);
    // Past the fourth cell there is nothing to the right. With six names, Down from row 1, number
    // 4 lands on the blank below it, which is on the last line, so the bar goes to number 1 at the
    // window's top.
    if (number == kGridColumns && (key == kScanDown || key == kScanRight)) {
      if (view.current_line == view.last_line) {
        GoTopOfWindow(view, 1);
      } else {
        MoveDown(ui, view);
        SetNumber(view, 1);
      }
    } else if (key == kScanDown) {
      // One column right at the window's top: with six names, Down from row 1, number 3 finds a
      // blank and ends on row 1, number 4.
      GoTopOfWindow(view, number + 1);
    } else if (key == kScanEnd) {
      // End walks left along the row, from number 4 over 3 to 2 when the row holds two names.
      if (number > 1) SetNumber(view, number - 1);
      else MoveUp(ui, view);
    } else if (key == kScanLeft) {
      // Left is carried to the right, the opposite way to End; callers that want the last name of
      // a row therefore pass kScanEnd.
      if (number < kGridColumns) SetNumber(view, number + 1);
      else GoTopOfWindow(view, 1);
    } else if (key == kScanRight) {
      GoTopOfWindow(view, 1);
    } else {
      // Up, the page keys and the start keep their column and try the line above.
      MoveUp(ui, view);
    }
    if (view.current_line == line_before && Number(view) == number) break;
  }
  view.message = saved_message;
}

void Highlight(UiContext& ui, ViewState& view) {
  ClearGridCell(ui, view);
  if (view.reprint) {
    PrntLine(ui, view);
    view.reprint = false;
  }
  // A cell whose grid_column equals offset starts at first_text_column.
  int column = view.first_text_column + view.grid_column - view.offset;
  SetAttributes(ui.cells(), kPage, view.bar_row, column, ui.attributes().bar, kGridCellWidth);
  // Kept apart from the current place, which the next key changes before ClearGridCell needs to
  // know where the light is.
  view.cell_drawn = true;
  view.cell_row_drawn = view.bar_row;
  view.cell_column_drawn = column;
  view.cell_text_drawn = GridCellText(ui, view);
}

void GridLeft(UiContext& ui, ViewState& view) {
  int number = Number(view);
  if (number > 1) {
    SetNumber(view, number - 1);
    BlankCellRule(ui, view, kScanLeft);
  } else if (view.current_line > view.first_line) {
    MoveUp(ui, view);
    SetNumber(view, kGridColumns);
    BlankCellRule(ui, view, kScanLeft);
  } else {
    // From the first cell round to the last name. The rule gets kScanEnd because kScanLeft would
    // send a blank number 4 to the window's top instead of leftwards.
    GoLastPage(ui, view);
    SetNumber(view, kGridColumns);
    BlankCellRule(ui, view, kScanEnd);
  }
}

void GridRight(UiContext& ui, ViewState& view) {
  int number = Number(view);
  if (number < kGridColumns) {
    SetNumber(view, number + 1);
  } else {
    MoveDown(ui, view);  // at the last line: message 2, and the same line
    SetNumber(view, 1);
  }
  BlankCellRule(ui, view, kScanRight);
}

// Below the last line Down goes on at the top of the window, one column right, and from the fourth
// column it starts again at the first page.
void GridDown(UiContext& ui, ViewState& view) {
  int number = Number(view);
  if (view.current_line < view.last_line) {
    MoveDown(ui, view);
  } else if (number < kGridColumns) {
    GoTopOfWindow(view, number + 1);
  } else {
    GoFirstPage(ui, view);
    SetNumber(view, 1);
  }
  BlankCellRule(ui, view, kScanDown);
}

void GridUp(UiContext& ui, ViewState& view) {
  int number = Number(view);
  if (view.current_line > view.first_line) {
    MoveUp(ui, view);
    BlankCellRule(ui, view, kScanUp);
  } else if (number > 1) {
    // Up turns round to the bottom of this window, whereas GridLeft turns round to the last page.
    GoWindowBottom(view);
    SetNumber(view, number - 1);
    BlankCellRule(ui, view, kScanUp);
  } else {
    GoWindowBottom(view);
    SetNumber(view, kGridColumns);
    BlankCellRule(ui, view, kScanEnd);
  }
}

void GridKey(UiContext& ui, ViewState& view) {
  switch (view.key) {
    case kScanLeft:
    case kScanCtrlLeft:
      GridLeft(ui, view);
      break;
    case kScanRight:
    case kScanCtrlRight:
      GridRight(ui, view);
      break;
    case kScanDown:
      GridDown(ui, view);
      break;
    case kScanUp:
      GridUp(ui, view);
      break;
    case kScanHome:
      // No blank-cell rule is needed: names fill a row from the left, so number 1 holds one.
      GoTopOfWindow(view, 1);
      break;
    case kScanEnd:
      GoWindowBottom(view);
      SetNumber(view, kGridColumns);
      BlankCellRule(ui, view, kScanEnd);
      break;
    case kScanPgDn:
      PageDown(ui, view);
      BlankCellRule(ui, view, kScanPgDn);
      break;
    case kScanPgUp:
      PageUp(ui, view);
      BlankCellRule(ui, view, kScanPgUp);
      break;
    case kScanCtrlHome:
      GoFirstPage(ui, view);
      SetNumber(view, 1);
      break;
    case kScanCtrlEnd:
      // Carried left to the last name, as End is: the last cell of the listing.
      GoLastPage(ui, view);
      SetNumber(view, kGridColumns);
      BlankCellRule(ui, view, kScanEnd);
      break;
    default:
      return;
  }
  Highlight(ui, view);
}

// Brings the target line into the window with the paging movements, then puts the bar on it.
void GridGoTo(UiContext& ui, ViewState& view) {
  // The caller leaves the wanted line in current_line, even outside the window. It is kept as
  // target, and current_line is pulled back into the window so that paging starts from a line
  // shown there.
  std::int64_t target = std::clamp(view.current_line, view.first_line, view.last_line);
  // On entry grid_column is a cell number, not a text column as elsewhere: a column of 35 would be
  // cut to 4.
  int number = std::clamp(view.grid_column, 1, kGridColumns);
  view.current_line = std::clamp(view.current_line, view.top_line,
                                 std::min(view.bottom_line, view.last_line));
  std::int64_t rows = view.rows;
  if (target < view.top_line) {
    if (target > view.top_line - rows) {
      PageUp(ui, view);
    } else if (target < view.first_line + rows) {
      GoFirstPage(ui, view);
    } else {
      view.top_line = target + 2;
      view.bottom_line = view.top_line + rows - 1;
      PageUp(ui, view);
    }
  } else if (target > view.bottom_line) {
    if (target <= view.bottom_line + 2) {
      PageDown(ui, view);
    } else if (target > view.last_line - rows) {
      GoLastPage(ui, view);
    } else {
      view.bottom_line = target - 2;
      view.top_line = view.bottom_line - rows + 1;
      PageDown(ui, view);
    }
  }
  if (target < view.top_line || target > view.bottom_line) {  // a window of one or two rows
    view.top_line = std::min(target, std::max(view.first_line, view.last_line - rows + 1));
    view.bottom_line = view.top_line + rows - 1;
    view.cell_drawn = false;
    PrntDisplay(ui, view);
  }
  view.current_line = target;
  view.bar_row = view.window_top + static_cast<int>(target - view.top_line) + 1;
  // The blank-cell rule is not applied, so the bar stays on the cell asked for even if it is
  // blank.
  SetNumber(view, number);
  Highlight(ui, view);
}

}  // namespace

int GridColumnPosition(int number) {
  return (std::clamp(number, 1, kGridColumns) - 1) * kGridColumnStep + 1;
}

int GridColumnNumber(int position) {
  // A column inside a cell or the gap after it belongs to that cell: 34 gives 33 / 17 + 1 = 2, and
  // 35 gives 3.
  return std::clamp((position - 1) / kGridColumnStep + 1, 1, kGridColumns);
}

std::string GridCellText(UiContext& ui, const ViewState& view) {
  std::string line = CurrentLine(ui, view);
  return ShownText(line, view.grid_column, kGridCellWidth);
}

void ClearGridCell(UiContext& ui, ViewState& view) {
  if (!view.cell_drawn) return;
  SetAttributes(ui.cells(), kPage, view.cell_row_drawn, view.cell_column_drawn,
                ui.attributes().normal, kGridCellWidth);
  view.cell_drawn = false;
}

void DisplayGrid(UiContext& ui, ViewState& view, int mode) {
  if (mode == kDisplayGridStart) {
    view.current_line = view.first_line;
    // Row and line must agree before the rule runs, as its movements start from both.
    view.bar_row = view.first_text_row + static_cast<int>(view.first_line - view.top_line);
    SetNumber(view, 1);
    BlankCellRule(ui, view, kScanHome);
    Highlight(ui, view);
  } else if (mode == kDisplayGridGoTo) {
    GridGoTo(ui, view);
  } else {
    GridKey(ui, view);
  }
  // Only a key's message is left for the caller; one set by the paging of a go-to is dropped.
  if (mode != kDisplayKey) view.message = kNoMessage;
}

}  // namespace parvex
