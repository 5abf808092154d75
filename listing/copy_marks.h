// After an interactive comparison every record is prepared for listing once and the Delta is
// gathered into the front of the record array, so that the views, printing and saving read
// both listings straight from the line store.
//
// The record array afterwards (PreparedListings holds the figures):
//   1 .. delta_count                      the Delta: each difference record, prepared, without
//                                         its trailer, in element order (the bytes its Composite
//                                         record starts with, shared); when the files have no
//                                         differences, element 1 alone is the no-differences line
//   delta_count + 1 .. composite_first - 1  File1 lines no longer needed (may be none)
//   composite_first .. composite_last     the Composite: prepared records, trailers blanked
//
// When the difference records outnumber the elements in front of the Composite, the Composite
// is moved up to make room (the array's element count and budget are enlarged when they must
// be), so the whole Delta always lies in front of it. Only when the store cannot grow is the
// Delta cut at composite_first - 1 and `collision` set; the caller then shows
// kCollisionMessage and takes the files as not related.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"
#include "input/listed_records.h"
#include "listing/listing_line.h"
#include "listing/listing_walk.h"

namespace parvex {

inline constexpr const char* kNoDifferencesLong = "  <<  There Are No Differences in these Files >> ";
inline constexpr const char* kNoDifferencesShort = "      None";
// The long line is used when some line of either file is longer than this.
inline constexpr std::int64_t kNoDifferencesLongAbove = 32;
inline constexpr const char* kCollisionMessage =
    "Collision of Delta screen Data and Composite screen Data. "
    "Excess Delta Data ignored. Press any key to continue.";

struct PreparedListings {
  std::int64_t delta_count = 0;      // D
  std::int64_t composite_first = 0;  // C
  std::int64_t composite_last = 0;   // N, the last element in use
  bool no_differences = false;       // element 1 is the no-differences line
  bool collision = false;            // the store could not grow: the Delta was cut
  RecordLayout layout;
};

// How the views, saving and printing show the elements of the prepared record array.
inline ListedRecords ListedRecordsOf(const PreparedListings& prepared) {
  return ListedRecords{prepared.layout, prepared.delta_count, prepared.no_differences};
}

// The line that stands for an empty Delta, by the longest record of the comparison.
std::string_view NoDifferencesLine(std::int64_t longest_record, const RecordLayout& layout);

// The Composite style of the interactive program: the bar on every unmarked line, trailers
// blanked.
ListingMarks InteractiveStyle(const EngineContext& ctx);

// The fetch cursor of the gathering: walks the Composite from its first element, prepares each
// record, writes it back in place, and stops at each difference.
//
// The records are prepared a window of pieces ahead, the pieces side by side on worker threads
// (as many as the constructor is given), while the caller stores nothing; the differences are
// then handed out one at a time in element order, and a failure where the walk one record at a
// time would have met it.
class WaDeMF {
 public:
  // threads: the workers that prepare the records (1: none, all on the calling thread).
  WaDeMF(EngineContext& ctx, std::int64_t composite_first, int threads);
  // The next difference record, prepared, without its trailer. False when the cursor has passed
  // the last element, or on a failure (then ctx.aborted()).
  bool Next(std::string& delta);

  // Where the next difference lies: the first length bytes of a prepared Composite element
  // (its record without the trailer).
  struct Place {
    std::int64_t element = 0;
    std::size_t length = 0;
  };
  // As Next, the difference's place instead of a copy.
  bool NextPlace(Place& place);

  // One piece of the window: its differences in element order, and where it stopped.
  struct Piece {
    std::vector<Place> differences;
    std::int64_t failed = 0;        // element whose fetch or store failed (0: none)
    Status failure = kOk;           // the failed store's status (kOk: the fetch failed)
  };

 private:
  // Prepares the window of pieces from the cursor on.
  void PrepareWindow();

  EngineContext& ctx_;
  int threads_;
  ListingMarks style_;
  std::int64_t cursor_;
  std::vector<Piece> window_;
  std::size_t piece_ = 0;  // the piece being handed out
  std::size_t delta_ = 0;  // its next difference
};

// Prepares every record and gathers the Delta (see above). Updates ctx.n1 and ctx.n so that
// CompositeStart(ctx) and ctx.n stay the Composite's range. False on a fatal error, reported
// through the host as "GetMrkStr" (fetch) or "CopyMarks" (store).
bool CopyMarks(EngineContext& ctx, PreparedListings& out, int threads = DefaultListingThreads());

}  // namespace parvex
