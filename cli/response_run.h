// Response-file mode from the "@" of the command line to the last command: the response
// file's name checked, its commands read, and each command run in its own cycle with a host
// of its own (so that every command starts with fresh status-line texts). A failed check of
// the name or the file, an empty first line, or an abort in any command ends the whole run.
//
// The caller owns the line store and ends the program afterwards.
#pragma once

#include "cli/command_line.h"
#include "cli/console.h"
#include "input/line_store.h"
#include "toolbox/screen/tty_key_input.h"

namespace parvex {

struct ResponseRunResult {
  bool aborted = false;  // the run ended early (its reason was shown)
  bool all_ran = true;   // every command taken was compared and listed
  bool any_differed = false;  // some compared pair differed
};

ResponseRunResult RunResponseFile(const CommandLine& line, Console& console, KeyInput& keys,
                                  LineStore& store);

}  // namespace parvex
