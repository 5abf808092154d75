// Option recognition: the whole-word keys of the joined option text.
#include "cli/run_settings.h"

#include "cli/decimal_text.h"
#include "cli/option_words.h"

namespace parvex {
namespace {

// Option texts become one upper-cased string, the string becomes words, and a single pass over the
// words fills a RunSettings. The words are views into that string, so it must outlive them. Runs
// of blanks or tabs yield no empty word, which is why RecognizeOptions can read word[0] unchecked.
std::vector<std::string_view> WordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of(" \t", at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

void SetTabLength(std::string_view word, RunSettings& settings) {
  settings.compare.expand_tabs = true;
  int length = ReadRoundedNumber(word.substr(1, kTabDigits));
  // E0 gives 0, below kShortestTab, so the default length is used and tab_adjusted records the
  // replacement.
  settings.tab_adjusted = length < kShortestTab || length > kLongestTab;
  settings.compare.tab_length = settings.tab_adjusted ? kDefaultTabLength : length;
}

void SetBlockSize(std::string_view word, RunSettings& settings) {
  int size = ReadRoundedNumber(word.substr(1));
  settings.compare.block_size = size == 0 ? kDefaultBlockSize : size;
}

}  // namespace

std::string JoinOptionTexts(const std::vector<std::string>& option_texts) {
  std::string joined;
  // The added blank keeps neighbouring texts apart: "d" and "e4" become "D E4 ", two words instead
  // of one.
  for (const std::string& text : option_texts) joined += UpperAscii(text) + " ";
  return joined;
}

RunSettings RecognizeOptions(const std::vector<std::string>& option_texts) {
  RunSettings settings;
  std::string joined = JoinOptionTexts(option_texts);
  bool tab_seen = false;
  bool block_seen = false;
  bool composite_asked = false;
  for (std::string_view word : WordsOf(joined)) {
    if (word == kDeltaKey) settings.delta_wanted = true;
    if (word == kCompositeKey) composite_asked = true;
    if (word == kNoCaseKey) settings.compare.case_sensitive = false;
    if (word == kLineNumbersKey) settings.compare.ignore_line_numbers = true;
    if (word == kNoExtendedKey) settings.compare.extended_ascii = false;
    if (word == kSignificantBlanksKey) settings.compare.blank_lines_ignored = false;
    // The first such word wins even when its length is out of range: after E0, a later E4 is
    // ignored.
    if (word[0] == kTabKey && !tab_seen) {
      tab_seen = true;
      SetTabLength(word, settings);
    }
    if (word[0] == kBlockKey && !block_seen) {
      block_seen = true;
      SetBlockSize(word, settings);
    }
  }
  // The composite is the default listing. The delta key alone turns it off; getting both takes
  // both keys.
  settings.composite_wanted = composite_asked || !settings.delta_wanted;
  return settings;
}

}  // namespace parvex
