// The viewer's grid mode for the Select File window: each listing row holds up to four file
// names of 12 characters at columns 1, 18, 35 and 52, and a highlight moves over those cells.
// A movement that lands on a blank cell (past the last name of a short last row) is carried on
// to a name by the blank-cell rule; then the old cell loses its highlight and the new one gets
// it.
#pragma once

#include <string>

#include "shell/ui_context.h"
#include "views/view_state.h"

namespace parvex {

// Start column of the grid column number 1 to 4 (1, 18, 35, 52), and back.
int GridColumnPosition(int number);
int GridColumnNumber(int position);

// Display for view 12 (see Display).
void DisplayGrid(UiContext& ui, ViewState& view, int mode);

// The 12 characters of the current cell, padded with blanks.
std::string GridCellText(UiContext& ui, const ViewState& view);

// Takes the highlight off the drawn cell.
void ClearGridCell(UiContext& ui, ViewState& view);

}  // namespace parvex
