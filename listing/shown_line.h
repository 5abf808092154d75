// The lines the interactive views, printing and saving show after a comparison: line k of the
// Delta or of the Composite, read from the prepared record array (see copy_marks.h).
//
// A listing line is the line number, the change flag, the mark code, the pointer or bar, and
// the line's text; its first mark_columns bytes are number and marks in code page 437, the
// rest is the file's own text. The no-differences line is a message and is shown whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "input/line_store.h"
#include "listing/copy_marks.h"

namespace parvex {

enum class ListingKind { kDelta, kComposite };

struct ShownLine {
  std::string text;
  std::size_t mark_columns = 0;  // 0 for the no-differences line
};

// Lines of the listing: delta_count, or composite_last - composite_first + 1.
std::int64_t ListingLength(const PreparedListings& prepared, ListingKind kind);
// The record-array element of line k (from 1) of the listing.
std::int64_t ListingElement(const PreparedListings& prepared, ListingKind kind, std::int64_t k);

// Line k (from 1) of the listing. Status 8 for k outside 1..ListingLength, or the store's
// status of the fetch.
Status FetchShownLine(const LineStore& store, const PreparedListings& prepared, ListingKind kind,
                      std::int64_t k, ShownLine& out);

}  // namespace parvex
