// The column layout of a line record: file column, number field, mark column, partner field,
// the line's text and a trailer that repeats the line number.
//
// With the standard width W = 5 a record is "1" or "2", the line number right-justified in
// columns 2-6, the mark column 7, the partner field 8-11, the text from column 12 and the
// line number again in the last 5 columns. Files of more than 9999 lines widen the listing's
// fields together: W = max(5, digits of the larger line count + 1); number field W columns,
// partner field W - 1, trailer W, mark column W + 2, text column 2W + 2, overhead 3W + 1.
//
// A dense layout keeps the records of such files shorter: the number field and the trailer
// take 4 columns and the mark field 5 (the mark column and a partner field of 4), whatever W,
// and every number in them is written in base 64 (digits "!" to "`", blank-filled from the
// left, none of them a lower-case letter, so that upper-casing a record leaves them), and the
// columns keep their meaning and their order. The listings still show W columns of decimal
// digits. A partner's first column stays below "B", as an unprocessed record's must, for
// every line number up to kDenseLines. File2's records have no trailer there: it would repeat
// their number field, which no step changes (see HasTrailer).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace parvex {

class NumberField;

struct RecordLayout {
  int width = 5;       // W: the listing's number field and mark field
  bool dense = false;  // the record's own columns in the dense layout

  // The layout for files whose larger line count is max_lines: dense when W is over 5 and
  // the line count within kDenseLines.
  static RecordLayout ForLines(std::int64_t max_lines);
  // The digit 0 of the dense base, and the largest line count a dense layout serves: a
  // partner's first base-64 digit below "B".
  static constexpr char kDenseZero = '!';
  static constexpr std::int64_t kDenseLines = ('B' - kDenseZero) * 64LL * 64 * 64 - 1;
  static constexpr int kDenseNumberWidth = 4;
  static constexpr int kDenseMarkWidth = 5;
  // The mark of a deleted or moved-from record (code page 437 254, a block).
  static constexpr char kBlockMark = static_cast<char>(254);

  // The record's own columns.
  int number_column() const { return 2; }
  int number_width() const { return dense ? kDenseNumberWidth : width; }
  // The mark column and the partner field together.
  int mark_width() const { return dense ? kDenseMarkWidth : width; }
  int mark_column() const { return 2 + number_width(); }
  int partner_column() const { return mark_column() + 1; }
  int partner_width() const { return mark_width() - 1; }
  int text_column() const { return mark_column() + mark_width(); }
  int prefix_length() const { return text_column() - 1; }
  int trailer_length() const { return number_width(); }
  int overhead() const { return prefix_length() + trailer_length(); }
  // Whether a record carries its trailer: every record but a dense layout's File2 records. A
  // File1 record keeps it also once it stands in File2's order (file column "2") as a deleted,
  // moved-from or Was record, which its marks tell: the block mark, or the codes "Wa", "De"
  // or "MF" after the mark column (where no partner's digits can stand).
  bool HasTrailer(std::string_view record) const;
  // The bytes of the record's trailer (0 where it has none), and of its columns besides the
  // text.
  std::size_t TrailerOf(std::string_view record) const {
    return HasTrailer(record) ? static_cast<std::size_t>(trailer_length()) : 0;
  }
  std::size_t OverheadOf(std::string_view record) const {
    return static_cast<std::size_t>(prefix_length()) + TrailerOf(record);
  }
  // The overhead of a record with W-column fields, the one every budget counts.
  int listed_overhead() const { return 3 * width + 1; }
  // The base the numbers of the fields are written in, and its digit 0.
  int base() const { return dense ? 64 : 10; }
  char zero() const { return dense ? kDenseZero : '0'; }
  // The largest line number the fields can hold.
  std::int64_t max_line() const;

  // The number right-justified and blank-filled in the given number of columns (its last
  // digits when it has more), in decimal.
  static std::string Justify(std::int64_t number, int columns);
  // The same, written over out[0..columns).
  static void JustifyInto(char* out, std::int64_t number, int columns);
  // The same in this layout's base.
  void WriteNumber(char* out, std::int64_t number, int columns) const;
  std::string Number(std::int64_t number, int columns) const;
  // A field written so, read as far as digits of the base go: blanks first, then digits; 0
  // when it holds no number.
  std::int64_t ReadNumber(std::string_view field) const;

  // The layout the listings show: W columns of decimal digits.
  RecordLayout Listed() const { return RecordLayout{width, false}; }
  // What stands in a listed record's trailer: nothing (a Delta element, which has lost its
  // trailer), the record's own number, or blanks (the Composite of the full-screen program).
  enum class ListedTrailer { kNone, kNumber, kBlank };
  // A record of this layout in the listed layout: the number field and trailer in W decimal
  // columns (blank where they are blank), the mark field widened to W by blanks before its
  // last column; a record without a trailer of its own gets the trailer asked for. A copy
  // where the layout is not dense, or the record is too short to hold its columns.
  void ListedForm(std::string_view record, ListedTrailer trailer, std::string& out) const;
  // The number field and mark field of a dense record (at least prefix_length() bytes) in the
  // listed layout, 2W columns appended to out; numbers, when given, formats the number (a
  // decimal NumberField of W columns, which counts up in place along a listing).
  void AppendListedFields(std::string_view record, std::string& out, NumberField* numbers = nullptr) const;

  // The columns of the number field and of the trailer: at most 20 (the digits of the
  // largest 64-bit number).
  int number_columns() const { return number_width() < kLongestNumber ? number_width() : kLongestNumber; }
  // Whether a loaded record of the file carries a trailer.
  bool TrailerFor(char file_digit) const { return !dense || file_digit != '2'; }
  // The bytes of a loaded record of the text.
  std::size_t RecordBytes(std::string_view text, char file_digit = '1') const {
    return static_cast<std::size_t>(1 + (TrailerFor(file_digit) ? 2 : 1) * number_columns() + mark_width()) +
           text.size();
  }
  // Writes a loaded record over out[0..RecordBytes(text)): number is the line number's field
  // (number_columns() bytes, as JustifyInto or NumberField makes it).
  void WriteRecord(char* out, char file_digit, const char* number, std::string_view text) const;

  // A loaded record: file digit, number field, blank mark field, text, trailer.
  std::string MakeRecord(char file_digit, std::int64_t line, std::string_view text) const;
  // The same, built in record (whose capacity is kept for the next one).
  void MakeRecordInto(std::string& record, char file_digit, std::int64_t line,
                      std::string_view text) const;

  static constexpr int kLongestNumber = 20;
};

// The number field of a run of line numbers: each one that follows the last is counted up
// from it in place instead of being formatted anew.
class NumberField {
 public:
  // Decimal fields of the given columns.
  explicit NumberField(int columns);
  // The number fields of a layout, in its base.
  explicit NumberField(const RecordLayout& layout);
  // The field of line, right-justified and blank-filled (its last digits when it has more).
  const char* For(std::int64_t line);

 private:
  int columns_;
  RecordLayout layout_;
  std::int64_t last_ = -1;
  char field_[RecordLayout::kLongestNumber];
};

// Read on every record of a walk, inline.
inline std::int64_t RecordLayout::ReadNumber(std::string_view field) const {
  const char z = zero();
  const int b = base();
  const char top = static_cast<char>(z + b - 1);
  std::size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  std::int64_t n = 0;
  for (; i < field.size() && field[i] >= z && field[i] <= top; ++i) n = n * b + (field[i] - z);
  return n;
}

[[gnu::always_inline]] inline bool RecordLayout::HasTrailer(std::string_view record) const {
  if (!dense || record.empty() || record[0] != '2') return true;
  constexpr std::size_t kMark = 1 + kDenseNumberWidth;  // the mark column, from 0
  if (record.size() < kMark + 3) return false;
  const char mark = record[kMark], a = record[kMark + 1], b = record[kMark + 2];
  return mark == kBlockMark || (a == 'W' && b == 'a') || (a == 'D' && b == 'e') || (a == 'M' && b == 'F');
}

}  // namespace parvex
