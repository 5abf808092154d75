// The view's drawing steps.
#include "views/viewer_paint.h"

#include <algorithm>

#include <vector>

#include "toolbox/screen/screen_text.h"
#include "toolbox/screen/wide_cells.h"
#include "views/line_paint.h"
#include "views/line_source.h"
#include "views/line_style.h"

namespace parvex {
namespace {

// Turns the lines of a view into screen cells and lays the cursor bar over them. PrntDisplay and
// PrntLine read lines through FetchViewLine and hand them to WriteRow, which paints the whole
// line, cuts it to the visible cells, lets the view's style recolour them and writes the row.
// ShowCursorBar changes attributes only and saves the ones it covers in the view, so that
// ClearCursorBar can put them back. The flag bar_drawn ties the two together: it must be down once
// the bar's row has been rewritten, or old colours would return over new text.
constexpr int kPage = 0;

bool IsListView(const ViewState& view) { return view.view != kViewGrid; }

LineLook LookOf(UiContext& ui, const ViewState& view) {
  LineLook look;
  // A width of 0 keeps grid rows from being treated as comparison records, whatever the view's own
  // record_width says.
  look.record_width = IsListView(view) ? view.record_width : 0;
  look.utf8 = IsListView(view);
  look.colour = ui.screen.display.colour_display;
  look.ignore_case = view.ignore_case;
  look.normal = ui.attributes().normal;
  return look;
}

// The record paired with line index of a changed line: the "Was" record after an "Is"
// record, the "Is" record before a "Was" one. A partner that cannot be read is no partner.
bool FetchPartner(const ViewState& view, std::int64_t index, std::string_view line,
                  const LineLook& look, std::string& partner) {
  MarkKind kind = KindOfRecord(line, look);
  std::int64_t other;
  MarkKind wanted;
  if (kind == MarkKind::kChangedNew) {
    // A changed pair lies on neighbouring lines, new before old, so the partner is one line after
    // a new record and one before an old one.
    other = index + 1, wanted = MarkKind::kChangedOld;
  } else if (kind == MarkKind::kChangedOld) {
    other = index - 1, wanted = MarkKind::kChangedNew;
  } else {
    return false;
  }
  if (view.source == nullptr || other < view.first_line || other > view.last_line) return false;
  // Read straight from the source and not through FetchViewLine, so a failure here raises no fatal
  // box and the line is merely painted without a partner.
  if (view.source->Fetch(other, partner) != kOk) return false;
  return KindOfRecord(partner, look) == wanted;
}

// The painted line index (its text in line; 0 for a row past the listing), cut to the cells
// shown from the offset, width of them, blanks after its end.
PaintedLine ShownPainting(const ViewState& view, const LineLook& look, std::int64_t index,
                          std::string_view line) {
  std::string partner;
  bool paired = index != 0 && FetchPartner(view, index, line, look, partner);
  PaintedLine painted = PaintLine(line, paired ? &partner : nullptr, look);
  std::size_t width = static_cast<std::size_t>(std::max(view.width, 0));
  // The offset counts from 1 and is held to the end of the line. With 20 cells, width 10 and
  // offset 13, from is 12 and count is 8, which leaves two cells to pad; an offset past the end
  // gives a blank row.
  std::size_t from = std::min(static_cast<std::size_t>(std::max(view.offset, 1) - 1),
                              painted.cells.size());
  std::size_t count = std::min(width, painted.cells.size() - from);
  auto first = static_cast<std::ptrdiff_t>(from);
  auto last = static_cast<std::ptrdiff_t>(from + count);
  PaintedLine shown;
  shown.cells.assign(painted.cells.begin() + first, painted.cells.begin() + last);
  shown.attributes.assign(painted.attributes.begin() + first, painted.attributes.begin() + last);
  shown.lit.assign(painted.lit.begin() + first, painted.lit.begin() + last);
  shown.cells.resize(width);
  shown.attributes.resize(width, look.normal);
  shown.lit.resize(width, false);
  return shown;
}

// Line index written in row, each cell in its own attribute. A row that held the drawn bar
// holds it no longer.
void WriteRow(UiContext& ui, ViewState& view, int row, std::int64_t index, std::string_view line) {
  LineLook look = LookOf(ui, view);
  PaintedLine shown = ShownPainting(view, look, index, line);
  // A view's own style has the last word on the colours of its lines.
  if (view.style != nullptr && index != 0 && index >= view.first_line && index <= view.last_line) {
    // The attributes are already cut to the window, so attributes[0] belongs to the cell at
    // view.offset, not to the start of the line.
    view.style->Colour(index, line, view.offset, shown.attributes);
  }
  PrintCells(ui.cells(), shown.cells, shown.attributes, kPage, row, view.first_text_column);
  // The saved attributes belong to the text just replaced and must not be restored over it.
  if (view.bar_drawn && row == view.bar_row_drawn) view.bar_drawn = false;
}

// Which shown cells of the current line are differing words (none outside a comparison's
// views, where nothing is read for it).
std::vector<bool> LitCells(UiContext& ui, const ViewState& view) {
  std::vector<bool> none(static_cast<std::size_t>(std::max(view.width, 0)), false);
  if (view.view == kViewGrid || view.record_width <= 0 || view.source == nullptr) return none;
  std::string line;
  // A line that cannot be read just has no lit cells; the bar is still drawn and no error is
  // raised.
  if (view.current_line < view.first_line || view.current_line > view.last_line ||
      view.source->Fetch(view.current_line, line) != kOk) {
    return none;
  }
  return ShownPainting(view, LookOf(ui, view), view.current_line, line).lit;
}

}  // namespace

std::string FittedTitle(std::string_view title, int width) {
  // The size is counted in bytes.
  if (static_cast<int>(title.size()) <= width) return std::string(title);
  std::size_t slash = title.rfind('/');
  // With no slash to cut at, the title is returned whole and may be wider than asked; a cut title
  // is not measured again either.
  if (slash == std::string_view::npos) return std::string(title);
  return std::string(title.substr(slash));
}

std::string ScrollMarks(const ViewState& view) {
  // These are the same tests ScrollLeft and ScrollRight make, so an arrow appears exactly when
  // that key would move the view. Change them together.
  bool left = view.offset > kScrollStep;
  bool right = view.longest_line - view.width >= view.offset;
  std::string marks(kScrollMarkLength, static_cast<char>(kMarkLine));
  // "More" takes the four middle places of the six, leaving one at each end for an arrow or a
  // piece of border line.
  if (left || right) marks.replace(1, kMarkMore.size(), kMarkMore);
  if (left) marks.front() = static_cast<char>(kMarkLeftArrow);
  if (right) marks.back() = static_cast<char>(kMarkRightArrow);
  return marks;
}

std::string ShownText(std::string_view line, int offset, int width) {
  std::string shown(static_cast<std::size_t>(std::max(width, 0)), ' ');
  std::size_t from = static_cast<std::size_t>(std::max(offset, 1) - 1);
  // An offset past the end of the line leaves all blanks; the check also keeps substr from
  // throwing.
  if (from < line.size()) {
    std::string_view part = line.substr(from, shown.size());
    std::copy(part.begin(), part.end(), shown.begin());
  }
  return shown;
}

bool FetchViewLine(UiContext& ui, const ViewState& view, std::int64_t index, std::string& text,
                   std::string_view label) {
  text.clear();
  // After an abort, or for an index outside the range, the answer is false with empty text and no
  // error box.
  if (view.source == nullptr || ui.host.aborted()) return false;
  if (index < view.first_line || index > view.last_line) return false;
  Status status = view.source->Fetch(index, text);
  if (status == kOk) return true;
  // Fetch may have left part of a line behind, and the caller draws text whatever the result.
  text.clear();
  ui.host.Fail(status, label);
  return false;
}

void PrntDisplay(UiContext& ui, ViewState& view) {
  CellStore& cells = ui.cells();
  const ScreenAttributes& attributes = ui.attributes();
  if (view.draw_title) {
    std::string title = FittedTitle(view.title, view.width);
    // Half the title is taken from the middle of the window: with left edge 1, width 28 and a
    // title of 15, the column is 1 + 14 - 7 = 8.
    int column = view.window_left + view.width / 2 - static_cast<int>(title.size()) / 2;
    PrintAt(cells, title, kPage, view.window_top, column, attributes.frame);
  }
  std::string line;
  std::int64_t index = view.top_line;
  for (int row = view.first_text_row; row <= view.last_text_row; ++row, ++index) {
    bool shown = index <= view.last_line;
    if (shown) FetchViewLine(ui, view, index, line, "PrntDisplay");
    else line.clear();
    // Index 0 marks a row past the listing, for which WriteRow looks up no partner and calls no
    // style.
    WriteRow(ui, view, row, shown ? index : 0, line);
  }
  // The grid never scrolls sideways: its double frame keeps its own line.
  if (view.view == kViewGrid) return;
  std::string marks = ScrollMarks(view);
  int border = view.last_text_row + 1;
  // The marks stand at both ends of the bottom border; for a text area from column 2 with width
  // 78, the right copy starts at 2 + 78 - 6 = 74.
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
  view.bar_drawn = false;
  const std::vector<Attribute>& own = view.bar_own_attributes;
  // Saved attributes that do not match the drawn width cannot be put back cell by cell, so the row
  // falls back to the normal colour.
  if (static_cast<int>(own.size()) != view.bar_width_drawn) {
    SetAttributes(ui.cells(), kPage, view.bar_row_drawn, view.first_text_column,
                  ui.attributes().normal, view.bar_width_drawn);
    return;
  }
  long offset = CellStore::CellOffset(kPage, view.bar_row_drawn, view.first_text_column);
  for (Attribute a : own) {
    ui.cells().SetAttr(offset, a);
    offset += kCellBytes;
  }
}

void ShowCursorBar(UiContext& ui, ViewState& view) {
  if (view.rows < 1 || view.width < 1) return;  // a window of its frame alone
  std::string shown(static_cast<std::size_t>(std::max(view.width, 0)), ' ');
  // The text comes from the screen and not the source, so the bar's colour follows what the row
  // shows at the current offset.
  ReadScreenText(ui.cells(), shown, kPage, view.bar_row, view.first_text_column, view.width);
  // Must come before the attributes are saved below: when the bar is repainted on the same row,
  // its own colour would otherwise be saved as the line's.
  ClearCursorBar(ui, view);
  bool blank = std::all_of(shown.begin(), shown.end(), [](char c) { return c == ' '; });
  const ScreenAttributes& attributes = ui.attributes();
  Attribute bar = blank ? attributes.bar : attributes.cursor;
  std::vector<Attribute>& own = view.bar_own_attributes;
  own.clear();
  // Looked up by current_line while the cells are found by bar_row, so the two must name the same
  // line by now.
  std::vector<bool> lit = LitCells(ui, view);
  long offset = CellStore::CellOffset(kPage, view.bar_row, view.first_text_column);
  for (int i = 0; i < view.width; ++i, offset += kCellBytes) {
    own.push_back(ui.cells().AttrAt(offset));
    ui.cells().SetAttr(offset, UnderBar(own.back(), lit[static_cast<std::size_t>(i)], bar));
  }
  view.bar_drawn = true;
  view.bar_row_drawn = view.bar_row;
  view.bar_width_drawn = view.width;
}

}  // namespace parvex
