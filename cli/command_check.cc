// The checks of a command and the error table.
#include "cli/command_check.h"

#include "toolbox/system/file_tests.h"

namespace parvex {
namespace {

// Checks a split command in two stages and words the result. The shape of the command is judged
// first, without touching the disk, and only a well-formed command has its files looked up. One
// error is reported at a time, so the order of the tests decides which one the user sees. The
// error text is made separately from the finished check, which carries the missing name.
CommandError FirstFailingShape(std::string_view command, const CommandParts& parts) {
  if (command.empty()) return CommandError::kNothingGiven;
  if (parts.names.empty() || parts.names[0].empty()) return CommandError::kNamesAndOptionsMixed;
  if (parts.names.size() > 2) return CommandError::kTooManyNames;
  if (parts.option_texts.size() > kMaxOptionTexts) return CommandError::kTooManyOptions;
  if (parts.names.size() < 2) return CommandError::kTooFewNames;
  // Compares the names as typed, so two spellings of one path pass. Both elements exist because
  // the count was tested above.
  if (parts.names[0] == parts.names[1]) return CommandError::kSameNames;
  return CommandError::kNone;
}

}  // namespace

CommandCheck CheckCommand(std::string_view command, const CommandParts& parts,
                          bool standard_input_allowed) {
  CommandCheck check;
  check.error = FirstFailingShape(command, parts);
  if (!check.ok()) return check;
  for (const std::string& name : parts.names) {
    if (standard_input_allowed && name == kStandardInputName) continue;
    // The loop runs on after a miss, so with both files missing the second name is reported.
    if (!IsOrdinaryFile(name)) check.missing_name = name;
  }
  if (!check.missing_name.empty()) check.error = CommandError::kFileNotFound;
  return check;
}

std::string CommandErrorText(const CommandCheck& check) {
  switch (check.error) {
    case CommandError::kNone:
      return "";
    case CommandError::kTooManyNames:
      return "Too many file names input on the command line.";
    case CommandError::kTooManyOptions:
      return "Too many functions input on the command line.";
    case CommandError::kTooFewNames:
      return "Not enough file names--must be two.";
    case CommandError::kNamesAndOptionsMixed:
      return "Too many filenames/functions input on the command line.";
    case CommandError::kFileNotFound:
      return "Unable to locate the file \"" + check.missing_name + "\"";
    case CommandError::kSameNames:
      return "File names are the same--must be different.";
    case CommandError::kNothingGiven:
      return "No file name included on the COMMAND LINE.";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

}  // namespace parvex
