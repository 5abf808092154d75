// The cycle of one command of a response file: the line parsed as a command (a failed check
// shows no usage screen and uses no suffix), the next output suffix taken and the output
// file named, both files checked, loaded and compared, the results written into the output
// file and the file closed; a command that fails leaves its error text in the error file.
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

// Runs the command in line. Returns true when it was compared and listed; an abort of the
// run shows in host.aborted().
bool RunResponseCommand(std::string_view line, const RunFiles& run_files, OutputSuffix& suffix,
                        ErrorFile& errors, Host& host, LineStore& store);

}  // namespace parvex
