// Building loaded line records in the layout of a given width.
#include "input/record_layout.h"

#include <algorithm>
#include <cstring>

namespace parvex {

RecordLayout RecordLayout::ForLines(std::int64_t max_lines) {
  // Zero or a negative count leaves digits at 1, so the width stays 5.
  int digits = 1;
  for (std::int64_t n = max_lines; n >= 10; n /= 10) ++digits;
  // The extra column keeps W - 1 columns, the partner field's width, enough for every digit: 9999
  // has 4 digits and gives 5, 10000 has 5 and gives 6.
  const int width = std::max(5, digits + 1);
  return RecordLayout{width, width > 5 && max_lines <= kDenseLines};
}

std::int64_t RecordLayout::max_line() const {
  if (dense) return kDenseLines;
  std::int64_t limit = 1;
  // The partner field is the narrowest number field, one column less than W, so it sets the limit:
  // 9999 for W = 5.
  for (int i = 0; i < partner_width(); ++i) limit *= 10;
  return limit - 1;
}

void RecordLayout::WriteNumber(char* out, std::int64_t number, int columns) const {
  if (!dense) return JustifyInto(out, number, columns);
  std::uint64_t n = number < 0 ? 0 : static_cast<std::uint64_t>(number);
  int i = columns - 1;
  // Digits go in from the right, and the test after the write lets 0 still get its one digit. For
  // 64 in 4 columns this writes "!", then "\"", and stops. If the columns run out first, the
  // higher digits are dropped.
  for (; i >= 0; --i) {
    out[i] = static_cast<char>(kDenseZero + n % 64);
    n /= 64;
    if (n == 0) break;
  }
  // After the break i still stands on the last digit written, so it steps left once before
  // blanking.
  for (--i; i >= 0; --i) out[i] = ' ';
}

std::string RecordLayout::Number(std::int64_t number, int columns) const {
  std::string field(static_cast<std::size_t>(std::max(columns, 0)), ' ');
  if (columns > 0) WriteNumber(field.data(), number, columns);
  return field;
}

void RecordLayout::JustifyInto(char* out, std::int64_t number, int columns) {
  // Two digits at a time, from the right.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  std::uint64_t n = number < 0 ? 0 : static_cast<std::uint64_t>(number);
  int i = columns - 1;
  // 12345 in 4 columns writes 45, then 23, and runs out of columns with n = 1, which leaves
  // "2345".
  while (n >= 10 && i >= 1) {
    const char* pair = kPairs + 2 * (n % 100);
    out[i--] = pair[1];
    out[i--] = pair[0];
    n /= 100;
  }
  // Writes an odd leading digit, or the last digit of what remains when one column is left. The
  // second condition holds only if no pair was written, so 0 gives "0" while 99 gets no leading
  // nought.
  if (i >= 0 && (n > 0 || i == columns - 1)) out[i--] = static_cast<char>('0' + n % 10);
  for (; i >= 0; --i) out[i] = ' ';
}

std::string RecordLayout::Justify(std::int64_t number, int columns) {
  return RecordLayout{}.Number(number, columns);
}

namespace {

// A dense field over out[0..W) in decimal (through numbers when given), or W blanks for a
// blank field.
void WriteListedNumber(const RecordLayout& layout, std::string_view field, char* out,
                       NumberField* numbers = nullptr) {
  const std::size_t w = static_cast<std::size_t>(layout.width);
  // Blanks must be caught here, because ReadNumber answers 0 for them and the listing would then
  // show a number.
  if (field.find_first_not_of(' ') == std::string_view::npos) {
    std::memset(out, ' ', w);
  } else if (numbers != nullptr) {
    // numbers must have been made for W columns, since W bytes are copied from its buffer.
    std::memcpy(out, numbers->For(layout.ReadNumber(field)), w);
  } else {
    RecordLayout::JustifyInto(out, layout.ReadNumber(field), layout.width);
  }
}

void AppendListedNumber(const RecordLayout& layout, std::string_view field, std::string& out) {
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(layout.width));
  WriteListedNumber(layout, field, out.data() + at);
}

}  // namespace

void RecordLayout::AppendListedFields(std::string_view record, std::string& out, NumberField* numbers) const {
  const std::size_t mark = static_cast<std::size_t>(mark_column() - 1);
  const std::size_t field = static_cast<std::size_t>(mark_width());
  const std::size_t w = static_cast<std::size_t>(width);
  const std::size_t at = out.size();
  out.resize(at + 2 * w);
  // Taken only after the resize, which may move the string's bytes.
  char* listed = out.data() + at;
  WriteListedNumber(*this, record.substr(1, mark - 1), listed, numbers);
  // The mark field: its columns but the last, blanks, and its last column last.
  std::memcpy(listed + w, record.data() + mark, field - 1);
  // In a dense layout with W = 8 the 5 mark columns become 4 copied, 3 blank and the last one. W
  // is never below the mark width, so the count can't wrap.
  std::memset(listed + w + field - 1, ' ', w - field);
  listed[2 * w - 1] = record[mark + field - 1];
}

void RecordLayout::ListedForm(std::string_view record, ListedTrailer trailer, std::string& out) const {
  const std::size_t prefix = static_cast<std::size_t>(prefix_length());
  // With kNone the record has already lost its trailer, so its last columns are text and must not
  // be cut off.
  const std::size_t own = trailer == ListedTrailer::kNone ? 0 : TrailerOf(record);
  if (!dense || record.size() < prefix + own) {
    out.assign(record);
    return;
  }
  // record must not view out's own bytes, which are overwritten from here on.
  out.clear();
  out += record[0];
  AppendListedFields(record, out);
  out.append(record.substr(prefix, record.size() - prefix - own));
  // A trailer of the record's own wins over the one asked for, and stays blank if it was blanked.
  if (own > 0) {
    AppendListedNumber(*this, record.substr(record.size() - own), out);
  } else if (trailer == ListedTrailer::kNumber) {
    AppendListedNumber(*this, record.substr(1, static_cast<std::size_t>(number_width())), out);
  } else if (trailer == ListedTrailer::kBlank) {
    out.append(static_cast<std::size_t>(width), ' ');
  }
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
  const std::size_t m = static_cast<std::size_t>(mark_width());
  out[0] = file_digit;
  std::memcpy(out + 1, number, w);
  std::memset(out + 1 + w, ' ', m);  // mark column and partner field
  // An empty view may hold a null pointer, which memcpy must not be given even for no bytes.
  if (!text.empty()) std::memcpy(out + 1 + w + m, text.data(), text.size());
  if (TrailerFor(file_digit)) std::memcpy(out + 1 + w + m + text.size(), number, w);
}

void RecordLayout::MakeRecordInto(std::string& record, char file_digit, std::int64_t line,
                                  std::string_view text) const {
  char number[kLongestNumber];
  WriteNumber(number, line, number_columns());
  // RecordBytes and WriteRecord both ask TrailerFor, so size and contents agree: "text" takes 20
  // bytes with W = 5, but 14 as a dense File2 record.
  record.resize(RecordBytes(text, file_digit));
  WriteRecord(record.data(), file_digit, number, text);
}

NumberField::NumberField(int columns)
    : columns_(std::clamp(columns, 1, RecordLayout::kLongestNumber)) {}

NumberField::NumberField(const RecordLayout& layout)
    : columns_(std::clamp(layout.number_columns(), 1, RecordLayout::kLongestNumber)), layout_(layout) {}

const char* NumberField::For(std::int64_t line) {
  if (line != last_ + 1 || last_ < 0) {
    layout_.WriteNumber(field_, line, columns_);
  } else {
    // Counting up: top digits turn to noughts while the carry moves left; a blank takes a 1.
    const char zero = layout_.zero();
    const char top = static_cast<char>(zero + layout_.base() - 1);
    // "   99" becomes "  100". When every column holds the top digit the loop runs off the left
    // end, so 99 in 2 columns turns to "00", the last digits of 100 as WriteNumber would give
    // them.
    for (int i = columns_ - 1; i >= 0; --i) {
      char& c = field_[i];
      if (c == top) {
        c = zero;
        continue;
      }
      c = c == ' ' ? static_cast<char>(zero + 1) : static_cast<char>(c + 1);
      break;
    }
  }
  last_ = line;
  // The caller gets the internal buffer, without a terminating null, and the next call overwrites
  // it.
  return field_;
}

}  // namespace parvex
