// Window loading, window look-up and the screen stack's start.
#include "shell/shell_screen.h"

#include "toolbox/screen/screen_stack.h"

namespace parvex {

// Builds the screen state from the window table and starts the screen stack. The steps of
// LoadWindows depend on their order: Read replaces the titles, so the sort note is not appended
// twice, and fitting comes last because it shrinks the coordinates just read. PrepareScreen runs
// it on new arrays.
void LoadWindows(ShellScreen& screen, const WindowContent& content, const FitRules& rules) {
  WindowTable& windows = screen.windows;
  windows.Read(screen.display.line_mode);
  windows.RecordSelectionWindows();
  windows.title(windows.select_file_window()) += kSelectFileSortNote;
  FitWindow(windows, kDeltaWindow, content.delta_lines, rules);
  FitWindow(windows, kCompositeWindow, content.composite_lines, rules);
  FitWindow(windows, windows.select_file_window(), content.listing_rows, rules);
}

// The rectangle is a copy, so the caller cannot alter the table through it.
ScreenRect GetWindow(ShellScreen& screen, int operation, int window) {
  if (operation == kGetWindowForSave) ++screen.depth;
  return screen.windows.rect(window);
}

void InitWind(Terminal& terminal, ShellScreen& screen, Host& host) {
  Status status = ScreenStack(terminal.cells(), screen.display.attributes.frame, screen.stack,
                              kStackInitialise, 0, 0, 0, 0, 0, kStackSlots, kStackBufferBytes);
  // Only a status number above 0 counts as a failure.
  if (status.number() > 0) host.ShowFatalError(status, "InitWind");
}

void PrepareScreen(Terminal& terminal, ShellScreen& screen, const WindowContent& content,
                   const FitRules& rules, Host& host) {
  screen.windows = WindowTable();
  LoadWindows(screen, content, rules);
  InitWind(terminal, screen, host);
  screen.depth = 0;
}

}  // namespace parvex
