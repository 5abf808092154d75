// The command line of the command-line program: the command tail built from the program's
// arguments, the choice between a single command and response-file mode, and the parsing of
// one command into checked file names and run settings.
//
// ParseCommand serves both modes: the command line of a single command and, one by one, the
// lines of a response file. Names keep the case they were typed in; options are matched in
// upper case.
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

struct CommandLine {
  std::string text;                             // the command tail, blanks trimmed
  std::size_t first_at = std::string::npos;     // position of the first "@" in text
  bool response_mode() const { return first_at != std::string::npos; }
};

// Joins the arguments (without the program name) by single blanks, stops at a NUL or
// carriage return, and removes leading and trailing blanks.
CommandLine TakeCommandLine(const std::vector<std::string>& args);

struct ParsedCommand {
  CommandParts parts;
  CommandCheck check;
  RunSettings settings;  // options and file names; set only when check.ok()
  bool ok() const { return check.ok(); }
};

// Splits, checks and recognises the options of one command (blanks around it are removed).
ParsedCommand ParseCommand(std::string_view command);

// The error text of a failed command of a response file: the table's text, "--" and the
// first name as written.
std::string ResponseErrorText(const ParsedCommand& command);

}  // namespace parvex
