// The command line of the command-line program: the command built from the program's
// arguments, the choice between a single command and response-file mode, and the parsing of
// one command into checked file names and run settings.
//
// Each argument is one word: an argument that holds a blank or a tab is one file name, blanks
// and all, and every argument after a first "--" is a file name even when it looks like an
// option. The word rules of command_split.h apply to the other arguments. "-" names standard
// input. Only an "@" that begins the first argument asks for response-file mode; anywhere
// else it is part of a name.
//
// A line of a response file is split at blanks as it stands; a name written in double quotes
// keeps its blanks (the quotes are not part of it). A response line cannot name standard
// input. Names keep the case they were typed in; options are matched in upper case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_check.h"
#include "cli/command_split.h"
#include "cli/run_settings.h"

namespace parvex {

constexpr char kResponseMarker = '@';
constexpr std::string_view kEndOfOptions = "--";
constexpr char kQuote = '"';

// A command and, for each of its characters, whether it is literal (never a separator).
struct CommandText {
  std::string text;
  std::vector<bool> literal;
  void Append(std::string_view more, bool is_literal) {
    text += more;
    literal.insert(literal.end(), more.size(), is_literal);
  }
};

struct CommandLine {
  std::string text;                             // the arguments joined by blanks, blanks trimmed
  std::size_t first_at = std::string::npos;     // 0 in response-file mode
  CommandText command;                          // the single command, each argument one word
  bool response_mode() const { return first_at != std::string::npos; }
};

// Builds the command line from the arguments (without the program name); text and command stop
// at a NUL or carriage return and lose their leading and trailing blanks.
CommandLine TakeCommandLine(const std::vector<std::string>& args);

// A line of a response file as a command: the text in double quotes is literal.
CommandText ResponseLineCommand(std::string_view line);

struct ParsedCommand {
  CommandParts parts;
  CommandCheck check;
  RunSettings settings;  // options and file names; set only when check.ok()
  bool ok() const { return check.ok(); }
};

// Splits, checks and recognises the options of one command (blanks around it are removed).
// standard_input_allowed: "-" names standard input (the command line, not a response file).
ParsedCommand ParseCommand(CommandText command, bool standard_input_allowed);
// A line of a response file.
ParsedCommand ParseCommand(std::string_view line);

// The error text of a failed command of a response file: the table's text, "--" and the
// first name as written.
std::string ResponseErrorText(const ParsedCommand& command);

}  // namespace parvex
