// The Select File grid over the viewer's grid mode.
#include "views/select_grid.h"

#include "toolbox/screen/keys.h"
#include "views/display_grid.h"
#include "views/viewer.h"
#include "views/viewer_paint.h"

namespace parvex {

// Three steps of 17 and the last cell of 12, with no blanks after it.
constexpr int kGridRowLength = (kGridColumns - 1) * kGridColumnStep + kGridCellWidth;  // 63

// Name i starts at i * 17, so the third one begins at offset 34, column 35. Longer names are cut
// to 12 characters, names after the fourth are left out, and no names give a blank row.
std::string GridRow(const std::vector<std::string>& names) {
  std::string row(kGridRowLength, ' ');
  for (std::size_t i = 0; i < names.size() && i < kGridColumns; ++i) {
    std::string_view name = std::string_view(names[i]).substr(0, kGridCellWidth);
    row.replace(i * kGridColumnStep, name.size(), name);
  }
  return row;
}

void SelectGrid::Start(UiContext& ui, const ScreenRect& window, std::vector<std::string> rows,
                       std::string_view title) {
  // The rows are stored before the state is set up, because the state keeps a pointer to them and
  // takes its line count from them.
  rows_ = MemoryLineSource(std::move(rows));
  view_ = ViewState();
  view_.view = kViewGrid;
  view_.source = &rows_;
  view_.SetWindow(window);
  view_.StartAt(1, rows_.count());
  view_.longest_line = kGridRowLength;
  view_.title = std::string(title);
  view_.draw_title = !title.empty();
  PrntDisplay(ui, view_);
  // The title belongs to the first drawing; later ones leave it alone.
  view_.draw_title = false;
  Display(ui, view_, kDisplayGridStart);
}

int SelectGrid::Key(UiContext& ui, std::string_view key) {
  // Typed characters are left to the caller and do not touch the highlight.
  if (!IsExtendedKey(key)) return kNoMessage;
  view_.key = ScanCodeOf(key);
  Display(ui, view_, kDisplayKey);
  return view_.message;
}

void SelectGrid::GoTo(UiContext& ui, std::int64_t row, int column) {
  view_.current_line = row;
  view_.grid_column = column;
  Display(ui, view_, kDisplayGridGoTo);
}

std::string SelectGrid::CellText(UiContext& ui) const { return GridCellText(ui, view_); }

int SelectGrid::column() const { return GridColumnNumber(view_.grid_column); }

}  // namespace parvex
