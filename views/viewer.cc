// Display's keys in the list views.
#include "views/viewer.h"

#include "toolbox/screen/keys.h"
#include "views/display_grid.h"
#include "views/viewer_moves.h"
#include "views/viewer_paint.h"

namespace parvex {
namespace {

// Turns the scan code in view.key into one movement of the view and the drawing it needs. Display
// clears the message first, so a movement with nothing to say leaves none, then sends grid views
// to DisplayGrid and, in the plain key mode, list views here. A line up or down leaves the bar to
// the caller's repaint, while Home and End paint it themselves.
void ListKey(UiContext& ui, ViewState& view) {
  switch (view.key) {
    case kScanLeft:
    case kScanCtrlLeft:
      ScrollLeft(ui, view);
      break;
    case kScanRight:
    case kScanCtrlRight:
      ScrollRight(ui, view);
      break;
    case kScanDown:
      MoveDown(ui, view);
      break;
    case kScanUp:
      MoveUp(ui, view);
      break;
    case kScanHome:
      if (view.current_line != view.top_line || view.bar_row != view.first_text_row) {
        GoWindowTop(view);
        ShowCursorBar(ui, view);
      }
      break;
    case kScanEnd:
      GoWindowBottom(view);
      ShowCursorBar(ui, view);
      break;
    case kScanPgDn:
      PageDown(ui, view);
      break;
    case kScanPgUp:
      PageUp(ui, view);
      break;
    case kScanCtrlHome:
      GoFirstPage(ui, view);
      break;
    case kScanCtrlEnd:
      GoLastPage(ui, view);
      break;
    default:
      break;
  }
}

}  // namespace

void Display(UiContext& ui, ViewState& view, int mode) {
  view.message = kNoMessage;
  if (view.view == kViewGrid) {
    DisplayGrid(ui, view, mode);
  } else if (mode == kDisplayKey) {
    ListKey(ui, view);
  }
}

void StartView(UiContext& ui, ViewState& view) {
  view.StartAt(view.first_line, view.last_line);
  // Set for this one drawing only, so that later redraws of the text area leave the title alone.
  view.draw_title = true;
  PrntDisplay(ui, view);
  view.draw_title = false;
  ShowCursorBar(ui, view);
}

}  // namespace parvex
