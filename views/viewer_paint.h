// Drawing a view: the whole text area with its title and scroll marks (PrntDisplay), one line
// in the bar row (PrntLine), and the cursor bar (ShowCursorBar). Lines are read from the
// view's line source only for the rows drawn; a failed read goes to the fatal-error box under
// the drawing step's name and the row is shown blank.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ui_context.h"
#include "views/view_state.h"

namespace parvex {

// The scroll-mark characters of the bottom border.
constexpr std::uint8_t kMarkLeftArrow = 27;
constexpr std::uint8_t kMarkRightArrow = 26;
constexpr std::uint8_t kMarkLine = 196;
constexpr std::string_view kMarkMore = "More";
constexpr int kScrollMarkLength = 6;

// The title as it fits the width: a longer one is cut to its part from the last "/" on.
std::string FittedTitle(std::string_view title, int width);

// The six-character scroll marks for the state's offset, width and longest line.
std::string ScrollMarks(const ViewState& view);

// The part of a stored line that a view shows: from the offset, width characters, padded
// with blanks.
std::string ShownText(std::string_view line, int offset, int width);

// Reads line index of the view's source; a failure goes to the fatal-error box under label
// and leaves text empty. Nothing is read once the run has been aborted.
bool FetchViewLine(UiContext& ui, const ViewState& view, std::int64_t index, std::string& text,
                   std::string_view label);

// Redraws the text area from the top line; the title when draw_title is set; the scroll marks.
void PrntDisplay(UiContext& ui, ViewState& view);
// Writes the current line in the bar row.
void PrntLine(UiContext& ui, ViewState& view);
// Repaints the bar on the bar row: AttrBar on a blank row, AttrCursor on one with text.
void ShowCursorBar(UiContext& ui, ViewState& view);
// Takes the drawn bar off (its cells back to AttrNormal).
void ClearCursorBar(UiContext& ui, ViewState& view);

}  // namespace parvex
