// Walks the record array after a comparison and hands each line of the Delta or of the
// Composite, prepared for listing, to a sink. The sink returns false to stop the listing
// (Esc answered Y); fetch failures go to the fatal-error box under the listing's label.
//
// The records are fetched and prepared in pieces of consecutive elements, several pieces at
// once on worker threads; the sink still sees every line on the calling thread, one at a
// time and in element order, so the lines and the places where a listing can stop are those
// of a walk made one record after the other. A block sink sees the lines of a piece at once,
// already in its destination's form (made on the workers too), in the same order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"
#include "listing/listing_line.h"

namespace parvex {

using ListingSink = std::function<bool(std::string_view line)>;

// How a destination writes listing lines, so that the workers can write whole pieces in its
// form: the first mark_columns bytes of a line (number and marks, code page 437) through
// append_marks (as they are when it is null), then the rest of the line and a line feed.
struct LineFormat {
  std::size_t mark_columns = 0;
  void (*append_marks)(std::string& out, std::string_view marks) = nullptr;
};
// Takes the lines of one piece in that form, end to end, with the end of each line in bytes;
// false stops the listing.
using BlockSink = std::function<bool(std::string_view bytes, const std::vector<std::size_t>& ends)>;

// The threads a walk uses by default: a few, as the processor offers them.
int DefaultListingThreads();

// The Delta: every record that is a difference after preparation, in element order (they
// all lie in the Composite). Returns false when the sink stopped it or the run was aborted.
// threads: how many pieces are prepared at once (1: all on the calling thread).
bool ListDelta(EngineContext& ctx, const ListingSink& sink, int threads = DefaultListingThreads());
// The Composite: records C..N, prepared for the Composite.
bool ListComposite(EngineContext& ctx, const ListingMarks& style, const ListingSink& sink,
                   int threads = DefaultListingThreads());

// The same listings, handed over a piece at a time in a destination's form.
bool ListDeltaBlocks(EngineContext& ctx, const LineFormat& format, const BlockSink& sink,
                     int threads = DefaultListingThreads());
bool ListCompositeBlocks(EngineContext& ctx, const ListingMarks& style, const LineFormat& format,
                         const BlockSink& sink, int threads = DefaultListingThreads());

// The Delta and then the Composite, a piece at a time, as ListDeltaBlocks and then
// ListCompositeBlocks list them; the Composite's first pieces are made while the Delta's last
// are listed. between runs on the calling thread once the Delta is listed whole, before the
// Composite's first piece (false from it ends the listing there).
enum class BothListed { kNeither, kDelta, kBoth };  // what was listed whole
BothListed ListDeltaThenCompositeBlocks(EngineContext& ctx, const ListingMarks& style, const LineFormat& format,
                                        const BlockSink& delta, const std::function<bool()>& between,
                                        const BlockSink& composite, int threads = DefaultListingThreads());

// The command line's Composite style for the given settings.
ListingMarks CommandLineStyle(const EngineContext& ctx);

}  // namespace parvex
