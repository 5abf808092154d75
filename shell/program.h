// The full-screen program from start to end. The command line is taken and checked first,
// before the terminal is touched: an error prints its line and the usage text on standard
// error, rings the bell and ends with status 2, so the terminal stays as it was; --help and
// --version alone answer on standard output. Then the terminal is opened and the start-up
// steps run (display check, profile, options, command-line start or saved screen, main loop),
// followed by the exit steps whatever ended the run (line store released, line mode back,
// saved screen back, start-up folder, cursor back).
//
// A name "-" reads standard input: its text is copied into a private temporary file after
// the command line was accepted and before the terminal is opened, so that a pipe is read to
// its end while the keys come from the terminal. The copy is loaded by its path and shown as
// "-" in messages, titles and the Function Bar; it is gone when RunProgram returns.
//
// Every piece that touches the process is passed in, so that tests run the whole program on
// the headless terminal; the program entry wires in the real terminal and the views.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/profile_location.h"
#include "shell/view_port.h"
#include "toolbox/screen/terminal.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {

constexpr int kExitQuit = 0;     // Esc in the main menu
constexpr int kExitRefused = 2;  // a command-line error, a refused display, profile, file or folder

constexpr std::string_view kNoTerminalText =
    "parvex: standard output must be a terminal, with the keys from standard input or /dev/tty";
// Printed before the fatal-error box's lines when standard input could not be copied.
constexpr std::string_view kNoStandardInputText = "parvex: standard input could not be copied";

struct ProgramParts {
  OptionWordTest is_option_word;
  // The terminal, opened once the command line is accepted; null when there is none. It stays
  // the caller's, and close_terminal hands the screen back before the last lines are printed.
  std::function<Terminal*()> open_terminal;
  std::function<void()> close_terminal;
  ViewPort& views;
  const MemoryProbe& memory;
  ProfilePlaces profile_places;  // where the profile is looked for
  std::ostream& out;
  std::ostream& err;
  std::function<void()> ring_bell;
  // The descriptor the name "-" reads (standard input; -1: none) and the folder of its copy
  // (empty: the system's temporary folder).
  int standard_input = -1;
  std::string temporary_folder = {};
};

// args: the program's arguments without the program name. Returns the exit status.
int RunProgram(const std::vector<std::string>& args, const ProgramParts& parts);

}  // namespace parvex
