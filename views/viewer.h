// The viewer: Display acts on one key at a time in the active view, moving the cursor bar,
// scrolling by one line, paging, jumping to either end and scrolling sideways; in the Select
// File window (view 12) it moves a highlight over the cells of a grid of file names. The caller
// draws the frame, sets the state, shows the message Display asks for and, in the list views,
// repaints the bar with ShowCursorBar after every key.
#pragma once

#include "shell/ui_context.h"
#include "views/view_state.h"

namespace parvex {

// mode 0: the key in view.key (a scan code); mode 7: the grid on its first cell; mode 3: the
// grid on the cell of view.current_line and the column number in view.grid_column (1 to 4).
// On return view.message holds the message to show (0: none).
void Display(UiContext& ui, ViewState& view, int mode = kDisplayKey);

// A view started as its caller starts it: the text area drawn with the title, the bar on the
// first line of the range.
void StartView(UiContext& ui, ViewState& view);

}  // namespace parvex
