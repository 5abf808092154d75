// Moving between differences and searching in a view. `]` and `[` put the bar on the next and
// the previous difference: in the Composite the first line of a run of marked lines, in the
// Delta (every line marked) a line whose mark differs from the line above or whose number
// does not follow on from it. `/` and `?` ask for a text and put the bar on the next or the
// previous line whose own text holds it (ignoring case when the comparison did); `n` and `N`
// search for the last text again, forward and backward. A search wraps at the end of the
// listing with message 4 or 5 of the message table; a text found nowhere is said in a box.
//
// A jump reads the lines between the bar and the line it lands on, and a search at most every
// line once; the window is drawn again only when the line found lies outside it. One that
// reads many lines says so and can be stopped with Esc, leaving the bar where it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/ui_context.h"
#include "views/view_state.h"

namespace parvex {

constexpr int kMessageReturnedToTop = 4;
constexpr int kMessageReturnedToBottom = 5;
constexpr int kSearchEntryLength = 40;
constexpr int kSearchPromptRow = 2;
constexpr int kSearchEntryRow = 5;

// The last text searched for, kept across the two views.
struct SearchState {
  std::string text;
};

// How a jump or a search ended: on a line, with no line to go to, or stopped by the user
// (see long_search.h).
enum class SearchEnd { kFound, kNone, kStopped };
struct SearchResult {
  SearchEnd end = SearchEnd::kNone;
  std::int64_t line = 0;  // the line found
  bool wrapped = false;   // found past the listing's end (searches only)
};

// The difference that follows from the bar in a direction.
SearchResult NextDifference(UiContext& ui, const ViewState& view, bool forward);

// The next line (forward) or the previous one holding text, wrapping at the listing's end.
SearchResult FindText(UiContext& ui, const ViewState& view, std::string_view text, bool forward);

// The bar on line target, the window moved so that it shows it when it did not.
void PutBarOn(UiContext& ui, ViewState& view, std::int64_t target);

// `]` `[`: the bar on the next or previous difference; message 2 or 3 when there is none.
void JumpToDifference(UiContext& ui, ViewState& view, bool forward);

// A search for text from the bar: the bar on the line found (message 4 or 5 when it wrapped),
// or the box that says the text is nowhere.
void SearchFor(UiContext& ui, ViewState& view, const std::string& text, bool forward);

// `/` `?`: the text asked for in an entry box (Esc or an empty text: nothing), kept in search,
// and searched for.
void AskAndSearch(UiContext& ui, ViewState& view, SearchState& search, bool forward);

// The box of a text found nowhere.
std::string NotFoundText(std::string_view text);

}  // namespace parvex
