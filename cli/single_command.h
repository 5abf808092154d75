// One comparison of the single-command mode: the two files of the run settings are checked
// and loaded into the line store, compared, and their listings written on the console through
// the host. The program's start and end (the usage screen, the abort line, the exit status)
// lie around it in program.h.
#pragma once

#include "cli/cli_host.h"
#include "cli/run_settings.h"
#include "input/line_store.h"

namespace parvex {

struct CommandOutcome {
  bool ran = false;          // false: a file was refused or the run was aborted
  bool differences = false;  // the files differ
};

CommandOutcome RunSingleCommand(const RunSettings& settings, CliHost& host, LineStore& store);

}  // namespace parvex
