// The full-screen program's screen state for a whole run: the display state, the window
// arrays, the screen stack's buffer and the depth counter (the rectangles saved now; a dialog
// adds one before it saves into the slot of that number and takes it off after restoring).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shell/display_state.h"
#include "shell/window_table.h"
#include "toolbox/system/host.h"
#include "toolbox/screen/terminal.h"

namespace parvex {

constexpr int kStackBufferBytes = 32767;  // an integer array of 16,385 entries
constexpr int kStackSlots = 15;
constexpr int kGetWindowForSave = 1;  // GetWindow's operation that adds one to the depth

// Appended to the Select File window's title: the listing runs across (→), then down (↓).
constexpr std::string_view kSelectFileSortNote = "(sort is \x1A\x19)";

struct ShellScreen {
  DisplayState display;
  WindowTable windows;
  int depth = 0;
  std::array<std::uint8_t, kStackBufferBytes> stack{};
};

// The line counts the windows are fitted to: of the Delta (or File2), the Composite (or File1)
// and the directory listing; 0 before anything is loaded.
struct WindowContent {
  int delta_lines = 0;
  int composite_lines = 0;
  int listing_rows = 0;
};

// Reads the window table for the current line mode, names the selection windows, extends the
// Select File title, and fits windows 3, 2 and the Select File window to their content.
void LoadWindows(ShellScreen& screen, const WindowContent& content, const FitRules& rules);

// The window's coordinates; operation 1 first adds one to the depth.
ScreenRect GetWindow(ShellScreen& screen, int operation, int window);

// Initialises the screen stack: 32,767 bytes, 15 slots, AttrFrame, page 0. A failure goes to
// the fatal-error box as "InitWind", and the run goes on.
void InitWind(Terminal& terminal, ShellScreen& screen, Host& host);

// New window arrays, LoadWindows, InitWind, depth 0.
void PrepareScreen(Terminal& terminal, ShellScreen& screen, const WindowContent& content,
                   const FitRules& rules, Host& host);

}  // namespace parvex
