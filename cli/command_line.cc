// The command line, the mode choice and the parsing of one command.
#include "cli/command_line.h"

#include <algorithm>

namespace parvex {
namespace {

// Turns the program's arguments, or one line of a response file, into a CommandText, then into
// checked names and settings. Every route to ParseCommand trims, splits and checks in that order,
// and settings are filled only after the check passes. The text and its literal flags must keep
// equal length, because the splitter looks up a flag by character position. The length 2 is given
// because the set begins with a NUL, at which a plain C string would end.
constexpr std::string_view kCommandEnds("\0\r", 2);

// A word with a blank or tab among other characters; a word of blanks alone holds no name.
bool HoldsBlankOrTab(std::string_view word) {
  return word.find_first_of(" \t") != std::string_view::npos &&
         word.find_first_not_of(" \t") != std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Removes the blanks around the command, from its end on, that are not literal.
void TrimFrom(CommandText& command, std::size_t end) {
  std::size_t first = 0;
  while (first < end && command.text[first] == ' ' && !command.literal[first]) ++first;
  while (end > first && command.text[end - 1] == ' ' && !command.literal[end - 1]) --end;
  // Text and flags are cut to the same range, so flag i still describes character i.
  command.text = command.text.substr(first, end - first);
  command.literal = std::vector<bool>(command.literal.begin() + static_cast<std::ptrdiff_t>(first),
                                      command.literal.begin() + static_cast<std::ptrdiff_t>(end));
}

void Trim(CommandText& command) { TrimFrom(command, command.text.size()); }

// The command tail of the system ends at a NUL or carriage return.
void CutAndTrim(CommandText& command) {
  // Without an end character the search gives npos, which min turns into the full length.
  TrimFrom(command, std::min(command.text.find_first_of(kCommandEnds), command.text.size()));
}

std::string JoinedByBlanks(const std::vector<std::string>& args) {
  std::string tail;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += args[i];
  }
  std::size_t end = tail.find_first_of(kCommandEnds);
  if (end != std::string::npos) tail.erase(end);
  return std::string(TrimBlanks(tail));
}

CommandText WordsCommand(const std::vector<std::string>& args) {
  CommandText command;
  bool options_ended = false;
  for (const std::string& arg : args) {
    // The first "--" is dropped; a second one arrives with options_ended set and becomes a name.
    if (!options_ended && arg == kEndOfOptions) {
      options_ended = true;
      continue;
    }
    // The joining blank is not literal, so it still separates words around a literal argument.
    if (!command.text.empty()) command.Append(" ", false);
    command.Append(arg, options_ended || HoldsBlankOrTab(arg));
  }
  CutAndTrim(command);
  return command;
}

}  // namespace

CommandLine TakeCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  line.text = JoinedByBlanks(args);
  // The raw argument is tested before any trimming, so " @r" stays a single command.
  if (!args.empty() && !args[0].empty() && args[0][0] == kResponseMarker) {
    line.first_at = line.text.find(kResponseMarker);
    return line;
  }
  line.command = WordsCommand(args);
  return line;
}

CommandText ResponseLineCommand(std::string_view line) {
  CommandText command;
  bool quoted = false;
  for (char c : line) {
    // Quotes only switch the flag; an unclosed one leaves the rest of the line literal.
    if (c == kQuote) {
      quoted = !quoted;
      continue;
    }
    command.Append(std::string_view(&c, 1), quoted);
  }
  return command;
}

ParsedCommand ParseCommand(CommandText command, bool standard_input_allowed) {
  Trim(command);
  ParsedCommand parsed;
  parsed.parts = SplitCommand(command.text, &command.literal);
  parsed.check = CheckCommand(command.text, parsed.parts, standard_input_allowed);
  // The names are indexed below, which needs the check's proof that there are two.
  if (!parsed.ok()) return parsed;
  parsed.settings = RecognizeOptions(parsed.parts.option_texts);
  parsed.settings.file1 = parsed.parts.names[0];
  parsed.settings.file2 = parsed.parts.names[1];
  return parsed;
}

ParsedCommand ParseCommand(std::string_view line) {
  return ParseCommand(ResponseLineCommand(line), false);
}

std::string ResponseErrorText(const ParsedCommand& command) {
  // An empty command has no names at all, so names[0] must not be read.
  std::string first = command.parts.names.empty() ? "" : command.parts.names[0];
  return CommandErrorText(command.check) + "--" + first;
}

}  // namespace parvex
