// Tab expansion into a fixed field, with the two end rules.
#include "toolbox/system/expand_tabs.h"

#include <algorithm>

namespace parvex {
namespace {

// Expands a line by tracking an output column over a field prefilled with blanks, so a tab only
// moves the column and writes nothing. Trailing blanks are then trimmed, and the end rule decides
// whether some are given back.
constexpr char kBlank = ' ';

std::size_t LengthWithoutTrailingBlanks(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == kBlank) --n;
  return n;
}

}  // namespace

int EffectiveTabLength(int tab_length) {
  return tab_length >= 1 && tab_length <= kMaxTabLength ? tab_length : kDefaultTabLength;
}

std::string ExpandTabs(std::string_view line, int tab_length, std::size_t field_size,
                       TabEndRule rule) {
  const std::size_t stop = static_cast<std::size_t>(EffectiveTabLength(tab_length));
  std::string field(field_size, kBlank);
  std::size_t position = 0;  // 0-based output column
  for (char c : line) {
    if (c == kTab) {
      // Moves to the next stop even when already on one: with stops of 8, column 1 goes to 8 and
      // column 8 to 16.
      position = (position / stop + 1) * stop;
      continue;
    }
    // position + 1 covers a tab that jumped beyond twice the size, and a field size of 0.
    if (position >= field.size()) field.resize(std::max(2 * field.size(), position + 1), kBlank);
    field[position++] = c;
  }
  field.resize(LengthWithoutTrailingBlanks(field));
  if (rule == TabEndRule::kKeepLineLength) {
    std::size_t n = LengthWithoutTrailingBlanks(line);
    // For "abc" and a tab, n is 4 because a tab is not a blank; the field has 3 characters, so it
    // grows to 7.
    if (field.size() < n) field.append(n, kBlank);
  }
  return field;
}

}  // namespace parvex
