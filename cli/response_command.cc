// One command of a response file.
#include "cli/response_command.h"

#include <vector>

#include "cli/command_line.h"
#include "cli/compare_command.h"
#include "cli/file_destination.h"
#include "cli/output_name.h"

namespace parvex {
namespace {

struct CycleResult {
  bool ran = false;
  bool differences = false;
  std::string error_text;  // for a command that did not run; empty names File1 instead
};

// Compares the files of a sound command into its output file, which is closed afterwards. An
// output file that cannot be made or written fails its command alone: it is removed, and the
// reason shown and left for the error file.
CycleResult CompareIntoFile(const RunSettings& settings, const std::string& output, Host& host,
                            LineStore& store) {
  CommandRequest request = RequestFor(settings);
  request.response_mode = true;
  FileDestination out(output);
  ComparisonOutcome result = CompareCommand(request, store, store.memory(), host, out);
  CycleResult cycle;
  Status closed = out.Close();
  if (out.failed() || closed != kOk) {
    out.Discard();
    cycle.error_text = OutputFailureText(output);
    host.ReportFailure(cycle.error_text);
    return cycle;
  }
  cycle.ran = result.compared && !host.aborted();
  cycle.differences = result.differences;
  if (!cycle.ran) cycle.error_text = result.error_text;
  return cycle;
}

CycleResult RunSound(const RunSettings& settings, const RunFiles& run_files, OutputSuffix& suffix,
                     Host& host, LineStore& store) {
  if (settings.tab_adjusted) host.PrintLine(kTabAdjustedLine);
  std::string output = OutputFileName(settings.file1, suffix.Next());
  const std::vector<std::string_view> guarded = {settings.file1, settings.file2,
                                                 run_files.response_path, run_files.error_path};
  if (WouldOverwrite(output, guarded)) return CycleResult{false, false, std::string(kOverwriteFailure)};
  return CompareIntoFile(settings, output, host, store);
}

}  // namespace

std::string OutputFailureText(std::string_view output) {
  std::string text(kOutputFailure);
  text += "--";
  text += output;
  return text;
}

ResponseCommandResult RunResponseCommand(std::string_view line, const RunFiles& run_files,
                                         OutputSuffix& suffix, ErrorFile& errors, Host& host,
                                         LineStore& store) {
  ParsedCommand command = ParseCommand(line);
  CycleResult cycle;
  if (command.ok()) {
    cycle = RunSound(command.settings, run_files, suffix, host, store);
  } else {
    cycle.error_text = ResponseErrorText(command);
  }
  if (!cycle.ran) errors.Write(cycle.error_text, command.settings.file1, host);
  store.ReleaseAll();
  return ResponseCommandResult{cycle.ran, cycle.differences};
}

}  // namespace parvex
