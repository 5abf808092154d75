// One command of the command-line program, from its two file names to its listings: both
// files checked, loaded, compared, and the results written to the destination.
//
// This is where every comparison runs, so it is the one place where running out of memory
// is caught: an allocation that fails anywhere in the store, the record arrays or the
// engine's tables ends the comparison as a refused budget does (the line store released, the
// "Not Enough RAM" line, the run aborted).
#pragma once

#include <string>

#include "cli/listing_destination.h"
#include "cli/run_settings.h"
#include "input/compare_settings.h"
#include "input/line_store.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {

struct CommandRequest {
  std::string file1;  // the paths read
  std::string file2;
  std::string label1;  // the names shown, when they differ from the paths (standard input)
  std::string label2;
  CompareSettings compare;
  bool delta_wanted = false;
  bool composite_wanted = true;
  bool response_mode = false;  // a refused file is then reported in the error file only
};

// The request of a command with the names and options of its run settings.
CommandRequest RequestFor(const RunSettings& settings);

struct ComparisonOutcome {
  bool compared = false;     // the files were compared and listed
  bool differences = false;  // some line was marked
  std::string error_text;    // why a file was refused (its message, at most 80 characters)
};

ComparisonOutcome CompareCommand(const CommandRequest& request, LineStore& store,
                                 const MemoryProbe& memory, Host& host, ListingDestination& out);

}  // namespace parvex
