// The command line of the full-screen program: up to two file names, then up to five switches.
// The arguments arrive as words, and each word is kept whole, so a name may hold blanks and
// "/" separates its directories. A word that begins with "/" is a switch word only when every
// "/"-separated part of it is an option word of the command-line program (IsOptionWord there:
// D, C, NC, L, NE, SB, E or B with a number) or BR or LM; any other such word is a file name.
// The first switch word ends the names, and so does a second name: every later word gives
// switches, split at "/", blanks and tabs.
//
// The name "-" stands for standard input (kStandardInputLabel), which the program copies
// before it starts the screen; it is taken as a file that exists, and naming it twice gives
// kSameNames.
//
// Of the switches only BR, B with a number, NC, L and LM mean something here; the rest are
// taken and have no effect. Switches are matched in upper case, names are kept as typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parvex {

// Tells an option word of the command-line program ("NC", "b8", ...) from other text; the
// program entry passes the command-line program's own test.
using OptionWordTest = bool (*)(std::string_view word);

constexpr int kMaxStartNames = 2;
constexpr int kMaxStartSwitches = 5;
constexpr int kDefaultBlockValue = 5;
constexpr int kMaxBlockValue = 32767;

constexpr std::string_view kBrowseSwitch = "BR";
constexpr std::string_view kLargeScreenSwitch = "LM";
constexpr std::string_view kNoCaseSwitch = "NC";
constexpr std::string_view kLineNumbersSwitch = "L";
constexpr char kBlockSwitch = 'B';

struct StartWords {
  std::vector<std::string>
      names;  // at most two, as typed; the first empty when a switch came first
  std::vector<std::string> switches;  // at most five, as typed
  bool left_over = false;             // switches past the fifth
};

// True when word is a switch word (see above).
bool IsStartSwitchWord(std::string_view word, OptionWordTest is_option_word);

// Splits the program's arguments (without the program name). A carriage return ends the
// command line; empty and all-blank words and a lone "/" are passed over.
StartWords SplitStartWords(const std::vector<std::string>& args, OptionWordTest is_option_word);

// The codes of ValidateCommandLine. 1 to 3 have their texts but no check selects them: a third
// name becomes a switch, six switches give 4, and a compare switch with one name is accepted.
enum class StartError {
  kNone = 0,
  kTooManyNames = 1,
  kTooManyOptions = 2,
  kCompareConflict = 3,
  kTooManyWords = 4,  // no first name, or more than five switches
  kFileNotFound = 5,  // no ordinary file of that name
  kSameNames = 6,     // the two names as typed are equal
};

struct StartCheck {
  StartError error = StartError::kNone;
  std::string missing_name;  // for kFileNotFound: the second name when both are missing
  bool ok() const { return error == StartError::kNone; }
};

StartCheck ValidateCommandLine(const StartWords& words);

// True when one of the names is "-".
bool NamesStandardInput(const StartWords& words);

// The error line of a failed check.
std::string StartErrorText(const StartCheck& check);

// What the switches ask for (CommandLineStart): browse or compare, the block size, and the
// comparison and screen settings. Switches are matched as whole words.
struct StartRequest {
  std::string file1;
  std::string file2;  // empty: one file is browsed
  bool browse_mode = false;
  bool compare_mode = false;
  int block_value = kDefaultBlockValue;
  bool case_insensitive = false;     // NC
  bool ignore_line_numbers = false;  // L; the profile's setting does not apply to a start from here
  bool large_screen = false;         // LM, the wish for the large line mode
};

StartRequest ReadStartSwitches(const StartWords& words);

// True when the arguments are exactly the one word (--help, --version).
bool IsOnlyWord(const std::vector<std::string>& args, std::string_view word);

}  // namespace parvex
