// Numbers written in option texts: a decimal number at the start of a text, read the way the
// options need it (text that does not begin with a number counts as 0, the value is taken to
// the nearest integer).
#pragma once

#include <cstddef>
#include <string_view>

namespace parvex {

// The length of the decimal number that text begins with: an optional sign, digits and at
// most one decimal point, with at least one digit. 0 when text begins with no number.
std::size_t DecimalPrefixLength(std::string_view text);
// True when the whole of text is one decimal number.
bool IsDecimalNumber(std::string_view text);
// The number text begins with, rounded to the nearest integer (halves away from zero) and
// held to the 16-bit range of the settings; 0 when text begins with no number.
int ReadRoundedNumber(std::string_view text);

}  // namespace parvex
