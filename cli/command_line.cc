// The command tail, the mode choice and the parsing of one command.
#include "cli/command_line.h"

namespace parvex {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

CommandLine TakeCommandLine(const std::vector<std::string>& args) {
  std::string tail;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += args[i];
  }
  std::size_t end = tail.find_first_of(std::string_view("\0\r", 2));
  if (end != std::string::npos) tail.erase(end);
  CommandLine line;
  line.text = std::string(TrimBlanks(tail));
  line.first_at = line.text.find(kResponseMarker);
  return line;
}

ParsedCommand ParseCommand(std::string_view command) {
  command = TrimBlanks(command);
  ParsedCommand parsed;
  parsed.parts = SplitCommand(command);
  parsed.check = CheckCommand(command, parsed.parts);
  if (!parsed.ok()) return parsed;
  parsed.settings = RecognizeOptions(parsed.parts.option_texts);
  parsed.settings.file1 = parsed.parts.names[0];
  parsed.settings.file2 = parsed.parts.names[1];
  return parsed;
}

std::string ResponseErrorText(const ParsedCommand& command) {
  std::string first = command.parts.names.empty() ? "" : command.parts.names[0];
  return CommandErrorText(command.check) + "--" + first;
}

}  // namespace parvex
