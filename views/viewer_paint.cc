// The view's drawing steps.
#include "views/viewer_paint.h"

#include <algorithm>

#include <vector>

#include "toolbox/screen/screen_text.h"
#include "views/line_source.h"
#include "views/line_style.h"

namespace parvex {
namespace {

constexpr int kPage = 0;

// The style's colours over the row's cells (the characters stay).
void ColourRow(UiContext& ui, const ViewState& view, int row, std::int64_t index,
               std::string_view line) {
  std::vector<Attribute> attributes(static_cast<std::size_t>(std::max(view.width, 0)),
                                    ui.attributes().normal);
  view.style->Colour(index, line, view.offset, attributes);
  CellStore& cells = ui.cells();
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    cells.SetAttr(CellStore::CellOffset(kPage, row, view.first_text_column + static_cast<int>(i)),
                  attributes[i]);
  }
}

void WriteRow(UiContext& ui, const ViewState& view, int row, std::int64_t index,
              std::string_view line) {
  PrintAt(ui.cells(), ShownText(line, view.offset, view.width), kPage, row,
          view.first_text_column, ui.attributes().normal);
  if (view.style != nullptr && index >= view.first_line && index <= view.last_line) {
    ColourRow(ui, view, row, index, line);
  }
}

}  // namespace

std::string FittedTitle(std::string_view title, int width) {
  if (static_cast<int>(title.size()) <= width) return std::string(title);
  std::size_t slash = title.rfind('/');
  if (slash == std::string_view::npos) return std::string(title);
  return std::string(title.substr(slash));
}

std::string ScrollMarks(const ViewState& view) {
  bool left = view.offset > kScrollStep;
  bool right = view.longest_line - view.width >= view.offset;
  std::string marks(kScrollMarkLength, static_cast<char>(kMarkLine));
  if (left || right) marks.replace(1, kMarkMore.size(), kMarkMore);
  if (left) marks.front() = static_cast<char>(kMarkLeftArrow);
  if (right) marks.back() = static_cast<char>(kMarkRightArrow);
  return marks;
}

std::string ShownText(std::string_view line, int offset, int width) {
  std::string shown(static_cast<std::size_t>(std::max(width, 0)), ' ');
  std::size_t from = static_cast<std::size_t>(std::max(offset, 1) - 1);
  if (from < line.size()) {
    std::string_view part = line.substr(from, shown.size());
    std::copy(part.begin(), part.end(), shown.begin());
  }
  return shown;
}

bool FetchViewLine(UiContext& ui, const ViewState& view, std::int64_t index, std::string& text,
                   std::string_view label) {
  text.clear();
  if (view.source == nullptr || ui.host.aborted()) return false;
  if (index < view.first_line || index > view.last_line) return false;
  Status status = view.source->Fetch(index, text);
  if (status == kOk) return true;
  text.clear();
  ui.host.Fail(status, label);
  return false;
}

void PrntDisplay(UiContext& ui, ViewState& view) {
  CellStore& cells = ui.cells();
  const ScreenAttributes& attributes = ui.attributes();
  if (view.draw_title) {
    std::string title = FittedTitle(view.title, view.width);
    int column = view.window_left + view.width / 2 - static_cast<int>(title.size()) / 2;
    PrintAt(cells, title, kPage, view.window_top, column, attributes.frame);
  }
  std::string line;
  std::int64_t index = view.top_line;
  for (int row = view.first_text_row; row <= view.last_text_row; ++row, ++index) {
    if (index <= view.last_line) FetchViewLine(ui, view, index, line, "PrntDisplay");
    else line.clear();
    WriteRow(ui, view, row, index, line);
  }
  // The grid never scrolls sideways: its double frame keeps its own line.
  if (view.view == kViewGrid) return;
  std::string marks = ScrollMarks(view);
  int border = view.last_text_row + 1;
  PrintAt(cells, marks, kPage, border, view.first_text_column + view.width - kScrollMarkLength,
          attributes.frame);
  PrintAt(cells, marks, kPage, border, view.window_left + 1, attributes.frame);
}

void PrntLine(UiContext& ui, ViewState& view) {
  if (view.rows < 1) return;
  std::string line;
  FetchViewLine(ui, view, view.current_line, line, "PrntLine");
  WriteRow(ui, view, view.bar_row, view.current_line, line);
}

void ClearCursorBar(UiContext& ui, ViewState& view) {
  if (!view.bar_drawn) return;
  SetAttributes(ui.cells(), kPage, view.bar_row_drawn, view.first_text_column,
                ui.attributes().normal, view.bar_width_drawn);
  view.bar_drawn = false;
  if (view.style == nullptr) return;
  // The line under the old bar, by its row in the window as the window stands.
  std::int64_t index = view.top_line + (view.bar_row_drawn - view.first_text_row);
  std::string line;
  if (FetchViewLine(ui, view, index, line, "PrntLine")) {
    ColourRow(ui, view, view.bar_row_drawn, index, line);
  }
}

void ShowCursorBar(UiContext& ui, ViewState& view) {
  if (view.rows < 1 || view.width < 1) return;  // a window of its frame alone
  std::string shown(static_cast<std::size_t>(std::max(view.width, 0)), ' ');
  ReadScreenText(ui.cells(), shown, kPage, view.bar_row, view.first_text_column, view.width);
  ClearCursorBar(ui, view);
  bool blank = std::all_of(shown.begin(), shown.end(), [](char c) { return c == ' '; });
  const ScreenAttributes& attributes = ui.attributes();
  SetAttributes(ui.cells(), kPage, view.bar_row, view.first_text_column,
                blank ? attributes.bar : attributes.cursor, view.width);
  view.bar_drawn = true;
  view.bar_row_drawn = view.bar_row;
  view.bar_width_drawn = view.width;
}

}  // namespace parvex
