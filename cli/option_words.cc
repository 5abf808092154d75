// Upper-casing option texts and telling option words apart.
#include "cli/option_words.h"

#include <array>

#include "cli/decimal_text.h"

namespace parvex {

// Folds option texts by ASCII range, independent of the locale, and recognises option words from
// the folded form: first the whole-word keys, then the two keys that may carry a number.
std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool IsOptionWord(std::string_view word) {
  static constexpr std::array<std::string_view, 6> kWholeWords = {
      kDeltaKey, kCompositeKey, kNoCaseKey, kLineNumbersKey, kNoExtendedKey,
      kSignificantBlanksKey};
  std::string upper = UpperAscii(word);
  for (std::string_view key : kWholeWords) {
    if (upper == key) return true;
  }
  if (upper.empty() || (upper[0] != kTabKey && upper[0] != kBlockKey)) return false;
  // A view into upper, which must outlive it; "E8" leaves "8", and "E" leaves nothing, which also
  // counts.
  std::string_view number = std::string_view(upper).substr(1);
  return number.empty() || IsDecimalNumber(number);
}

}  // namespace parvex
