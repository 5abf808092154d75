// The column layout of a line record: file column, number field, mark column, partner field,
// the line's text and a trailer that repeats the line number.
//
// With the standard width W = 5 a record is "1" or "2", the line number right-justified in
// columns 2-6, the mark column 7, the partner field 8-11, the text from column 12 and the
// line number again in the last 5 columns. Files of more than 9999 lines widen the fields
// together: W = max(5, digits of the larger line count + 1); number field W columns, partner
// field W - 1, trailer W, mark column W + 2, text column 2W + 2, overhead 3W + 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace parvex {

struct RecordLayout {
  int width = 5;  // W

  // The layout for files whose larger line count is max_lines.
  static RecordLayout ForLines(std::int64_t max_lines);

  int number_column() const { return 2; }
  int number_width() const { return width; }
  int mark_column() const { return width + 2; }
  int partner_column() const { return width + 3; }
  int partner_width() const { return width - 1; }
  int text_column() const { return 2 * width + 2; }
  int prefix_length() const { return 2 * width + 1; }
  int trailer_length() const { return width; }
  int overhead() const { return 3 * width + 1; }
  // The largest line number the fields can hold.
  std::int64_t max_line() const;

  // The number right-justified and blank-filled in the given number of columns (its last
  // digits when it has more).
  static std::string Justify(std::int64_t number, int columns);
  // The same, written over out[0..columns).
  static void JustifyInto(char* out, std::int64_t number, int columns);

  // The columns of the number field and of the trailer: W, at most 20 (the digits of the
  // largest 64-bit number).
  int number_columns() const { return width < kLongestNumber ? width : kLongestNumber; }
  // The bytes of a loaded record of the text.
  std::size_t RecordBytes(std::string_view text) const {
    return static_cast<std::size_t>(1 + 3 * number_columns()) + text.size();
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
  explicit NumberField(int columns);
  // The field of line, right-justified and blank-filled (its last digits when it has more).
  const char* For(std::int64_t line);

 private:
  int columns_;
  std::int64_t last_ = -1;
  char field_[RecordLayout::kLongestNumber];
};

}  // namespace parvex
