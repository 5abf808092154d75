// Walks the record array after a comparison and hands each line of the Delta or of the
// Composite, prepared for listing, to a sink. The sink returns false to stop the listing
// (Esc answered Y); fetch failures go to the fatal-error box under the listing's label.
#pragma once

#include <functional>
#include <string_view>

#include "engine/engine_context.h"
#include "listing/listing_line.h"

namespace parvex {

using ListingSink = std::function<bool(std::string_view line)>;

// The Delta: every record that is a difference after preparation, in element order (they
// all lie in the Composite). Returns false when
// the sink stopped it or the run was aborted.
bool ListDelta(EngineContext& ctx, const ListingSink& sink);
// The Composite: records C..N, prepared for the Composite.
bool ListComposite(EngineContext& ctx, const ListingMarks& style, const ListingSink& sink);

// The command line's Composite style for the given settings.
ListingMarks CommandLineStyle(const EngineContext& ctx);

}  // namespace parvex
