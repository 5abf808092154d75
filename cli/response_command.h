// The cycle of one command of a response file: the line parsed as a command (a failed check
// shows no usage screen and uses no suffix), the next output suffix taken and the output
// file named, both files checked, loaded and compared, the results written into the output
// file and the file closed; a command that fails leaves its error text in the error file. An
// output file that cannot be made or written fails its own command (the partial file is
// removed) and the run goes on.
// The line store is released at the end of every cycle.
//
// Each cycle starts from fresh settings, names, counters, warnings and relatedness text;
// only the suffix counter and the error file carry over from one command to the next.
#pragma once

#include <string>
#include <string_view>

#include "cli/error_file.h"
#include "cli/output_suffix.h"
#include "input/line_store.h"
#include "toolbox/system/host.h"

namespace parvex {

// Files of the run that no output file may replace, besides the command's own inputs.
struct RunFiles {
  std::string response_path;
  std::string error_path;
};

// The error text of a command whose output file could not be made or written.
constexpr std::string_view kOutputFailure = "Output file could not be written";
std::string OutputFailureText(std::string_view output);

struct ResponseCommandResult {
  bool ran = false;          // compared and listed
  bool differences = false;  // and the files differ
};

// Runs the command in line. An abort of the run shows in host.aborted().
ResponseCommandResult RunResponseCommand(std::string_view line, const RunFiles& run_files,
                                         OutputSuffix& suffix, ErrorFile& errors, Host& host,
                                         LineStore& store);

}  // namespace parvex
