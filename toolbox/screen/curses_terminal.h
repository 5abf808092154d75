// The real terminal layer, over ncursesw. It shows the first line-mode rows of page 0 at the
// top left of the terminal, each cell as its code page 437 glyph in the cell's colours (the 16
// PC colours; bright foregrounds as bold and blink as blink or bold where the terminal has
// fewer), places the cursor with its shape and visibility, reads keys into the program's key
// texts, and rings the bell for tones. It works on the terminal's alternate screen and puts
// the terminal back when it is destroyed, when the program calls exit, and on the signals of
// TerminalRestorer.
#pragma once

#include <memory>

#include "toolbox/screen/terminal.h"

namespace parvex {

// Opens the real terminal on standard output, with the keys from standard input, or from the
// controlling terminal (/dev/tty) when standard input is a pipe or a file. Nothing when
// standard output or the keys' source is not a terminal, the terminal type is unknown, or a
// real terminal is open already.
std::unique_ptr<Terminal> OpenCursesTerminal();

}  // namespace parvex
