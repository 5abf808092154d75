// One command of the command-line program, from its two file names to its listings: both
// files checked, loaded, compared, and the results written to the destination.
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
  std::string file1;
  std::string file2;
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
