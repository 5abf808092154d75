// Turning a marked record into a line of the Composite or the Delta: the marks of the engine
// become the change flag, a three-letter code ("Ins", "Del", "MT ", "MF ", "Is ", "Was") and
// the pointer, or the bar on an unchanged line; a File1 line shows its own line number again.
//
// A listing line is the record without its file column and trailer: the line number, the
// flag, the code, the pointer or bar, then the text.
#pragma once

#include <string>
#include <string_view>

#include "engine/line_record.h"

namespace parvex {

struct ListingMarks {
  MarkSet marks;
  bool bar_on_blank_mark = true;  // command line: only while blank lines are ignored
  bool blank_trailer = false;     // interactive: the Composite's trailers are blanked
};

// Steps 1 and 2 of the preparation: block marks become "Del" or "MF ", and a difference
// record shows its own line number and file.
void PrepareDifference(const LineRecord& rec, const MarkSet& marks, std::string& record);
// Step 3, for a record of the Composite: ticks hidden behind the bar.
void PrepareComposite(const LineRecord& rec, const ListingMarks& style, std::string& record);
// True when a prepared record is a difference (carries the change flag).
inline bool IsDifference(const LineRecord& rec, const MarkSet& marks, std::string_view record) {
  return rec.MarkColumn(record) == marks.mu;
}
// The listing line of a prepared record: columns 2 to length - W.
std::string_view ListingLine(const LineRecord& rec, std::string_view record);
// The same for a record of any layout: a view of the record, or of listed (which holds it in
// the listed layout) where the layout is dense.
// numbers: a decimal NumberField of W columns kept along the listing, or null.
std::string_view ListingLine(const LineRecord& rec, std::string_view record, std::string& listed,
                             NumberField* numbers = nullptr);
// How many leading bytes of a listing line are number and marks (the rest is the file's text).
inline std::size_t MarkColumns(const LineRecord& rec) {
  return static_cast<std::size_t>(2 * rec.layout().width);
}

}  // namespace parvex
