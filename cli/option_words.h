// The option words of a command: the keys that switch an option on, matched as whole words in
// upper case, and the test that tells an option word from a file name after a "/".
#pragma once

#include <string>
#include <string_view>

namespace parvex {

constexpr std::string_view kDeltaKey = "D";
constexpr std::string_view kCompositeKey = "C";
constexpr std::string_view kNoCaseKey = "NC";
constexpr std::string_view kLineNumbersKey = "L";
constexpr std::string_view kNoExtendedKey = "NE";
constexpr std::string_view kSignificantBlanksKey = "SB";
constexpr char kTabKey = 'E';    // E and up to two characters: the tab length
constexpr char kBlockKey = 'B';  // B and a number: the block size

// Letters a to z folded to A to Z; every other byte unchanged.
std::string UpperAscii(std::string_view text);
// True when word, in any case, is D, C, NC, L, NE or SB, or E or B alone or followed by a
// decimal number.
bool IsOptionWord(std::string_view word);

}  // namespace parvex
