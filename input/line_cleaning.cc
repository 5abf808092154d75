// Line-number removal and upper-casing of loaded lines.
#include "input/line_cleaning.h"

namespace parvex {
namespace {

constexpr char kBlank = ' ';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the number at the start of word is not zero: read as far as it goes.
bool StartsWithNonZeroNumber(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  for (; i < word.size() && IsDigit(word[i]); ++i) {
    if (word[i] != '0') return true;
  }
  return false;
}

}  // namespace

std::string_view StripLineNumber(std::string_view line) {
  std::size_t blank = line.find(kBlank);
  std::string_view word = line.substr(0, blank);
  if (!StartsWithNonZeroNumber(word)) return line;
  return blank == std::string_view::npos ? std::string_view() : line.substr(blank);
}

void UpperCaseLetters(std::string& text) { UpperCaseLetters(text.data(), text.size()); }

void UpperCaseLetters(char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 'a' + 'A');
  }
}

}  // namespace parvex
