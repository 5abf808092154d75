// Building loaded line records in the layout of a given width.
#include "input/record_layout.h"

#include <algorithm>
#include <cstring>

namespace parvex {

// Line records are laid out here in fields whose width follows from the line count. ForLines picks
// the width, JustifyInto formats a number, and WriteRecord places the number on both sides of the
// text. NumberField supplies the same field more cheaply for consecutive lines.
RecordLayout RecordLayout::ForLines(std::int64_t max_lines) {
  int digits = 1;
  for (std::int64_t n = max_lines; n >= 10; n /= 10) ++digits;
  // The extra column keeps the partner field, one narrower, wide enough: 9999 gives 5, 10000 gives
  // 6.
  return RecordLayout{std::max(5, digits + 1)};
}

std::int64_t RecordLayout::max_line() const {
  std::int64_t limit = 1;
  for (int i = 0; i < partner_width(); ++i) limit *= 10;
  return limit - 1;
}

void RecordLayout::JustifyInto(char* out, std::int64_t number, int columns) {
  // Two digits at a time, from the right.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint64_t n = number < 0 ? 0 : static_cast<std::uint64_t>(number);
  int i = columns - 1;
  // For 12345 in 5 columns this writes 45, then 23, and leaves 1 for the single digit below; in 3
  // columns the result is 345.
  while (n >= 10 && i >= 1) {
    const char* pair = kPairs + 2 * (n % 100);
    out[i--] = pair[1];
    out[i--] = pair[0];
    n /= 100;
  }
  // A 0 is written only if no digit has been yet, so zero shows as 0 while 1000 gets no leading
  // nought.
  if (i >= 0 && (n > 0 || i == columns - 1)) out[i--] = static_cast<char>('0' + n % 10);
  for (; i >= 0; --i) out[i] = ' ';
}

std::string RecordLayout::Justify(std::int64_t number, int columns) {
  std::string field(static_cast<std::size_t>(columns), ' ');
  if (columns > 0) JustifyInto(field.data(), number, columns);
  return field;
}

std::string RecordLayout::MakeRecord(char file_digit, std::int64_t line,
                                     std::string_view text) const {
  std::string record;
  MakeRecordInto(record, file_digit, line, text);
  return record;
}

void RecordLayout::WriteRecord(char* out, char file_digit, const char* number,
                               std::string_view text) const {
  const std::size_t w = static_cast<std::size_t>(number_columns());
  out[0] = file_digit;
  std::memcpy(out + 1, number, w);
  std::memset(out + 1 + w, ' ', w);  // mark column and partner field
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!text.empty()) std::memcpy(out + 1 + 2 * w, text.data(), text.size());
  std::memcpy(out + 1 + 2 * w + text.size(), number, w);
}

void RecordLayout::MakeRecordInto(std::string& record, char file_digit, std::int64_t line,
                                  std::string_view text) const {
  char number[kLongestNumber];
  JustifyInto(number, line, number_columns());
  record.resize(RecordBytes(text));
  WriteRecord(record.data(), file_digit, number, text);
}

NumberField::NumberField(int columns)
    : columns_(std::clamp(columns, 1, RecordLayout::kLongestNumber)) {}

const char* NumberField::For(std::int64_t line) {
  if (line != last_ + 1 || last_ < 0) {
    RecordLayout::JustifyInto(field_, line, columns_);
  } else {
    // Counting up: nines turn to noughts while the carry moves left; a blank takes a 1.
    for (int i = columns_ - 1; i >= 0; --i) {
      char& c = field_[i];
      if (c == '9') {
        c = '0';
        continue;
      }
      // From 99 the two nines become 00 and the blank before them 1, giving 100; a full field of
      // nines wraps to noughts, the last digits JustifyInto would give.
      c = c == ' ' ? '1' : static_cast<char>(c + 1);
      break;
    }
  }
  last_ = line;
  return field_;
}

}  // namespace parvex
