// Reading the decimal number at the start of an option text.
#include "cli/decimal_text.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace parvex {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a number as DecimalPrefixLength delimits it (independent of the locale).
double Value(std::string_view number) {
  // Reading number[0] needs a non-empty text; ReadRoundedNumber returns before calling here when
  // the prefix length is 0.
  bool negative = number[0] == '-';
  if (number[0] == '-' || number[0] == '+') number.remove_prefix(1);
  double value = 0;
  double scale = 0;  // 0 before the point, then 0.1, 0.01, ...
  // "-7.5" gives 7, then 7 + 5 * 0.1 = 7.5, and the sign is applied last. A second point would set
  // scale back to 0.1, so the text must already be cut by DecimalPrefixLength.
  for (char c : number) {
    if (c == '.') {
      scale = 0.1;
    } else if (scale == 0) {
      value = value * 10 + (c - '0');
    } else {
      value += (c - '0') * scale;
      scale /= 10;
    }
  }
  return negative ? -value : value;
}

}  // namespace

std::size_t DecimalPrefixLength(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  bool digits = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      digits = true;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A sign or point without a digit is no number, so "-" and "." give 0, while "4." gives 2 with
  // its point counted.
  return digits ? at : 0;
}

bool IsDecimalNumber(std::string_view text) {
  return !text.empty() && DecimalPrefixLength(text) == text.size();
}

int ReadRoundedNumber(std::string_view text) {
  std::size_t length = DecimalPrefixLength(text);
  if (length == 0) return 0;
  double value = Value(text.substr(0, length));
  constexpr double kLowest = std::numeric_limits<std::int16_t>::min();
  constexpr double kHighest = std::numeric_limits<std::int16_t>::max();
  // The limits are applied before rounding, so a long run of digits never reaches lround with a
  // value too large for its result. Both limits are whole numbers, so rounding cannot leave the
  // range.
  if (value < kLowest) value = kLowest;
  if (value > kHighest) value = kHighest;
  return static_cast<int>(std::lround(value));
}

}  // namespace parvex
