// The movements of a view that Display's keys are made of, shared by the list views and the
// Select File grid: one line down or up (moving the bar, or scrolling the text by one line),
// paging, the jumps to the window's and the listing's ends, and the sideways scroll. Each
// reads only the lines it draws.
#pragma once

#include "shell/ui_context.h"
#include "views/view_state.h"

namespace parvex {

// The beep of a refused sideways scroll.
constexpr Tone kRefusedScrollTone{660, 0.7};

// One line down; at the last line message 2 and false.
bool MoveDown(UiContext& ui, ViewState& view);
// One line up; at the first line message 3 and false.
bool MoveUp(UiContext& ui, ViewState& view);
// The text area moved by one line for a move past the edge row (down: toward the end).
void ScrollOneLine(UiContext& ui, ViewState& view, bool down);

// The bar on the top, or on the bottom, line of the window.
void GoWindowTop(ViewState& view);
void GoWindowBottom(ViewState& view);

void PageDown(UiContext& ui, ViewState& view);
void PageUp(UiContext& ui, ViewState& view);
// The first, or the last, page of the listing (Ctrl+Home, Ctrl+End).
void GoFirstPage(UiContext& ui, ViewState& view);
void GoLastPage(UiContext& ui, ViewState& view);

// Sideways by the scroll step; a refused scroll beeps.
void ScrollLeft(UiContext& ui, ViewState& view);
void ScrollRight(UiContext& ui, ViewState& view);

// Paints what marks the current line: the cursor bar, or the grid's cell highlight.
void MarkCurrent(UiContext& ui, ViewState& view);

}  // namespace parvex
