// Changes of the line mode during a run: the switch the main menu and the viewer ask for after
// the options changed, the mode the main loop starts in, and the start-up mode put back at
// exit. After each change the line mode is read back from the rows the display now has.
#pragma once

#include "shell/shell_screen.h"
#include "toolbox/screen/terminal.h"

namespace parvex {

// Sets the screen to rows (43 or 50: the large mode; anything else: 80x25) and reads the line
// mode back into display.
void SetScreenRows(Terminal& terminal, DisplayState& display, int rows);

// SwitchLineMode: nothing unless the lines can switch; else from 25 rows to the large mode or
// back, then LoadWindows and the cursor hidden.
void SwitchLineMode(Terminal& terminal, ShellScreen& screen, const WindowContent& content,
                    const FitRules& rules);

// At the start of the main loop: the large mode when it is wished, else 25 rows (only when the
// lines can switch).
void ApplyLineModeWish(Terminal& terminal, DisplayState& display);

// At exit: back to the start-up rows (only when the lines can switch).
void RestoreStartLines(Terminal& terminal, DisplayState& display);

}  // namespace parvex
