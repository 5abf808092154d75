// Line-mode changes through the toolbox, with the line mode read back after each.
#include "shell/line_mode_switch.h"

#include "toolbox/screen/line_modes.h"
#include "toolbox/screen/video.h"

namespace parvex {

// Sets the number of text rows and then records the mode the terminal reports, so the state stays
// right even if a request is not met. A row count other than 50 or 43 selects 80x25. The callers
// share display and do nothing when the lines cannot be switched.
void SetScreenRows(Terminal& terminal, DisplayState& display, int rows) {
  if (rows == kLines50) {
    (void)SetLines50(terminal);  // the mode that was set is read back below
  } else if (rows == kLines43) {
    (void)SetLines43(terminal);
  } else {
    SetMode80x25(terminal);
  }
  display.video = DetectVideo(terminal);
  display.line_mode = LineModeFromRows(display.video.rows);
}

void SwitchLineMode(Terminal& terminal, ShellScreen& screen, const WindowContent& content,
                    const FitRules& rules) {
  DisplayState& display = screen.display;
  if (!display.can_switch_lines) return;
  // Toggles: 25 lines go to max_lines, and any other mode goes back to 25.
  SetScreenRows(terminal, display, display.line_mode == kLines25 ? display.max_lines : kLines25);
  // Runs after the switch, when screen.display already holds the mode that was read back.
  LoadWindows(screen, content, rules);
  terminal.cursor().visible = false;
}

void ApplyLineModeWish(Terminal& terminal, DisplayState& display) {
  if (!display.can_switch_lines) return;
  SetScreenRows(terminal, display, display.large_screen ? display.max_lines : kLines25);
}

void RestoreStartLines(Terminal& terminal, DisplayState& display) {
  if (!display.can_switch_lines) return;
  SetScreenRows(terminal, display, display.start_lines);
}

}  // namespace parvex
