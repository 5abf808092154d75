// Writes the results of one compared command to its destination, in this order: the
// relatedness text, the warnings, the Delta block and the Composite block, each block between
// its beginning and end lines, while the status line says what is being written. Esc between
// lines asks whether to abort; a Y stops the listing and the run.
#pragma once

#include <string>

#include "cli/listing_destination.h"
#include "engine/engine_context.h"

namespace parvex {

struct ResultsRequest {
  bool delta_wanted = false;
  bool composite_wanted = true;
  std::string relatedness;  // empty when the files are closely related
};

// Returns false when the listing was stopped, the run aborted, or an output file could not be
// written (a console that cannot be written is the fatal-error box of "PrntThem").
bool WriteResults(EngineContext& ctx, const ResultsRequest& request, ListingDestination& out);

}  // namespace parvex
