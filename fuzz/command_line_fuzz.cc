// Fuzz target: the command tail, the splitting of a command into names and option texts, its
// checks and the recognition of its options, on arbitrary bytes.
//
// The bytes are used twice: split at NUL bytes into the program's arguments (as the system
// passes them) for TakeCommandLine, and whole as one line of a response file for ParseCommand,
// which may then hold any byte. The checks run in the fuzzer's scratch directory, where a few
// files exist so that sound commands pass every check. A failed check aborts there: give the
// fuzzer an absolute -artifact_prefix so that the input is kept where you look for it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_files.h"
#include "fuzz/text_lines.h"
#include "toolbox/system/file_tests.h"

namespace parvex::fuzzing {
namespace {

constexpr const char* kExistingFiles[] = {"a", "b", "a.txt", "b.txt", "A.TXT"};


std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void CheckCommandLine(const std::vector<std::string>& args) {
  CommandLine line = TakeCommandLine(args);
  std::string_view text = line.text;
  Require(text.find('\r') == std::string_view::npos && text.find('\0') == std::string_view::npos,
          "the command line stops at a carriage return or NUL");
  Require(Trimmed(text) == text, "the command line has no blanks around it");
  const bool marked = !args.empty() && !args[0].empty() && args[0][0] == kResponseMarker;
  Require(line.response_mode() == marked, "only an at-sign that begins the first argument asks for a response file");
  Require(!marked || line.first_at == 0, "the response file's at-sign begins the command line");
  const std::string& words = line.command.text;
  Require(line.command.literal.size() == words.size(), "every character of the command has its literal flag");
  Require(words.find('\r') == std::string::npos && words.find('\0') == std::string::npos,
          "the command stops at a carriage return or NUL");
}

// The words of the arguments: a name from one argument is never split.
void CheckWordsCommand(const CommandLine& line) {
  ParsedCommand parsed = ParseCommand(line.command, true);
  ParsedCommand again = ParseCommand(line.command, true);
  Require(again.parts.names == parsed.parts.names && again.check.error == parsed.check.error,
          "parsing the arguments is repeatable");
  for (const std::string& name : parsed.parts.names) {
    Require(name.empty() || line.command.text.find(name) != std::string::npos, "each name stands in the command");
  }
}

// The names, then the option texts, stand in the command in that order.
void CheckPartsStandInCommand(std::string_view command, const CommandParts& parts) {
  std::size_t at = 0;
  for (const std::string& name : parts.names) {
    Require(name.find_first_of(std::string_view(" \t", 2)) == std::string::npos, "a name holds no blank or tab");
    std::size_t found = command.find(name, at);
    Require(found != std::string_view::npos, "each name stands in the command, in order");
    at = found + name.size();
  }
  for (const std::string& text : parts.option_texts) {
    Require(!text.empty() && text.find(kSwitchChar) == std::string::npos,
            "an option text is not empty and holds no slash");
    std::size_t found = command.find(text, at);
    Require(found != std::string_view::npos, "each option text stands in the command after the names");
    at = found + text.size();
  }
  for (std::size_t i = 1; i < parts.names.size(); ++i) {
    Require(!parts.names[i].empty(), "only the first name can be empty");
  }
}

void CheckSoundCommand(const ParsedCommand& parsed) {
  const CommandParts& parts = parsed.parts;
  const RunSettings& s = parsed.settings;
  Require(parts.names.size() == 2 && parts.names[0] != parts.names[1], "a sound command names two files");
  Require(parts.option_texts.size() <= kMaxOptionTexts, "a sound command has at most eight option texts");
  Require(s.file1 == parts.names[0] && s.file2 == parts.names[1], "the settings name the two files");
  for (const std::string& name : parts.names) {
    Require(IsOrdinaryFile(name), "both files of a sound command are ordinary files");
    Require(name.find('\0') == std::string::npos, "a name holding a NUL byte names no file");
  }
  Require(s.compare.tab_length >= kShortestTab && s.compare.tab_length <= kLongestTab, "the tab length is 1 to 8");
  Require(!s.tab_adjusted || (s.compare.expand_tabs && s.compare.tab_length == kDefaultTabLength),
          "an adjusted tab length is 8");
  Require(s.compare.block_size != 0, "the block size is never 0");
  Require(s.delta_wanted || s.composite_wanted, "some listing is wanted");
}

void CheckFailedCommand(const ParsedCommand& parsed) {
  const CommandCheck& check = parsed.check;
  Require(!CommandErrorText(check).empty(), "a failed check has its error text");
  std::string first = parsed.parts.names.empty() ? "" : parsed.parts.names[0];
  Require(ResponseErrorText(parsed) == CommandErrorText(check) + "--" + first,
          "a response line's error text names its first name");
  if (check.error != CommandError::kFileNotFound) {
    Require(check.missing_name.empty(), "only error 5 names a missing file");
    return;
  }
  const std::vector<std::string>& names = parsed.parts.names;
  Require(names.size() == 2, "error 5 comes after the checks of the names' number");
  Require(check.missing_name == (IsOrdinaryFile(names[1]) ? names[0] : names[1]),
          "error 5 names the last file not found");
  Require(!IsOrdinaryFile(check.missing_name), "error 5 names a file that is not an ordinary file");
}

void CheckCommand(std::string_view command) {
  ParsedCommand parsed = ParseCommand(command);
  // Quotes are not part of the names they enclose, and the names keep their blanks.
  const bool quoted = command.find(kQuote) != std::string_view::npos;
  if (!quoted) {
    Require((parsed.check.error == CommandError::kNothingGiven) == Trimmed(command).empty(),
            "error 7 is given exactly for an empty command");
    CheckPartsStandInCommand(command, parsed.parts);
  }
  if (parsed.ok()) {
    CheckSoundCommand(parsed);
  } else {
    CheckFailedCommand(parsed);
  }
  ParsedCommand again = ParseCommand(command);
  Require(again.parts.names == parsed.parts.names && again.parts.option_texts == parsed.parts.option_texts &&
              again.check.error == parsed.check.error,
          "parsing is repeatable");
}

}  // namespace
}  // namespace parvex::fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace parvex::fuzzing;
  for (const char* name : kExistingFiles) WriteScratchFile(name, "line\r\n");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace parvex::fuzzing;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  InScratchDirectory scratch;
  std::vector<std::string> args = SplitAtNul(bytes);
  CheckCommandLine(args);
  parvex::CommandLine line = parvex::TakeCommandLine(args);
  if (!line.response_mode()) CheckWordsCommand(line);
  CheckCommand(bytes);
  return 0;
}
