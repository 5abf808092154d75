// Two small searches in texts, with positions counted from 1 and 0 for "none".
#pragma once

#include <string_view>

namespace parvex {

// The position of the last occurrence of pattern in text, leaving out occurrences that start in
// the last start - 1 characters (start 0 or 1 searches all of it). 0 when there is none, the
// pattern is empty, or start is beyond the text.
int FindLast(int start, std::string_view text, std::string_view pattern);

// The position of the first character at or after start (counted from 1; below 1 means 1) that
// differs from character. 0 when there is none, the text is empty or start is beyond it.
int SkipChar(int start, std::string_view text, char character);

}  // namespace parvex
