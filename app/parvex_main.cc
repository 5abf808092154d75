// Entry of the full-screen program: the real terminal, the views layer, standard input for the
// name "-" and the command-line program's option words wired into the shell's RunProgram.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/option_words.h"
#include "shell/profile_location.h"
#include "shell/program.h"
#include "toolbox/screen/curses_terminal.h"
#include "toolbox/system/freed_memory.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/standard_streams.h"
#include "views/view_layer.h"

namespace {

constexpr char kBell = '\a';

// The bell of a command-line error: on the terminal the user sees, whichever stream that is.
void RingBell() {
  int fd = ::isatty(STDERR_FILENO) ? STDERR_FILENO : ::isatty(STDOUT_FILENO) ? STDOUT_FILENO : -1;
  if (fd >= 0 && ::write(fd, &kBell, 1) < 0) return;
}

}  // namespace

int main(int argc, char** argv) {
  parvex::KeepMiddleBlocksInHeaps();
  parvex::KeepStandardStreamsOpen();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::unique_ptr<parvex::Terminal> terminal;
  parvex::ViewLayer views;
  parvex::SystemMemoryProbe memory;
  parvex::ProgramParts parts{parvex::IsOptionWord,
                             [&terminal] {
                               terminal = parvex::OpenCursesTerminal();
                               return terminal.get();
                             },
                             [&terminal] { terminal.reset(); },
                             views,
                             memory,
                             parvex::CurrentProfilePlaces(),
                             std::cout,
                             std::cerr,
                             RingBell};
  parts.standard_input = STDIN_FILENO;  // read when a name is "-", before the terminal opens
  return parvex::RunProgram(args, parts);
}
