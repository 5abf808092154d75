// The keys of a view beyond the viewer's own table, which the service loop passes here: `]`
// `[` `/` `?` `n` `N` (see view_search.h), and the mouse: the wheel scrolls the view under the
// pointer by three lines, a click on one of its lines puts the bar there.
#pragma once

#include <string_view>

#include "shell/ui_context.h"
#include "views/view_search.h"
#include "views/view_state.h"

namespace parvex {

constexpr int kWheelLines = 3;

// True for a key that ViewCommand acts on.
bool IsViewCommand(std::string_view key);

// Acts on key in view; afterwards the caller repaints the bar and shows view.message, as after
// Display.
void ViewCommand(UiContext& ui, ViewState& view, std::string_view key, SearchState& search);

// The view moved by lines (down: toward the end), the bar kept on its line while that stays in
// the window, else on the nearest line that does; nothing at the end it moves to.
void ScrollView(UiContext& ui, ViewState& view, std::int64_t lines);

}  // namespace parvex
