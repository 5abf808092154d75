// The view's own keys and its mouse.
#include "views/view_commands.h"

#include <algorithm>

#include "toolbox/screen/mouse_keys.h"
#include "views/viewer_moves.h"
#include "views/viewer_paint.h"

namespace parvex {
namespace {

// Carries out the view keys that do not go to Display: searches, jumps between differences and the
// mouse. The caller filters keys with IsViewCommand; ViewCommand then clears the old message and
// picks the action. The caller owns the SearchState, which lets a repeat key find the text of an
// earlier search.
constexpr char kNextDifference = ']';
constexpr char kPreviousDifference = '[';
constexpr char kSearchForward = '/';
constexpr char kSearchBackward = '?';
constexpr char kRepeatForward = 'n';
constexpr char kRepeatBackward = 'N';
// Has to list each character that the switch in ViewCommand handles, since the key loop drops a
// plain key not found here.
constexpr std::string_view kCommandKeys = "][/?nN";

bool InsideTextArea(const ViewState& view, const MouseKey& mouse) {
  return mouse.row >= view.first_text_row && mouse.row <= view.last_text_row &&
         mouse.column >= view.first_text_column &&
         mouse.column < view.first_text_column + view.width;
}

void Mouse(UiContext& ui, ViewState& view, const MouseKey& mouse) {
  if (!InsideTextArea(view, mouse)) return;
  switch (mouse.event) {
    case MouseEvent::kWheelUp:
      ScrollView(ui, view, -kWheelLines);
      break;
    case MouseEvent::kWheelDown:
      ScrollView(ui, view, kWheelLines);
      break;
    case MouseEvent::kClick: {
      std::int64_t line = view.top_line + (mouse.row - view.first_text_row);
      if (line <= view.last_line) PutBarOn(ui, view, line);
      break;
    }
  }
}

void Repeat(UiContext& ui, ViewState& view, const SearchState& search, bool forward) {
  if (search.text.empty()) {
    ui.terminal.Sound(kRefusedScrollTone);  // nothing searched for yet
    return;
  }
  SearchFor(ui, view, search.text, forward);
}

}  // namespace

bool IsViewCommand(std::string_view key) {
  if (ParseMouseKey(key)) return true;
  return key.size() == 1 && kCommandKeys.find(key[0]) != std::string_view::npos;
}

void ViewCommand(UiContext& ui, ViewState& view, std::string_view key, SearchState& search) {
  view.message = kNoMessage;
  if (view.view == kViewGrid) return;
  if (std::optional<MouseKey> mouse = ParseMouseKey(key)) {
    Mouse(ui, view, *mouse);
    return;
  }
  switch (key.empty() ? '\0' : key[0]) {
    case kNextDifference: JumpToDifference(ui, view, true); break;
    case kPreviousDifference: JumpToDifference(ui, view, false); break;
    case kSearchForward: AskAndSearch(ui, view, search, true); break;
    case kSearchBackward: AskAndSearch(ui, view, search, false); break;
    case kRepeatForward: Repeat(ui, view, search, true); break;
    case kRepeatBackward: Repeat(ui, view, search, false); break;
    default: break;
  }
}

void ScrollView(UiContext& ui, ViewState& view, std::int64_t lines) {
  // The top that puts the last line on the bottom row: 30 lines in nine rows give 22. A listing
  // shorter than the window would give less than first_line, and std::clamp needs its upper bound
  // no lower than its lower one.
  std::int64_t highest_top = std::max(view.first_line, view.last_line - view.rows + 1);
  std::int64_t top = std::clamp(view.top_line + lines, view.first_line, highest_top);
  if (top == view.top_line) return;
  view.top_line = top;
  view.bottom_line = top + view.rows - 1;
  view.current_line = std::clamp(view.current_line, top, std::min(view.bottom_line, view.last_line));
  view.bar_row = view.first_text_row + static_cast<int>(view.current_line - top);
  // The text is about to be redrawn without the bar, which the caller paints afterwards.
  view.bar_drawn = false;
  PrntDisplay(ui, view);
}

}  // namespace parvex
