// DoService and DoService1: one of the two views driven key by key, entered afresh or taken up
// again where it was left, and left with Esc or for the other view.
#include <algorithm>

#include "shell/dialogs.h"
#include "shell/message_table.h"
#include "shell/shell_screen.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"
#include "views/service_loop.h"
#include "views/view_commands.h"
#include "views/viewer.h"
#include "views/viewer_paint.h"

namespace parvex {
namespace {

// Runs one of the two views from entry to exit. RunView enters the view, lets ViewKeys read keys
// until one ends it, then leaves it in the way that fits, and returns the window to go to next, or
// 0 for none. Entry and exit share slots_, with a save slot per window, and views_, whose saved
// flag decides whether the next entry starts afresh or resumes.
constexpr int kPage = 0;
constexpr int kGetWindowOnly = 2;

int WindowOf(int which) { return which == 0 ? kCompositeWindow : kDeltaWindow; }
const char* LabelOf(int which) { return which == 0 ? "DoService" : "DoService1"; }

// The window's top border line written again in attribute: the title lights up or dims.
void RepaintTopBorder(UiContext& ui, const ViewState& view, Attribute attribute) {
  // Two more than the text width, to take in both corners of the frame.
  std::string border(static_cast<std::size_t>(view.width + 2), ' ');
  ReadScreenText(ui.cells(), border, kPage, view.window_top, view.window_left, view.width + 2);
  PrintAt(ui.cells(), border, kPage, view.window_top, view.window_left, attribute);
}

const MessageTable& Messages() {
  static const MessageTable table;
  return table;
}

}  // namespace

// The view keeps only a pointer to source_, so the source has to live as long as the state does.
// Browsing passes a record width of 0 whatever the listing says.
ViewState ServiceLoop::FreshState(int which, const ScreenRect& window) const {
  int number = WindowOf(which);
  ViewState view;
  view.view = number;
  view.source = &source_;
  view.SetWindow(window);
  const LineRange& range = which == 0 ? listing_.first : listing_.second;
  view.StartAt(range.first, range.last);
  view.offset = listing_.browsing ? kBrowseStartOffset : kCompareStartOffset;
  view.longest_line = listing_.longest_line;
  view.record_width = listing_.browsing ? 0 : listing_.record_width;
  view.ignore_case = listing_.ignore_case;
  view.title = listing_.browsing ? BrowseTitle(names_, number)
                                 : ui_.screen.windows.title(number);
  return view;
}

void ServiceLoop::EnterView(int which) {
  int number = WindowOf(which);
  ViewRun& run = views_[which];
  if (!run.saved) {
    // Slot 0 means the window has none yet. The screen depth after the first GetWindow becomes its
    // slot, and later fresh entries save into that same slot.
    bool first_use = slots_[number] == 0;
    ScreenRect window = GetWindow(ui_.screen, first_use ? kGetWindowForSave : kGetWindowOnly,
                                  number);
    if (first_use) slots_[number] = ui_.screen.depth;
    SaveRect(slots_[number], window, kFrameSingle, LabelOf(which));
    run.state = FreshState(which, window);
    StartView(ui_, run.state);
    ui_.terminal.FlushKeys();
  } else {
    ScreenRect window = GetWindow(ui_.screen, kGetWindowOnly, number);
    RestoreRect(slots_[number], window, LabelOf(which));
    // LeaveForOther dimmed the border and cleared the bar before it saved this image, so both have
    // to be drawn again.
    RepaintTopBorder(ui_, run.state, ui_.attributes().frame);
    ShowCursorBar(ui_, run.state);
  }
  PrintAt(ui_.cells(), ViewBar(names_, number), kPage, 1, 1, ui_.attributes().frame);
}

// Returns the other window's number for a switch, or 0 for Esc and for an aborted host, which
// RunView therefore treats alike.
int ServiceLoop::ViewKeys(int which) {
  ViewState& view = views_[which].state;
  int number = WindowOf(which);
  char other_key = which == 0 ? kScanF3 : kScanF2;
  int other_view = which == 0 ? kDeltaWindow : kCompositeWindow;
  while (!ui_.host.aborted()) {
    ShowPosition(ui_, number, static_cast<int>(view.current_line),
                 static_cast<int>(view.last_line), static_cast<int>(view.first_line));
    ui_.terminal.set_mouse_wanted(true);
    std::string key = ui_.terminal.WaitKey();
    ui_.terminal.set_mouse_wanted(false);
    // A message stays up until the next key, which takes it down before it is acted on.
    if (ui_.dialogs.prompt_shown) {
      std::string none;
      PromptBoxNew(ui_, false, kMessageRow, none);
    }
    // Tab and Shift+Tab are rewritten as the other view's function key, F3 from the first view and
    // F2 from the second, so the switch below handles them too.
    if (key == PlainKey(kKeyTab) || ScanCodeOf(key) == kScanShiftTab) {
      key = ExtendedKey(other_key);
    }
    if (key == PlainKey(kKeyEsc)) return 0;
    char scan = ScanCodeOf(key);
    // Each scan code from F1 to F6 ends in this branch and never reaches Display. F6 has no effect
    // while browsing.
    if (scan >= kScanF1 && scan <= kScanF6) {
      if (scan == kScanF1) {
        HelpWindow(ui_, which == 0 ? kFirstViewHelp : kSecondViewHelp);
      } else if (scan == other_key) {
        return other_view;
      } else if (scan == kScanF6 && !listing_.browsing) {
        actions_.SaveAndPrint(ui_, number);
      }
      // The view's own key, F4 and F5 do nothing here.
    } else if (scan != 0 || IsViewCommand(key)) {
      // Display takes its key from view.key. A key with scan code 0 gets here only if
      // IsViewCommand accepted it.
      if (scan != 0) {
        view.key = scan;
        Display(ui_, view);
      } else {
        ViewCommand(ui_, view, key, search_);
      }
      ShowCursorBar(ui_, view);
      if (view.message != kNoMessage) {
        std::string text = Messages()[view.message];
        PromptBoxNew(ui_, false, kMessageRow, text);
        // Reset once shown, so that a later key does not bring the same message up again.
        view.message = kNoMessage;
      }
    }
    // Drops the keys that queued up while this one was handled, so a held key does not run on
    // after its release.
    ui_.terminal.FlushKeys();
  }
  return 0;
}

// With saved cleared, the next EnterView builds the state anew from the listing; the slot number
// stays for reuse.
void ServiceLoop::LeaveWithEsc(int which) {
  int number = WindowOf(which);
  ScreenRect window = GetWindow(ui_.screen, kGetWindowOnly, number);
  RestoreRect(slots_[number], window, LabelOf(which));
  views_[which].saved = false;
}

// The bar and border change before SaveRect, so the saved image is that of an inactive view.
// run.state is left alone, which is how the view later resumes at the same line.
void ServiceLoop::LeaveForOther(int which) {
  int number = WindowOf(which);
  ViewRun& run = views_[which];
  ClearCursorBar(ui_, run.state);
  RepaintTopBorder(ui_, run.state, ui_.attributes().normal);
  ScreenRect window = GetWindow(ui_.screen, kGetWindowOnly, number);
  SaveRect(slots_[number], window, 0, LabelOf(which));
  run.saved = true;
}

int ServiceLoop::RunView(int which) {
  EnterView(which);
  int next = 0;
  // During StartSplit no key is read: each view counts as left for the other one, so it is drawn,
  // saved and ready to resume.
  if (split_setup_) {
    next = which == 0 ? kDeltaWindow : kCompositeWindow;
  } else {
    next = ViewKeys(which);
  }
  if (next == 0) {
    LeaveWithEsc(which);
  } else {
    LeaveForOther(which);
  }
  return next;
}

}  // namespace parvex
