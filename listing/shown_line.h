// The lines the interactive views, printing and saving show after a comparison: line k of the
// Delta or of the Composite, read from the prepared record array (see copy_marks.h).
//
// A listing line is the line number, the change flag, the mark code, the pointer or bar, and
// the line's text; its first mark_columns bytes are number and marks in code page 437, the
// rest is the file's own text. Every line is its element from the second column on, less the
// blanked trailer of a Composite element; the no-differences line is a message without number
// or marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <string>
#include <string_view>

#include "input/line_store.h"
#include "listing/copy_marks.h"

namespace parvex {

enum class ListingKind { kDelta, kComposite };

struct ShownLine {
  static constexpr std::size_t kMarkWidth = 5;  // change flag, three-letter code, pointer or bar

  std::string text;
  std::size_t mark_columns = 0;  // 0 for the no-differences line

  // The line number, right-aligned (empty for the no-differences line).
  std::string_view number() const { return Slice(0, mark_columns - std::min(mark_columns, kMarkWidth)); }
  // Flag, code and pointer (or four blanks and the bar) (empty for the no-differences line).
  std::string_view marks() const { return Slice(mark_columns - std::min(mark_columns, kMarkWidth), mark_columns); }
  // The line's own text (the whole message for the no-differences line).
  std::string_view body() const { return Slice(mark_columns, text.size()); }

 private:
  std::string_view Slice(std::size_t from, std::size_t to) const {
    std::string_view all(text);
    from = std::min(from, all.size());
    return all.substr(from, std::min(to, all.size()) - from);
  }
};

// Lines of the listing: delta_count, or composite_last - composite_first + 1.
std::int64_t ListingLength(const PreparedListings& prepared, ListingKind kind);
// The record-array element of line k (from 1) of the listing.
std::int64_t ListingElement(const PreparedListings& prepared, ListingKind kind, std::int64_t k);

// The line of a record-array element: a Delta line for 1..delta_count, a Composite line for
// composite_first..composite_last; status 8 for any other element.
Status FetchElementLine(const LineStore& store, const PreparedListings& prepared,
                        std::int64_t element, ShownLine& out);

// Line k (from 1) of the listing. Status 8 for k outside 1..ListingLength, or the store's
// status of the fetch.
Status FetchShownLine(const LineStore& store, const PreparedListings& prepared, ListingKind kind,
                      std::int64_t k, ShownLine& out);

}  // namespace parvex
