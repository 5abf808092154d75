// The listings of one command as the results writer hands them to its destination, and the
// properties they must have whatever the two files hold.
//
// CapturedListing keeps every line written to it. SplitListing checks the frame the writer
// puts around the listings (relatedness text and warnings first, then each wanted block
// between its beginning and end lines) and hands back the lines of each block.
// CheckComposite checks a Composite against the two files' lines as they were loaded: without
// its "Del", "MF " and "Was" lines it is File2; each of those lines is a File1 line, listed
// at most once and unchanged in text; the lines left unmarked in both files agree in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/listing_destination.h"
#include "engine/line_record.h"

namespace parvex::fuzzing {

struct WrittenLine {
  std::string text;
  std::size_t mark_columns = 0;  // 0 for a line that is not a listing line
};

class CapturedListing : public ListingDestination {
 public:
  Status WriteLine(std::string_view text, std::size_t mark_columns) override {
    lines_.push_back({std::string(text), mark_columns});
    return kOk;
  }
  bool IsFile() const override { return false; }
  const std::vector<WrittenLine>& lines() const { return lines_; }

 private:
  std::vector<WrittenLine> lines_;
};

struct SplitBlocks {
  std::vector<std::string> head;       // the relatedness text and the warnings
  std::vector<std::string> delta;      // listing lines of the Delta block
  std::vector<std::string> composite;  // listing lines of the Composite block
  std::size_t mark_columns = 0;        // of the listing lines (0 when there were none)
};

SplitBlocks SplitListing(const std::vector<WrittenLine>& lines, bool delta_wanted,
                         bool composite_wanted);

struct CompositeCounts {
  std::int64_t file1_lines = 0;   // "Del", "MF " and "Was" lines
  std::int64_t file2_marked = 0;  // "Ins", "MT " and "Is " lines
};

// file1 and file2: the files' lines as they were loaded (cleaned and, without case
// sensitivity, upper-cased).
CompositeCounts CheckComposite(const std::vector<std::string>& composite, std::size_t mark_columns,
                               const MarkSet& marks, const std::vector<std::string>& file1,
                               const std::vector<std::string>& file2, bool blank_lines_ignored);

// The difference lines of a Composite (those carrying the change flag), in order.
std::vector<std::string> DifferenceLines(const std::vector<std::string>& composite,
                                         std::size_t mark_columns, const MarkSet& marks);

}  // namespace parvex::fuzzing
