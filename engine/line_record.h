// What the columns of a line record mean to the engine: the key, the mark characters, the
// line types, partner numbers, sequence codes and the two orderings of the record array.
// The engine keeps no table of its own: every finding is written into these columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/compare_settings.h"
#include "input/record_layout.h"

namespace parvex {

// Mark characters, code page 437.
constexpr char kTick = static_cast<char>(251);     // √ found in both files
constexpr char kBlock = RecordLayout::kBlockMark;  // ■ deleted or moved away
constexpr char kMu = static_cast<char>(230);       // µ inserted, moved-to, Was, Is
constexpr char kPointer = static_cast<char>(17);   // ◄ after a difference mark
constexpr char kBar = static_cast<char>(179);      // │ unchanged line of the Composite
constexpr char kPlainMu = 'u';                     // mu under /NE
constexpr char kPlainPointer = '>';                // pointer under /NE
constexpr char kPlainBar = '|';                    // bar under /NE

// The mark characters a run writes.
struct MarkSet {
  char mu = kMu;
  char pointer = kPointer;
  char bar = kBar;
  static MarkSet For(const CompareSettings& settings) {
    return settings.extended_ascii ? MarkSet{} : MarkSet{kPlainMu, kPlainPointer, kPlainBar};
  }
};

enum LineType : int { kPaired = 1, kAmbiguous = 2, kUnmatched = 3 };

// Accessors on one record in a given layout. Columns are counted from 1.
class LineRecord {
 public:
  explicit LineRecord(RecordLayout layout)
      : layout_(layout),
        prefix_(static_cast<std::size_t>(layout.prefix_length())),
        trailer_(static_cast<std::size_t>(layout.trailer_length())) {}
  const RecordLayout& layout() const { return layout_; }

  // The text: from the text column, without the trailer.
  std::string_view Key(std::string_view record) const;
  std::string_view Trailer(std::string_view record) const;
  std::string_view NumberField(std::string_view record) const;
  std::string_view PartnerField(std::string_view record) const;
  // Column 1..11 (W = 5): what file order sorts on.
  std::string_view Prefix(std::string_view record) const;

  char FileColumn(std::string_view record) const { return At(record, 1); }
  char MarkColumn(std::string_view record) const { return At(record, layout_.mark_column()); }
  // Column 8 (W = 5): holds a letter once change detection has processed the record.
  char ProcessedColumn(std::string_view record) const { return At(record, layout_.partner_column()); }
  // Column 11 (W = 5): the last column of the partner field.
  char PartnerEnd(std::string_view record) const {
    return At(record, layout_.partner_column() + layout_.partner_width() - 1);
  }

  // A number field, partner field or trailer read as far as digits of the layout's base go:
  // blanks first, then digits; 0 when it holds no number.
  std::int64_t ReadNumber(std::string_view field) const;
  std::int64_t LineNumber(std::string_view record) const { return ReadNumber(NumberField(record)); }
  // 0 for a processed record, whose partner field holds its code: a dense layout's digits
  // take in letters, which would read as a number.
  std::int64_t Partner(std::string_view record) const {
    return IsProcessed(record) ? 0 : ReadNumber(PartnerField(record));
  }
  // The line number the trailer holds: the record's own number within its file.
  std::int64_t OwnNumber(std::string_view record) const { return ReadNumber(Trailer(record)); }

  LineType Type(std::string_view record) const;
  bool IsProcessed(std::string_view record) const {
    return static_cast<unsigned char>(ProcessedColumn(record)) > 'A';
  }
  // Empty text, or text of blanks only.
  bool IsBlank(std::string_view record) const;
  bool SameKey(std::string_view a, std::string_view b) const { return Key(a) == Key(b); }

  // Writers: each overwrites the named columns of record in place.
  void SetMarkField(std::string& record, std::string_view field) const;  // columns 7-11 (W = 5)
  void SetPartner(std::string& record, std::int64_t partner) const;      // tick + partner
  void SetNumberField(std::string& record, std::int64_t number) const;
  void SetTrailer(std::string& record, std::string_view trailer) const;
  // A mark field as wide as the layout's (columns 7-11 for W = 5): mark, code, blanks, and
  // last in the field's last column (nothing there when last is 0).
  std::string MarkField(char mark, std::string_view code, char last = 0) const;
  // The same mark field written straight into record (as SetMarkField of MarkField does).
  void WriteMarkField(std::string& record, char mark, std::string_view code, char last = 0) const;

  // The two-character sequence code of n: 33 + n div 100 and 33 + n mod 100, each capped at
  // 255 so that no character leaves the byte range.
  static std::string SeqCode(std::int64_t n);
  static char SeqCodeFirst(std::int64_t n) { return SeqChar(n / 100); }
  static char SeqCodeSecond(std::int64_t n) { return SeqChar(n % 100); }

  // Text order: the key first, the trailer only for equal keys.
  bool TextOrderLess(std::string_view a, std::string_view b) const;
  // The final order: columns 1-9 (file, position, mark and the first two letters of the
  // mark code) first, then the record's own line number in the trailer.
  bool FinalOrderLess(std::string_view a, std::string_view b) const;

 private:
  static std::string_view Columns(std::string_view record, int first, int width) {
    std::size_t from = static_cast<std::size_t>(first - 1);
    if (from >= record.size()) return {};
    return record.substr(from, static_cast<std::size_t>(width));
  }
  static char SeqChar(std::int64_t v) { return static_cast<char>(v > 255 - 33 ? 255 : 33 + v); }
  static char At(std::string_view record, int column) {
    return column >= 1 && static_cast<std::size_t>(column) <= record.size() ? record[column - 1] : ' ';
  }
  // The bytes of the record's trailer, as RecordLayout::TrailerOf tells them.
  std::size_t TrailerOf(std::string_view record) const { return layout_.HasTrailer(record) ? trailer_ : 0; }
  RecordLayout layout_;
  std::size_t prefix_;   // the layout's prefix length
  std::size_t trailer_;  // and its trailer length
};

// The readers used on every record of a walk, inline.
inline std::string_view LineRecord::Key(std::string_view record) const {
  const std::size_t overhead = prefix_ + TrailerOf(record);
  if (record.size() <= overhead) return {};
  return record.substr(prefix_, record.size() - overhead);
}

// A record without a trailer (see RecordLayout::HasTrailer) has its own number in its number
// field.
inline std::string_view LineRecord::Trailer(std::string_view record) const {
  const std::size_t n = TrailerOf(record);
  if (n == 0) return NumberField(record);
  return record.size() < n ? record : record.substr(record.size() - n);
}

inline std::string_view LineRecord::NumberField(std::string_view record) const {
  return LineRecord::Columns(record, layout_.number_column(), layout_.number_width());
}

inline std::string_view LineRecord::PartnerField(std::string_view record) const {
  return LineRecord::Columns(record, layout_.partner_column(), layout_.partner_width());
}

inline std::int64_t LineRecord::ReadNumber(std::string_view field) const { return layout_.ReadNumber(field); }

inline LineType LineRecord::Type(std::string_view record) const {
  if (MarkColumn(record) != kTick) return kUnmatched;
  return PartnerEnd(record) != ' ' ? kPaired : kAmbiguous;
}

}  // namespace parvex
