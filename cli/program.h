// The command-line program from start to end: the console is started, the command line
// taken and checked (a failed check shows the usage screen), the options set, the command
// run (or, with an "@", every command of the response file, response_run.h), and the program
// ended (line store released; " Aborted Process...." after an abort,
// else the status line cleared) with its exit status.
//
// Every piece that touches the process is passed in, so that tests run the whole program
// headless with a fake console and keyboard; RunCommandLineProgram(args) wires in the
// process's own terminal. When standard output could not be written, it shows the
// fatal-error box of the listing writer on standard error and the exit status is kExitFailed,
// so that lost listings are never reported as a run that went well.
//
// A file named "-" is standard input: RunCommandLineProgram(args) copies it (stdin_copy.h)
// before the terminal is touched, so that a terminal's input ends at Ctrl+D as usual, and the
// command reads the copy under the name "-". "--help" and "--version" alone print their texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_host.h"
#include "cli/console.h"
#include "cli/run_settings.h"
#include "cli/single_command.h"
#include "input/line_store.h"
#include "input/stdin_copy.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/screen/tty_key_input.h"
#include "toolbox/screen/tty_output.h"

namespace parvex {

constexpr int kExitIdentical = 0;  // the command ran and the files were identical
constexpr int kExitDifferent = 1;  // the command ran and found differences
constexpr int kExitFailed = 2;     // command-line error, refused file, abort or fatal error
// Response-file mode, as diff -r: kExitIdentical when every command ran and no pair differed,
// kExitDifferent when every command ran and some pair differed, else kExitFailed.
constexpr int kExitEveryCommandRan = kExitIdentical;

constexpr std::string_view kAbortedLine = " Aborted Process....";
// The step named by the fatal-error box when the listings could not be written.
constexpr std::string_view kListingStep = "PrntThem";

using CommandRunner =
    std::function<CommandOutcome(const RunSettings&, CliHost&, LineStore&)>;

struct ProgramParts {
  Console& console;
  KeyInput& keys;
  ByteSink& error_output;  // standard error, for messages given after the console ended
  const MemoryProbe& memory;
  CommandRunner run_command = RunSingleCommand;
  // The copy of standard input, when the command line names "-", and how making it went.
  const StdinCopy* standard_input = nullptr;
  Status standard_input_status = kOk;
};

// True when args are a single command that names "-".
bool NamesStandardInput(const std::vector<std::string>& args);

// args: the program's arguments without the program name. Returns the exit status.
int RunCommandLineProgram(const std::vector<std::string>& args, const ProgramParts& parts);
int RunCommandLineProgram(const std::vector<std::string>& args);

}  // namespace parvex
