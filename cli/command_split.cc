// The tokenizer and the splitting of a command into names and option texts.
#include "cli/command_split.h"

#include "cli/option_words.h"

namespace parvex {
namespace {

// Cuts a command into names and option texts in two passes over the same characters. The first
// pass splits at blanks, tabs and switch slashes and stops once a run of separators ends in a
// slash; the second starts where the first stopped and splits the rest at slashes alone.
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The "/" at `at` starts a word and that word is a lone "/" or begins with an option word.
bool IsSwitchSlash(std::string_view text, std::size_t at) {
  if (at > 0 && !IsBlankOrTab(text[at - 1])) return false;
  std::size_t end = at + 1;
  while (end < text.size() && text[end] != kSwitchChar && !IsBlankOrTab(text[end])) ++end;
  std::string_view word = text.substr(at + 1, end - at - 1);
  // In "//d" the first word is empty but a slash follows it, so neither slash is a switch and the
  // text stays a name.
  bool lone = word.empty() && (end == text.size() || IsBlankOrTab(text[end]));
  return lone || IsOptionWord(word);
}

}  // namespace

std::string_view Tokenizer::Next() {
  started_ = true;
  std::size_t start = at_;
  while (at_ < text_.size() && !SeparatorAt(at_)) ++at_;
  std::string_view token = text_.substr(start, at_ - start);
  // Reset first, so that a token that ends the text reports 0 and not the separator of an earlier
  // run.
  last_separator_ = 0;
  while (at_ < text_.size() && SeparatorAt(at_)) last_separator_ = text_[at_++];
  return token;
}

bool IsNameSeparator(std::string_view text, std::size_t at) {
  char c = text[at];
  return IsBlankOrTab(c) || (c == kSwitchChar && IsSwitchSlash(text, at));
}

bool IsOptionSeparator(std::string_view text, std::size_t at) { return text[at] == kSwitchChar; }

CommandParts SplitCommand(std::string_view command, const std::vector<bool>* literal) {
  CommandParts parts;
  if (command.empty()) return parts;
  Tokenizer names(command, IsNameSeparator, literal);
  char preceding = 0;
  // For "a b /d" the run after "b" is " /"; its last character ends the loop before "d" is taken
  // as a name.
  while (!names.Done() && preceding != kSwitchChar) {
    parts.names.emplace_back(names.Next());
    preceding = names.last_separator();
  }
  // A command such as "a b /" ends in a switch slash with nothing after it and has no option
  // texts.
  if (preceding != kSwitchChar || names.Done()) return parts;
  // The substring counts from 0 again, so its start is passed on to keep the literal flags
  // aligned.
  Tokenizer options(command.substr(names.position()), IsOptionSeparator, literal,
                    names.position());
  while (!options.Done()) parts.option_texts.emplace_back(options.Next());
  return parts;
}

}  // namespace parvex
