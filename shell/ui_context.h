// What every full-screen dialog, pick box, view and service of the interactive program works
// with for a whole run: the terminal (cells, keys, speaker), the screen state (display, window
// arrays, screen-stack buffer and depth), the host (fatal-error box, abort flag), the help text
// of the profile, the beep options and the dialogs' own state.
//
// One UiContext lives for the whole run and is passed by reference; nothing here owns the line
// store or the profile file. Fields may be added; none is renamed or given a second meaning.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "shell/shell_screen.h"
#include "toolbox/screen/cell_store.h"
#include "toolbox/screen/terminal.h"
#include "toolbox/system/host.h"
#include "toolbox/system/status.h"

namespace parvex {

// The help lines of the profile (66 characters each). The profile supplies the real one;
// tests supply fixed lines.
class HelpText {
 public:
  virtual ~HelpText() = default;
  // False when the profile cannot be found (the help window then says so).
  virtual bool Available() const = 0;
  // Reads count lines from help line first on; a failure comes back as its status (the lines
  // read before it are kept).
  virtual Status ReadLines(int first, int count, std::vector<std::string>& lines) const = 0;
};

// A help topic of the profile: its first help line and its number of lines.
struct HelpTopic {
  int first = 0;
  int count = 0;
  bool operator==(const HelpTopic&) const = default;
};

// A prompt box opened at one screen-stack depth, kept until it is removed.
struct PromptBoxRecord {
  ScreenRect rect;
  int slot = 0;
};

constexpr int kPromptDepths = 16;  // one entry per screen-stack depth 0 to 15

// The dialogs' state between calls: the prompt-box tables, PromptShown and the working line.
struct DialogState {
  std::array<PromptBoxRecord, kPromptDepths> prompt_boxes{};  // PromptBoxNew
  std::array<PromptBoxRecord, kPromptDepths> prompt_lines{};  // PromptLines
  bool prompt_shown = false;                                  // a PromptBoxNew box is open
  std::string working_line;                                   // 80 characters at row 25
  int working_fill = 13;                                      // next dot's column, 13 to 80
};

struct UiContext {
  UiContext(Terminal& t, ShellScreen& s, Host& h) : terminal(t), screen(s), host(h) {}

  Terminal& terminal;
  ShellScreen& screen;
  Host& host;
  const HelpText* help = nullptr;  // null: no profile, the help window says so
  bool message_beep = true;        // option record 9: MsgWait and PromptBoxNew sound
  bool prompt_beep = false;        // option record 10: PromptLines sounds
  DialogState dialogs;

  CellStore& cells() { return terminal.cells(); }
  const ScreenAttributes& attributes() const { return screen.display.attributes; }
};

}  // namespace parvex
