// Building loaded line records in the layout of a given width.
#include "input/record_layout.h"

#include <algorithm>

namespace parvex {

RecordLayout RecordLayout::ForLines(std::int64_t max_lines) {
  int digits = 1;
  for (std::int64_t n = max_lines; n >= 10; n /= 10) ++digits;
  return RecordLayout{std::max(5, digits + 1)};
}

std::int64_t RecordLayout::max_line() const {
  std::int64_t limit = 1;
  for (int i = 0; i < partner_width(); ++i) limit *= 10;
  return limit - 1;
}

std::string RecordLayout::Justify(std::int64_t number, int columns) {
  std::string digits = std::to_string(number);
  if (static_cast<int>(digits.size()) >= columns) return digits.substr(digits.size() - columns);
  return std::string(columns - digits.size(), ' ') + digits;
}

std::string RecordLayout::MakeRecord(char file_digit, std::int64_t line,
                                     std::string_view text) const {
  std::string number = Justify(line, number_width());
  std::string record;
  record.reserve(static_cast<std::size_t>(overhead()) + text.size());
  record += file_digit;
  record += number;
  record.append(static_cast<std::size_t>(width), ' ');  // mark column and partner field
  record += text;
  record += number;
  return record;
}

}  // namespace parvex
