// The file selection's grid over SelectGrid.
#include "views/file_grid_view.h"

#include "toolbox/screen/keys.h"

namespace parvex {

// Adapts SelectGrid to the FileGrid interface: calls go to one owned grid, with a bare scan code
// turned into an extended key and the grid's row and column returned as a GridCell.
void ViewerFileGrid::Start(UiContext& ui, const ScreenRect& window, std::string_view title,
                           const std::vector<std::string>& rows) {
  grid_.Start(ui, window, rows, title);
}

int ViewerFileGrid::Move(UiContext& ui, char scan_code) {
  return grid_.Key(ui, ExtendedKey(scan_code));
}

void ViewerFileGrid::GoTo(UiContext& ui, GridCell cell) { grid_.GoTo(ui, cell.row, cell.column); }

GridCell ViewerFileGrid::Current() const {
  return {static_cast<int>(grid_.row()), grid_.column()};
}

}  // namespace parvex
