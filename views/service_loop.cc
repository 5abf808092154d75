// Service: the Function Bar loop, and the dispatch that runs it again after a line-mode change.
#include "views/service_loop.h"

#include "shell/line_mode_switch.h"
#include "shell/shell_screen.h"
#include "toolbox/screen/screen_stack.h"
#include "toolbox/screen/screen_text.h"
#include "views/pick_box.h"

namespace parvex {
namespace {

constexpr int kFunctionBarFirstItem = 3;  // the F1 line; the two lines above are its heading
constexpr int kEnterItemShift = 2;        // Enter on item i is function i - 2
// As a pending function it means that the pick box must ask the user.
constexpr int kNoFunction = 0;
constexpr int kFunctionFirstView = 2;
constexpr int kFunctionSecondView = 3;
constexpr int kFunctionOptions = 4;
constexpr int kFunctionSplit = 5;
constexpr int kFunctionFiles = 6;
constexpr int kEscFunction = -1;

// A browse shows the names as they were entered, while a comparison drops the folders.
BarNames NamesFor(const ServiceListing& listing) {
  BarNames names;
  names.browsing = listing.browsing;
  if (listing.browsing) {
    names.file1 = listing.file1;
    names.file2 = listing.file2;
  } else {
    names.file1 = std::string(NameWithoutFolder(listing.file1));
    names.file2 = std::string(NameWithoutFolder(listing.file2));
  }
  return names;
}

}  // namespace

// The listing, source and actions are held by reference and must outlive the loop.
ServiceLoop::ServiceLoop(UiContext& ui, const ServiceListing& listing, const LineSource& source,
                         ServiceActions& actions)
    : ui_(ui), listing_(listing), source_(source), actions_(actions), names_(NamesFor(listing)) {}

// Numbers of zero or below pass silently.
void ServiceLoop::ReportStack(Status status, const char* label) {
  if (status.number() > 0) ui_.host.Fail(status, label);
}

void ServiceLoop::SaveRect(int slot, const ScreenRect& rect, int frame, const char* label) {
  ReportStack(ScreenStack(ui_.cells(), ui_.attributes().frame, ui_.screen.stack, kStackSave, 0,
                          rect.top, rect.left, rect.bottom, rect.right, slot, frame),
              label);
}

void ServiceLoop::RestoreRect(int slot, const ScreenRect& rect, const char* label) {
  ReportStack(ScreenStack(ui_.cells(), ui_.attributes().frame, ui_.screen.stack, kStackRestore,
                          0, rect.top, rect.left, rect.bottom, rect.right, slot, 0),
              label);
}

// The full-screen rows of windows 2 and 3 (or the split rows), fitted to their line counts.
void ServiceLoop::FitViewWindows() {
  WindowTable& windows = ui_.screen.windows;
  int line_mode = ui_.screen.display.line_mode;
  int first_row = kCompositeWindow;
  int second_row = kDeltaWindow;
  if (split_view_) {
    bool above = actions_.SplitOptionII();
    first_row = above ? kSplitIICompositeWindow : kSplitICompositeWindow;
    second_row = above ? kSplitIIDeltaWindow : kSplitIDeltaWindow;
  }
  // The chosen table row is copied into windows 2 and 3, so the rest of the code uses the same two
  // window numbers with or without a split. Starting from the table also undoes an earlier
  // fitting.
  windows.rect(kCompositeWindow) = TableWindow(line_mode, first_row);
  windows.title(kCompositeWindow) = std::string(TableTitle(first_row));
  windows.rect(kDeltaWindow) = TableWindow(line_mode, second_row);
  windows.title(kDeltaWindow) = std::string(TableTitle(second_row));
  FitRules rules{ui_.screen.display.large_screen, split_view_, actions_.SplitOptionII()};
  // The count is capped at 50 while it still has 64 bits, so a huge listing cannot overflow the
  // int.
  FitWindow(windows, kDeltaWindow, static_cast<int>(std::min<std::int64_t>(
                                       listing_.second.count(), kLines50)),
            rules);
  FitWindow(windows, kCompositeWindow, static_cast<int>(std::min<std::int64_t>(
                                           listing_.first.count(), kLines50)),
            rules);
}

// Compares the wish with what is shown: large wanted at 25 lines gives true, large wanted at 50
// lines gives false.
bool ServiceLoop::LineModeChangeWanted() const {
  const DisplayState& display = ui_.screen.display;
  if (!display.can_switch_lines) return false;
  bool large_shown = display.line_mode != kLines25;
  return display.large_screen != large_shown;
}

ServiceEnd ServiceLoop::Run() {
  Terminal& terminal = ui_.terminal;
  std::string bar = ServiceBar(names_);
  terminal.FlushKeys();
  FitViewWindows();
  ScreenRect main = GetWindow(ui_.screen, kGetWindowForSave, kMainScreenWindow);
  // The current depth becomes the slot, and it has to be read before the save.
  slots_[kMainScreenWindow] = ui_.screen.depth;
  SaveRect(slots_[kMainScreenWindow], main, 0, "Service");
  terminal.cursor().visible = false;
  PrintAt(ui_.cells(), bar, 0, 1, 1, ui_.attributes().frame);

  // A function to run without asking, set when a view hands over to the other one.
  int pending = kNoFunction;
  while (!ui_.host.aborted()) {
    int function = pending;
    if (function == kNoFunction) {
      PrintAt(ui_.cells(), bar, 0, 1, 1, ui_.attributes().frame);
      int menu = listing_.browsing ? kBrowseFunctionBarMenu : kFunctionBarMenu;
      PickResult pick = PickBox(ui_, menu, kFunctionBarFirstItem, kFunctionBarFirstItem);
      if (pick.exit_key == kExitEsc) function = kEscFunction;
      else if (pick.exit_key == kExitEnter) function = pick.item - kEnterItemShift;
      else function = pick.item;
    }
    if (function == kEscFunction) break;

    int returned = 0;
    int go_on = kNoFunction;
    switch (function) {
      case kFunctionFirstView:
      case kFunctionSecondView: {
        int which = function == kFunctionFirstView ? 0 : 1;
        returned = RunView(which);
        views_[which].suspended = returned != 0;
        // Esc in a view goes back to the other one if that was left by a switch. After F2 and then
        // F3 the first view is suspended, so Esc in the second sets go_on to F2; the next Esc
        // finds nothing suspended and leads to the Function Bar.
        if (returned == 0 && views_[1 - which].suspended) {
          go_on = which == 0 ? kFunctionSecondView : kFunctionFirstView;
        }
        break;
      }
      case kFunctionFiles:
        if (!listing_.browsing) actions_.SaveAndPrint(ui_, kFilesWindow);
        break;
      case kFunctionSplit:
        StartSplit();
        go_on = kFunctionFirstView;
        break;
      case kFunctionOptions:
        actions_.ChangeOptions(ui_);
        // Leaves without restoring the main screen. RunServices then switches the mode and empties
        // the stack.
        if (LineModeChangeWanted()) return ServiceEnd::kLineModeChange;
        break;
      default:
        break;
    }
    // The main screen comes back, and a split ends, when neither view is waiting to be taken up
    // again.
    if (ui_.screen.depth > 1 && !views_[0].suspended && !views_[1].suspended) {
      RestoreRect(slots_[kMainScreenWindow], main, "Service");
      if (split_view_) EndSplit();
    }
    pending = returned != 0 ? returned : go_on;
    terminal.FlushKeys();
  }
  // Also reached when the host has aborted; RunServices stops in both cases.
  return ServiceEnd::kEsc;
}

void RunServices(UiContext& ui, const ServiceListing& listing, const LineSource& source,
                 ServiceActions& actions) {
  while (true) {
    // A new loop for each pass, so the views, the slots and the last search text start afresh
    // after a mode change.
    ServiceEnd end = ServiceLoop(ui, listing, source, actions).Run();
    if (end != ServiceEnd::kLineModeChange || ui.host.aborted()) return;
    WindowContent content;
    content.delta_lines = static_cast<int>(std::min<std::int64_t>(listing.second.count(), kLines50));
    content.composite_lines = static_cast<int>(std::min<std::int64_t>(listing.first.count(), kLines50));
    FitRules rules{ui.screen.display.large_screen, false, actions.SplitOptionII()};
    SwitchLineMode(ui.terminal, ui.screen, content, rules);
    // The saved images belong to the old line mode, so the next run starts again with slot 0.
    ui.screen.depth = 0;
  }
}

}  // namespace parvex
