// The flow of the command-line program.
#include "cli/program.h"

#include "cli/command_line.h"
#include "cli/process_io.h"
#include "cli/program_info.h"
#include "toolbox/system/tty_terminal.h"
#include "cli/response_run.h"
#include "cli/usage.h"
#include "toolbox/system/fatal_box.h"

namespace parvex {
namespace {

// Takes one invocation from its arguments to an exit status. The form of RunCommandLineProgram
// with parts starts the console, then either runs a response file or parses and runs a single
// command; a run ends in EndProgram, which releases the store, reports an abort or clears the
// status line, and finishes the console. The form without parts builds the real console, keyboard
// and memory probe, calls the other, and only then asks whether standard output was written.
void EndProgram(Console& console, LineStore& store, bool aborted) {
  store.ReleaseAll();
  if (aborted) {
    SoundTwoTones(console);
    console.PrintFailureLine(kAbortedLine);
  } else {
    console.ClearStatus();
  }
  console.Finish();
}

int RunResponseMode(const CommandLine& line, const ProgramParts& parts) {
  LineStore store(parts.memory);
  ResponseRunResult result = RunResponseFile(line, parts.console, parts.keys, store);
  EndProgram(parts.console, store, result.aborted);
  // Failure outranks difference: a run with one refused command counts as failed even if other
  // commands found differences.
  if (result.aborted || !result.all_ran) return kExitFailed;
  return result.any_differed ? kExitDifferent : kExitIdentical;
}

// The listings could not be written to standard output (closed, a full device, ...): the
// fatal-error box of the listing writer goes to standard error, and the run counts as failed.
int ReportLostOutput(Status status, ByteSink& error_output) {
  // Written straight to the sink, since the console has already finished by now.
  for (const std::string& line : MakeFatalBox(status, kListingStep).lines) {
    error_output.Write(line);
    error_output.Write("\n");
  }
  error_output.Flush();
  return kExitFailed;
}

bool IsStandardInput(const std::string& name) { return name == kStandardInputName; }

// Puts the copy of standard input in place of the name "-", which stays the name shown.
// False when there is no copy (the fatal-error box has said why).
bool UseStandardInput(const ProgramParts& parts, RunSettings& settings, Host& host) {
  if (parts.standard_input == nullptr || !parts.standard_input->made()) {
    // With no copy and no recorded error the status would be kOk, so a bad descriptor is reported
    // instead.
    Status why = parts.standard_input_status != kOk ? parts.standard_input_status : SystemError(EBADF);
    host.Fail(why, kStandardInputStep);
    return false;
  }
  // The pairs hold pointers, so the loop changes settings itself. If both names are "-", both
  // files get the path of the same copy.
  for (auto [file, label] : {std::pair{&settings.file1, &settings.label1},
                             std::pair{&settings.file2, &settings.label2}}) {
    // The label must take the "-" before the path replaces it.
    if (!IsStandardInput(*file)) continue;
    *label = *file;
    *file = parts.standard_input->path();
  }
  return true;
}

}  // namespace

bool NamesStandardInput(const std::vector<std::string>& args) {
  CommandLine line = TakeCommandLine(args);
  if (line.response_mode()) return false;
  // Parsed with the same arguments as in the run itself, so both agree on whether "-" is named;
  // errors stay silent here and are shown there.
  ParsedCommand command = ParseCommand(line.command, true);
  return command.ok() &&
         (IsStandardInput(command.settings.file1) || IsStandardInput(command.settings.file2));
}

int RunCommandLineProgram(const std::vector<std::string>& args, const ProgramParts& parts) {
  Console& console = parts.console;
  console.Start();
  CommandLine line = TakeCommandLine(args);
  if (line.response_mode()) return RunResponseMode(line, parts);

  ParsedCommand command = ParseCommand(line.command, true);
  if (!command.ok()) {
    ShowUsageScreen(console, CommandErrorText(command.check));
    console.Finish();
    return kExitFailed;
  }
  if (command.settings.tab_adjusted) console.PrintLine(kTabAdjustedLine);

  LineStore store(parts.memory);
  CliHost host(console, parts.keys);
  host.AttachStore(&store);
  // Taken before UseStandardInput, which replaces the "-" in these names.
  const bool from_input =
      IsStandardInput(command.settings.file1) || IsStandardInput(command.settings.file2);
  if (from_input && !UseStandardInput(parts, command.settings, host)) {
    EndProgram(console, store, true);
    return kExitFailed;
  }
  CommandOutcome outcome = parts.run_command(command.settings, host, store);
  // A command that did not run is ended like an abort, even if the host saw none.
  bool aborted = host.aborted() || !outcome.ran;
  EndProgram(console, store, aborted);
  if (aborted) return kExitFailed;
  return outcome.differences ? kExitDifferent : kExitIdentical;
}

int RunCommandLineProgram(const std::vector<std::string>& args) {
  // Answered before ProcessIo exists, so no console or keyboard is set up for it.
  if (std::optional<std::string> info = ProgramInfoFor(args)) {
    FdSink out(kStandardOutput);
    out.Write(*info);
    out.Flush();
    return out.status() == kOk ? kExitIdentical : kExitFailed;
  }
  StdinCopy copy;
  // Made before ProcessIo, which would fill a missing standard input with /dev/null and make it
  // look like an empty file. Declared before io, the copy also outlives it.
  Status copied = NamesStandardInput(args) ? copy.Make(kStandardInput) : kOk;
  ProcessIo io;
  SystemMemoryProbe memory;
  ProgramParts parts{io.console(), io.keys(), io.error_output(), memory};
  parts.standard_input = &copy;
  parts.standard_input_status = copied;
  int exit_status = RunCommandLineProgram(args, parts);
  // Asked only after the run has finished the console, as a buffered write may fail at the last
  // flush. A failure here replaces the exit status, even that of identical files.
  Status output = io.OutputStatus();
  return output == kOk ? exit_status : ReportLostOutput(output, io.error_output());
}

}  // namespace parvex
