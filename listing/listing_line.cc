// Preparation of records for the listings.
#include "listing/listing_line.h"

#include <algorithm>
#include <cstring>

namespace parvex {
namespace {

constexpr std::string_view kFile1Pieces = "WaDeMF";

// Whether two code letters stand anywhere in kFile1Pieces (what find would say, without a
// search through the library for two bytes).
bool InFile1Pieces(char first, char second) {
  for (std::size_t i = 0; i + 1 < kFile1Pieces.size(); ++i) {
    if (kFile1Pieces[i] == first && kFile1Pieces[i + 1] == second) return true;
  }
  return false;
}

// The trailer's number goes into the number field, blanks into the trailer.
void MoveTrailerToNumberField(const LineRecord& rec, std::string& record) {
  const std::size_t length = static_cast<std::size_t>(rec.layout().trailer_length());
  const std::size_t at = static_cast<std::size_t>(rec.layout().number_column() - 1);
  if (record.size() < static_cast<std::size_t>(rec.layout().overhead())) {
    // Shorter than a record's columns: as the fields' writers would treat it.
    std::string trailer(rec.Trailer(record));
    record.replace(at, trailer.size(), trailer);
    rec.SetTrailer(record, std::string(trailer.size(), ' '));
    return;
  }
  char* trailer = record.data() + record.size() - length;
  std::memcpy(record.data() + at, trailer, length);  // the number field lies before the text
  std::fill(trailer, trailer + length, ' ');
}

}  // namespace

void PrepareDifference(const LineRecord& rec, const MarkSet& marks, std::string& record) {
  int mark = rec.layout().mark_column();
  if (rec.MarkColumn(record) == kBlock) {
    bool moved = rec.ProcessedColumn(record) == 'M';
    rec.WriteMarkField(record, marks.mu, moved ? "MF " : "Del", marks.pointer);
    record[0] = '1';
  }
  if (rec.MarkColumn(record) != marks.mu) return;
  const std::size_t at = static_cast<std::size_t>(mark);
  record[0] = at + 2 <= record.size() && InFile1Pieces(record[at], record[at + 1]) ? '1' : '2';
  // A record without a trailer has its own number in its number field already.
  if (!record.empty() && rec.layout().HasTrailer(record) && record.back() != ' ') MoveTrailerToNumberField(rec, record);
}

void PrepareComposite(const LineRecord& rec, const ListingMarks& style, std::string& record) {
  char mark = rec.MarkColumn(record);
  if (mark == kTick) {
    rec.WriteMarkField(record, ' ', "", style.marks.bar);
  } else if (mark == ' ' && style.bar_on_blank_mark) {
    std::size_t last = static_cast<std::size_t>(rec.layout().partner_column() + rec.layout().partner_width() - 2);
    if (last < record.size() && record[last] == ' ') record[last] = style.marks.bar;
  }
  const std::size_t trailer = static_cast<std::size_t>(rec.layout().trailer_length());
  if (style.blank_trailer && record.size() >= trailer && rec.layout().HasTrailer(record)) {
    std::fill(record.end() - static_cast<std::ptrdiff_t>(trailer), record.end(), ' ');
  }
}

std::string_view ListingLine(const LineRecord& rec, std::string_view record, std::string& listed,
                             NumberField* numbers) {
  const RecordLayout& layout = rec.layout();
  if (!layout.dense) return ListingLine(rec, record);
  if (record.size() < layout.OverheadOf(record)) {
    layout.ListedForm(record, RecordLayout::ListedTrailer::kNumber, listed);
    return ListingLine(LineRecord(layout.Listed()), listed);
  }
  const std::size_t prefix = static_cast<std::size_t>(layout.prefix_length());
  listed.clear();
  layout.AppendListedFields(record, listed, numbers);
  listed.append(record.substr(prefix, record.size() - layout.OverheadOf(record)));
  return listed;
}

std::string_view ListingLine(const LineRecord& rec, std::string_view record) {
  std::size_t trailer = static_cast<std::size_t>(rec.layout().trailer_length());
  if (record.size() <= trailer + 1) return {};
  return record.substr(1, record.size() - trailer - 1);
}

}  // namespace parvex
