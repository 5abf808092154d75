// Splitting and checking the full-screen program's command line, and reading its switches.
#include "shell/command_line.h"

#include <algorithm>

#include "input/stdin_copy.h"
#include "toolbox/system/file_tests.h"

namespace parvex {
namespace {

// Turns the program's arguments into a checked start request in three steps that share one
// StartWords value. SplitStartWords feeds each word to a collector, which sorts it into names or
// switches; ValidateCommandLine then judges the names and the overflow mark, and ReadStartSwitches
// turns the switches into settings. Reading does no checking of its own, so a caller should
// validate first: a line that starts with a switch carries an empty first name, which only the
// check rejects.
constexpr char kSwitchSlash = '/';
constexpr char kCarriageReturn = '\r';
constexpr std::string_view kLoneSlash = "/";  // delimits nothing by itself: passed over

bool IsSwitchDelimiter(char c) { return c == kSwitchSlash || c == ' ' || c == '\t'; }

// Changes only a to z, whatever the locale, so other bytes of a token pass through unaltered.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// An empty word counts as blank too, because the search then also finds nothing.
bool IsAllBlank(std::string_view word) {
  return word.find_first_not_of(" \t") == std::string_view::npos;
}

// The parts of text between delimiters, empty ones passed over.
std::vector<std::string> SplitAt(std::string_view text, bool (*is_delimiter)(char)) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && !is_delimiter(text[end])) ++end;
    if (end > at) parts.emplace_back(text.substr(at, end - at));
    // Steps over the delimiter itself; at the end of the text this passes text.size(), which ends
    // the loop.
    at = end + 1;
  }
  return parts;
}

bool IsSlash(char c) { return c == kSwitchSlash; }

// Holds the one-way change from names to switches: once names_open_ is false no later word can
// become a name, whatever it looks like.
class StartWordCollector {
 public:
  explicit StartWordCollector(OptionWordTest is_option_word) : is_option_word_(is_option_word) {}

  void Add(std::string_view word) {
    if (names_open_ && !IsStartSwitchWord(word, is_option_word_)) {
      words_.names.emplace_back(word);
      // The second name closes the list, so in "a b c" the word c goes to the switches.
      names_open_ = static_cast<int>(words_.names.size()) < kMaxStartNames;
      return;
    }
    // A switch before any name leaves an empty placeholder, so names[0] exists and
    // ValidateCommandLine can see that the first name is absent.
    if (names_open_ && words_.names.empty()) words_.names.emplace_back();
    names_open_ = false;
    for (std::string& token : SplitAt(word, IsSwitchDelimiter)) AddSwitch(std::move(token));
  }

  // Moves the words out, so the collector is finished after this call.
  StartWords Take() { return std::move(words_); }

 private:
  void AddSwitch(std::string token) {
    // The first five switches keep their order; a sixth is dropped and only marked, which is
    // enough for the check to refuse the line.
    if (static_cast<int>(words_.switches.size()) < kMaxStartSwitches) {
      words_.switches.push_back(std::move(token));
    } else {
      words_.left_over = true;
    }
  }

  OptionWordTest is_option_word_;
  StartWords words_;
  bool names_open_ = true;
};

// The value of a B switch: the number after the B (sign and digits; anything after them is
// passed over); a missing, zero or negative value gives the default.
int BlockValueOf(std::string_view after_b) {
  bool negative = !after_b.empty() && after_b[0] == '-';
  if (!after_b.empty() && (after_b[0] == '-' || after_b[0] == '+')) after_b.remove_prefix(1);
  long value = 0;
  for (char c : after_b) {
    if (c < '0' || c > '9') break;
    // Capping at every digit keeps the product small however long the number is: 40000 reaches
    // 4000, then is cut to 32767.
    value = std::min<long>(value * 10 + (c - '0'), kMaxBlockValue);
  }
  // "B-3", "B0" and a bare "B" all give 5, while "B+8" gives 8 and "B12X" gives 12.
  if (negative || value == 0) return kDefaultBlockValue;
  return static_cast<int>(value);
}

// A B switch: B alone or followed by a number.
bool IsBlockSwitch(std::string_view upper) {
  if (upper.empty() || upper[0] != kBlockSwitch) return false;
  if (upper.size() == 1) return true;
  char next = upper[1];
  // The second character keeps BR from being read as a block size.
  return (next >= '0' && next <= '9') || next == '+' || next == '-' || next == '.';
}

}  // namespace

bool IsStartSwitchWord(std::string_view word, OptionWordTest is_option_word) {
  if (word.size() < 2 || word[0] != kSwitchSlash) return false;
  std::vector<std::string> parts = SplitAt(word, IsSlash);
  if (parts.empty()) return false;
  // One part that is no option makes the whole word a name: "/c/x.txt" fails at "x.txt" although
  // "c" passes.
  return std::all_of(parts.begin(), parts.end(), [&](const std::string& part) {
    std::string upper = Upper(part);
    return upper == kBrowseSwitch || upper == kLargeScreenSwitch || is_option_word(part);
  });
}

StartWords SplitStartWords(const std::vector<std::string>& args, OptionWordTest is_option_word) {
  StartWordCollector collector(is_option_word);
  for (const std::string& arg : args) {
    std::string_view word = arg;
    std::size_t end = word.find(kCarriageReturn);
    // Text before the carriage return still counts, so the word is added before the loop stops.
    if (end != std::string_view::npos) word = word.substr(0, end);
    if (!IsAllBlank(word) && word != kLoneSlash) collector.Add(word);
    if (end != std::string_view::npos) break;
  }
  return collector.Take();
}

StartCheck ValidateCommandLine(const StartWords& words) {
  StartCheck check;
  if (words.names.empty() || words.names[0].empty() || words.left_over) {
    check.error = StartError::kTooManyWords;
    return check;
  }
  // Compares the spelling only, so "a.txt" and "./a.txt" pass as two names. It runs before the
  // disk is consulted, so equal names that do not exist still give kSameNames.
  if (words.names.size() == 2 && words.names[0] == words.names[1]) {
    check.error = StartError::kSameNames;
    return check;
  }
  // Runs on after a miss, so a later missing name replaces an earlier one.
  for (const std::string& name : words.names) {
    if (name != kStandardInputLabel && !IsOrdinaryFile(name)) {
      check.error = StartError::kFileNotFound;
      check.missing_name = name;
    }
  }
  return check;
}

bool NamesStandardInput(const StartWords& words) {
  return std::find(words.names.begin(), words.names.end(), kStandardInputLabel) != words.names.end();
}

std::string StartErrorText(const StartCheck& check) {
  switch (check.error) {
    case StartError::kNone:
      return {};
    case StartError::kTooManyNames:
      return "Too many file names input on the command line.";
    case StartError::kTooManyOptions:
      return "Too many options input on the command line.";
    case StartError::kCompareConflict:
      return "Conflict between compare option and number of files--requires two files";
    case StartError::kTooManyWords:
      return "Too many filenames/options input on the command line.";
    case StartError::kFileNotFound:
      return "Unable to locate the file \"" + check.missing_name + "\"";
    case StartError::kSameNames:
      return "File names are the same--must be different";
  }
  return {};
}

StartRequest ReadStartSwitches(const StartWords& words) {
  StartRequest request;
  if (!words.names.empty()) request.file1 = words.names[0];
  if (words.names.size() > 1) request.file2 = words.names[1];
  bool browse_switch = false;
  bool block_taken = false;
  for (const std::string& token : words.switches) {
    std::string upper = Upper(token);
    if (upper == kBrowseSwitch) browse_switch = true;
    if (upper == kNoCaseSwitch) request.case_insensitive = true;
    if (upper == kLineNumbersSwitch) request.ignore_line_numbers = true;
    if (upper == kLargeScreenSwitch) request.large_screen = true;
    // The first B switch settles the value even when it yields the default: after "/B0", a later
    // "/B8" is ignored.
    if (!block_taken && IsBlockSwitch(upper)) {
      request.block_value = BlockValueOf(std::string_view(upper).substr(1));
      block_taken = true;
    }
  }
  // One name browses that file; two browse both with BR, else they are compared.
  request.browse_mode = request.file2.empty() || browse_switch;
  request.compare_mode = !request.browse_mode;
  // Has to follow the loop, since BR may come after the B switch it cancels.
  if (request.browse_mode) request.block_value = kDefaultBlockValue;
  return request;
}

// Compares exactly, including case, and any second argument makes it false.
bool IsOnlyWord(const std::vector<std::string>& args, std::string_view word) {
  return args.size() == 1 && args[0] == word;
}

}  // namespace parvex
