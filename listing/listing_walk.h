// Walks the record array after a comparison and hands each line of the Delta or of the
// Composite, prepared for listing, to a sink. The sink returns false to stop the listing
// (Esc answered Y); fetch failures go to the fatal-error box under the listing's label.
//
// The records are fetched and prepared in pieces of consecutive elements, several pieces at
// once on worker threads; the sink still sees every line on the calling thread, one at a
// time and in element order, so the lines and the places where a listing can stop are those
// of a walk made one record after the other.
#pragma once

#include <functional>
#include <string_view>

#include "engine/engine_context.h"
#include "listing/listing_line.h"

namespace parvex {

using ListingSink = std::function<bool(std::string_view line)>;

// The threads a walk uses by default: a few, as the processor offers them.
int DefaultListingThreads();

// The Delta: every record that is a difference after preparation, in element order (they
// all lie in the Composite). Returns false when the sink stopped it or the run was aborted.
// threads: how many pieces are prepared at once (1: all on the calling thread).
bool ListDelta(EngineContext& ctx, const ListingSink& sink, int threads = DefaultListingThreads());
// The Composite: records C..N, prepared for the Composite.
bool ListComposite(EngineContext& ctx, const ListingMarks& style, const ListingSink& sink,
                   int threads = DefaultListingThreads());

// The command line's Composite style for the given settings.
ListingMarks CommandLineStyle(const EngineContext& ctx);

}  // namespace parvex
