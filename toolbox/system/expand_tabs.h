// Tab expansion of one line: each tab character moves the output to the next tab stop,
// the stops standing at columns 1 + k * tab length (k = 1, 2, ...). The result is built in a
// field of at least the flavour's field size, which grows to hold the whole expanded line, so
// no text is ever lost to the expansion.
//
// The two programs end the expanded line differently (TabEndRule): the command-line program
// drops the field's trailing blanks; the full-screen program drops them too but gives back
// as many blanks as the line had characters when the result came out shorter than that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parvex {

constexpr char kTab = '\t';
constexpr int kDefaultTabLength = 8;  // taken for 0 and for any length outside 1 to 8
constexpr int kMaxTabLength = 8;

enum class TabEndRule {
  kTrimBlanks,       // command line: the field without its trailing blanks
  kKeepLineLength,   // full screen: as kTrimBlanks, then n blanks appended when shorter than n,
                     // n = the line's length without its trailing blanks
};

// The line with its tabs expanded into a field of field_size characters, or more when the
// expanded line needs more.
std::string ExpandTabs(std::string_view line, int tab_length, std::size_t field_size,
                       TabEndRule rule);

// The tab length in effect: 1 to 8 as given, anything else 8.
int EffectiveTabLength(int tab_length);

}  // namespace parvex
