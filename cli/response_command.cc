// One command of a response file.
#include "cli/response_command.h"

#include <vector>

#include "cli/command_line.h"
#include "cli/compare_command.h"
#include "cli/file_destination.h"
#include "cli/output_name.h"

namespace parvex {
namespace {

constexpr std::string_view kListingStep = "PrntThem";

struct CycleResult {
  bool ran = false;
  std::string error_text;  // for a command that did not run; empty names File1 instead
};

// Compares the files of a sound command into its output file, which is closed afterwards.
CycleResult CompareIntoFile(const RunSettings& settings, const std::string& output, Host& host,
                            LineStore& store) {
  CommandRequest request = RequestFor(settings);
  request.response_mode = true;
  FileDestination out(output);
  ComparisonOutcome result = CompareCommand(request, store, store.memory(), host, out);
  Status closed = out.Close();
  if (closed != kOk && !out.failed()) host.Fail(closed, kListingStep);
  CycleResult cycle;
  cycle.ran = result.compared && !host.aborted();
  if (!cycle.ran) cycle.error_text = result.error_text;
  return cycle;
}

CycleResult RunSound(const RunSettings& settings, const RunFiles& run_files, OutputSuffix& suffix,
                     Host& host, LineStore& store) {
  if (settings.tab_adjusted) host.PrintLine(kTabAdjustedLine);
  std::string output = OutputFileName(settings.file1, suffix.Next());
  const std::vector<std::string_view> guarded = {settings.file1, settings.file2,
                                                 run_files.response_path, run_files.error_path};
  if (WouldOverwrite(output, guarded)) return CycleResult{false, std::string(kOverwriteFailure)};
  return CompareIntoFile(settings, output, host, store);
}

}  // namespace

bool RunResponseCommand(std::string_view line, const RunFiles& run_files, OutputSuffix& suffix,
                        ErrorFile& errors, Host& host, LineStore& store) {
  ParsedCommand command = ParseCommand(line);
  CycleResult cycle;
  if (command.ok()) {
    cycle = RunSound(command.settings, run_files, suffix, host, store);
  } else {
    cycle.error_text = ResponseErrorText(command);
  }
  if (!cycle.ran) errors.Write(cycle.error_text, command.settings.file1, host);
  store.ReleaseAll();
  return cycle.ran;
}

}  // namespace parvex
