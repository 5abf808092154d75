// The movements of a view.
#include "views/viewer_moves.h"

#include <algorithm>

#include "toolbox/screen/move_block.h"
#include "toolbox/screen/screen_text.h"
#include "views/display_grid.h"
#include "views/viewer_paint.h"

namespace parvex {
namespace {

// Keeps a view's window, current line and bar row in step as the cursor moves through the listing.
// Each movement changes the state first and draws from it afterwards: a step inside the window
// draws nothing, a step past its edge goes through ScrollOneLine, and paging goes through Repage.
// Line and page moves that cannot go on leave a message in the view; sideways ones beep.
constexpr int kPage = 0;

int RowOf(const ViewState& view, std::int64_t line) {
  return view.first_text_row + static_cast<int>(line - view.top_line);
}

// After the window moved to a new page: the bar keeps its distance from the top line.
void Repage(UiContext& ui, ViewState& view, std::int64_t distance) {
  view.current_line = std::min(view.top_line + distance, view.last_line);
  view.bar_row = RowOf(view, view.current_line);
  // The rows are about to get new text; with the flag down, ClearCursorBar will not put attributes
  // saved from the old page over it.
  view.bar_drawn = false;
  view.cell_drawn = false;
  PrntDisplay(ui, view);
  MarkCurrent(ui, view);
}

}  // namespace

void MarkCurrent(UiContext& ui, ViewState& view) {
  if (view.view == kViewGrid) return;  // the grid highlights its cell after the movement
  ShowCursorBar(ui, view);
}

void ScrollOneLine(UiContext& ui, ViewState& view, bool down) {
  bool redraw = ui.screen.display.large_screen;
  if (!redraw) {
    // Taken off before the text moves, while the rows still show the lines they showed.
    ClearCursorBar(ui, view);
    ClearGridCell(ui, view);
  }
  if (down) {
    view.bottom_line = view.current_line;
    view.top_line = view.bottom_line - view.rows + 1;
  } else {
    view.top_line = view.current_line;
    view.bottom_line = view.top_line + view.rows - 1;
  }
  if (redraw) {
    PrntDisplay(ui, view);
    return;
  }
  // Only rows - 1 rows move. With text on rows 3 to 7, going down shifts rows 4 to 7 up by one,
  // and going up shifts rows 3 to 6 down.
  MoveBlock(ui.cells(), kPage, down ? view.first_text_row + 1 : view.first_text_row,
            view.first_text_column, view.width, view.rows - 1, down ? kMoveUp : kMoveDown, 1,
            kBlankChar, ui.attributes().normal);
  // bar_row stayed on the edge row, which is the one the shift left for the new line.
  PrntLine(ui, view);
  if (view.view == kViewGrid) view.reprint = true;
}

bool MoveDown(UiContext& ui, ViewState& view) {
  if (view.current_line >= view.last_line) {
    view.message = kMessageBottomOfData;
    return false;
  }
  ++view.current_line;
  if (view.bar_row < view.last_text_row) {
    ++view.bar_row;
  } else {
    ScrollOneLine(ui, view, true);
  }
  return true;
}

bool MoveUp(UiContext& ui, ViewState& view) {
  if (view.current_line <= view.first_line) {
    view.message = kMessageTopOfData;
    return false;
  }
  --view.current_line;
  if (view.bar_row > view.first_text_row) {
    --view.bar_row;
  } else {
    ScrollOneLine(ui, view, false);
  }
  return true;
}

void GoWindowTop(ViewState& view) {
  view.current_line = view.top_line;
  view.bar_row = view.first_text_row;
}

void GoWindowBottom(ViewState& view) {
  view.current_line = std::min(view.bottom_line, view.last_line);
  view.bar_row = RowOf(view, view.current_line);
}

// The comparisons with H count the lines of the range from its first line, so that a range
// that does not start at line 1 (the Composite) pages as one that does.
void PageDown(UiContext& ui, ViewState& view) {
  if (view.rows >= view.line_count()) {
    view.message = kMessageLastPage;
    return;
  }
  // Taken before top_line changes, because Repage needs it to keep the bar on its row.
  std::int64_t distance = view.current_line - view.top_line;
  if (view.last_line - view.rows > view.bottom_line) {
    view.top_line = view.bottom_line;
    view.bottom_line = view.top_line + view.rows - 1;
  } else {
    view.bottom_line = view.last_line;
    view.top_line = view.last_line - view.rows + 1;
    view.message = kMessageLastPage;
  }
  Repage(ui, view, distance);
}

void PageUp(UiContext& ui, ViewState& view) {
  if (view.rows >= view.bottom_line - view.first_line + 1) {
    view.message = kMessageFirstPage;
    return;
  }
  std::int64_t distance = view.current_line - view.top_line;
  if (view.rows < view.top_line - view.first_line) {
    view.bottom_line = view.top_line;
    view.top_line = view.bottom_line - view.rows + 1;
  } else {
    view.top_line = view.first_line;
    view.bottom_line = view.first_line + view.rows - 1;
    view.message = kMessageFirstPage;
  }
  Repage(ui, view, distance);
}

void GoFirstPage(UiContext& ui, ViewState& view) {
  if (view.current_line == view.first_line) return;
  if (view.rows < view.bottom_line - view.first_line + 1) {
    view.top_line = view.first_line;
    view.current_line = view.first_line;
    view.bottom_line = view.first_line + view.rows - 1;
    view.bar_row = view.first_text_row;
    view.bar_drawn = false;
    view.cell_drawn = false;
    PrntDisplay(ui, view);
  } else {
    GoWindowTop(view);
  }
  MarkCurrent(ui, view);
}

void GoLastPage(UiContext& ui, ViewState& view) {
  if (view.rows < view.line_count()) {
    view.top_line = view.last_line - view.rows + 1;
    view.current_line = view.last_line;
    view.bottom_line = view.last_line;
    view.bar_row = view.last_text_row;
    view.bar_drawn = false;
    view.cell_drawn = false;
  } else {
    view.current_line = view.last_line;
    view.bar_row = RowOf(view, view.last_line);
  }
  // Runs for a one-window listing too; WriteRow drops bar_drawn when it rewrites the bar's row, so
  // that branch need not.
  PrntDisplay(ui, view);
  MarkCurrent(ui, view);
}

void ScrollLeft(UiContext& ui, ViewState& view) {
  // Offsets start at 1, and this test keeps a step from going below that.
  if (view.offset > kScrollStep) {
    view.offset -= kScrollStep;
    PrntDisplay(ui, view);
  } else {
    ui.terminal.Sound(kRefusedScrollTone);
  }
}

void ScrollRight(UiContext& ui, ViewState& view) {
  // With width 78 and a longest line of 100, offset 19 may still move on, but 23 may not, as 22 is
  // less than 23.
  if (view.longest_line - view.width >= view.offset) {
    view.offset += kScrollStep;
    PrntDisplay(ui, view);
  } else {
    ui.terminal.Sound(kRefusedScrollTone);
  }
}

}  // namespace parvex
