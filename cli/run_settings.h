// The settings of one command and their recognition from the command's option texts.
//
// The option texts are upper-cased, each followed by one blank, and joined; the joined text
// is split into words at blanks (and tabs), and an option is present only when a whole word is its key
// (option_words.h). The first word that starts with E turns tab expansion on with the tab
// length written in the (up to two) characters after the E; the first word that starts with
// B gives the block size written after the B. Other words have no effect.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "input/compare_settings.h"
#include "toolbox/system/expand_tabs.h"

namespace parvex {

constexpr int kDefaultBlockSize = 5;   // also what a block size of 0 becomes
// A tab length outside 1 to 8 becomes kDefaultTabLength (toolbox/system/expand_tabs.h).
constexpr int kShortestTab = 1;
constexpr int kLongestTab = 8;
constexpr std::size_t kTabDigits = 2;  // characters after the E that hold the tab length

// The console line printed when the tab length was put back to 8.
constexpr std::string_view kTabAdjustedLine = " << Adjusted tab length to 8 >> ";

struct RunSettings {
  CompareSettings compare;
  bool delta_wanted = false;
  bool composite_wanted = true;
  std::string file1;   // the paths read
  std::string file2;
  std::string label1;  // the names shown, when not the paths (standard input is "-")
  std::string label2;
  bool tab_adjusted = false;  // a tab length outside 1 to 8 was given
};

// The joined option text: each text upper-cased and followed by one blank.
std::string JoinOptionTexts(const std::vector<std::string>& option_texts);
// The settings the option texts ask for, the file names left empty.
RunSettings RecognizeOptions(const std::vector<std::string>& option_texts);

}  // namespace parvex
