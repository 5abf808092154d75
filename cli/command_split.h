// Splitting a command (the command line, or a line of a response file) into file names and
// option texts.
//
// One tokenizer serves both steps: a token is the text up to the first separator; the whole
// run of separators after it is skipped, and the run's last character is the separator that
// precedes the next token. File names are separated by blanks, tabs and switch slashes (below);
// the names end at the first token preceded by a switch slash, and from that token on the
// command is its option part, which is split at "/" alone (runs of slashes count as one;
// blanks stay inside the option texts).
//
// "/" separates directories in a path, so a "/" is a switch slash only where it starts a
// word (text between blanks or tabs) and either the word is that lone "/" or the text after
// it, up to the next "/", blank, tab or the end, is an option word (IsOptionWord). Every
// other "/" is part of a file name.
//
// A command may mark characters as literal (a name in double quotes, an argument that holds
// blanks, the arguments after "--"): a literal character is never a separator, so it stays
// in its name whatever it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace parvex {

constexpr char kSwitchChar = '/';

class Tokenizer {
 public:
  using SeparatorTest = bool (*)(std::string_view text, std::size_t at);

  // literal: one flag per character of text, or null when no character is literal.
  Tokenizer(std::string_view text, SeparatorTest is_separator,
            const std::vector<bool>* literal = nullptr, std::size_t literal_from = 0)
      : text_(text), is_separator_(is_separator), literal_(literal), literal_from_(literal_from) {}

  // True when the rest of the text is empty. A text that begins with a separator first gives
  // one empty token.
  bool Done() const { return at_ >= text_.size() && started_; }
  // Where the next token starts.
  std::size_t position() const { return at_; }
  // The next token; afterwards last_separator() is the last character of the run that
  // followed it (0 when the text ended).
  std::string_view Next();
  char last_separator() const { return last_separator_; }

 private:
  bool SeparatorAt(std::size_t at) const {
    if (literal_ != nullptr && (*literal_)[literal_from_ + at]) return false;
    return is_separator_(text_, at);
  }

  std::string_view text_;
  SeparatorTest is_separator_;
  const std::vector<bool>* literal_;
  std::size_t literal_from_;  // the flag of text_[0]
  std::size_t at_ = 0;
  bool started_ = false;
  char last_separator_ = 0;
};

// The separator tests of the two steps.
bool IsNameSeparator(std::string_view text, std::size_t at);
bool IsOptionSeparator(std::string_view text, std::size_t at);

struct CommandParts {
  std::vector<std::string> names;         // the first may be empty (command began with a separator)
  std::vector<std::string> option_texts;  // as typed, blanks included
};

// literal: as for Tokenizer.
CommandParts SplitCommand(std::string_view command, const std::vector<bool>* literal = nullptr);

}  // namespace parvex
