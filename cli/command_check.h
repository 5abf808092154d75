// The checks of a split command, in their fixed order, and the texts of the command-line
// error table (errors 1 to 7).
#pragma once

#include <string>
#include <string_view>

#include "cli/command_split.h"

namespace parvex {

enum class CommandError {
  kNone = 0,
  kTooManyNames = 1,
  kTooManyOptions = 2,
  kTooFewNames = 3,
  kNamesAndOptionsMixed = 4,
  kFileNotFound = 5,
  kSameNames = 6,
  kNothingGiven = 7,
};

// More option texts than this give error 2.
constexpr std::size_t kMaxOptionTexts = 8;

struct CommandCheck {
  CommandError error = CommandError::kNone;
  std::string missing_name;  // error 5: the last name not found among the ordinary files
  bool ok() const { return error == CommandError::kNone; }
};

// The name that stands for standard input on the command line.
constexpr std::string_view kStandardInputName = "-";

// The first failing check: empty command (7), empty first name (4), more than two names (1),
// more than eight option texts (2), no second name (3), names equal as typed (6), a name that
// is not an ordinary file (5; File2 when both are missing). With standard_input_allowed the
// name "-" passes check 5 (twice it fails check 6).
CommandCheck CheckCommand(std::string_view command, const CommandParts& parts,
                          bool standard_input_allowed = false);

// The error table's text for a failed check ("" when it passed).
std::string CommandErrorText(const CommandCheck& check);

}  // namespace parvex
