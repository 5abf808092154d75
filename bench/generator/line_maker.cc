// Makes the lines of generated test files, section by section.
#include "bench/generator/line_maker.h"

#include <cstdio>
#include <vector>

namespace parvex {
namespace {

// Chances in per mille, and section lengths in lines.
constexpr int kSourceSectionShare = 500;
// Per mille, on top of the source share: draws 500 to 799 give a log section, and the 200 left
// over go to prose.
constexpr int kLogSectionShare = 300;
constexpr int kShortestSection = 20;
constexpr int kLongestSection = 300;
// A block opens only while depth_ is below this, so depth_ stays within 0 to 4.
constexpr int kDeepestNesting = 4;
constexpr int kIndentWidth = 2;
constexpr std::int64_t kLongestLogPauseMs = 5000;
constexpr std::int64_t kMsPerDay = 86'400'000;
// Each month counts 28 days, so a day number from 1 to 28 exists in any month and no calendar is
// needed.
constexpr std::int64_t kDaysPerMonth = 28;

const char* const kNames[] = {"count",  "total", "limit", "index", "buffer", "offset", "length",
                              "result", "value", "price", "order", "queue",  "entry",  "record",
                              "name",   "size",  "flag",  "state", "node",   "item"};
const char* const kTypes[] = {"int", "long", "bool", "double", "size_t", "const char*", "Order&"};
const char* const kVerbs[] = {"compute", "update", "load",  "store", "parse",
                              "check",   "flush",  "merge", "scan",  "print"};
const char* const kWords[] = {
    "the",   "file",   "line",    "record", "is",      "read",   "when",  "each",   "block",
    "of",    "text",   "moves",   "to",     "a",       "new",    "place", "and",    "master",
    "copy",  "keeps",  "its",     "order",  "changes", "are",    "shown", "with",   "marks",
    "after", "before", "program", "list",   "output",  "screen", "first", "second", "older",
    "page",  "user",   "option",  "report", "every",   "found",  "both",  "only",   "then"};
const char* const kComponents[] = {"scheduler", "db-pool", "http", "auth", "cache", "mailer"};
const char* const kHosts[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"};

std::string Capitalised(std::string word) {
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// Each single blank separates, so leading or doubled blanks give empty words: "  a" becomes "",
// "", "a". JoinWords can then rebuild the line exactly, indentation included.
std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ') {
      words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // Pushed even when empty, so the result holds at least one word, also for an empty line. Vary
  // needs that to draw an index.
  words.push_back(word);
  return words;
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string line;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) line += ' ';
    line += words[i];
  }
  return line;
}

bool HasDigit(const std::string& word) {
  for (char c : word) {
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

// Keeps a line below the length limit and without trailing blanks.
std::string Fitted(std::string line) {
  // Cut before the trimming below, since the cut itself can leave a blank at the end.
  if (line.size() >= LineMaker::kMaxLineLength) line.resize(LineMaker::kMaxLineLength - 1);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace

std::string LineMaker::Next() {
  // A section that has used up its lines goes on until depth_ is back to 0, so open blocks get
  // their closing braces before the style can change. section_left_ may drop below 0 meanwhile.
  if (section_left_ <= 0 && depth_ == 0) StartSection();
  --section_left_;
  switch (style_) {
    case Style::kSource:
      return Fitted(SourceLine());
    case Style::kLog:
      return Fitted(LogLine());
    case Style::kProse:
      return Fitted(ProseLine());
  }
  return {};
}

void LineMaker::StartSection() {
  std::uint64_t share = random_.Below(1000);
  if (share < kSourceSectionShare) {
    style_ = Style::kSource;
  } else if (share < kSourceSectionShare + kLogSectionShare) {
    style_ = Style::kLog;
  } else {
    style_ = Style::kProse;
  }
  section_left_ = static_cast<int>(random_.Between(kShortestSection, kLongestSection));
}

std::string LineMaker::Indent() const {
  return std::string(static_cast<std::size_t>(depth_ * kIndentWidth), ' ');
}

// The digits set an upper bound, not a width: 3 gives high = 1000 and a number from 0 to 999,
// without leading zeros.
std::string LineMaker::Number(int digits) {
  std::int64_t high = 1;
  for (int i = 0; i < digits; ++i) high *= 10;
  return std::to_string(random_.Between(0, high - 1));
}

// The thresholds on `pick` in the line makers are cumulative shares, in tenths or in percent,
// of the forms a line can take; they only shape the text and carry no meaning of their own.
std::string LineMaker::SourceLine() {
  // Outside a function: 3 in 10 lines are blank, 2 in 10 a comment, and the other 5 open a
  // function.
  if (depth_ == 0) {
    std::uint64_t pick = random_.Below(10);
    if (pick < 3) return "";
    if (pick < 5) {
      std::string line = "// ";
      line += random_.Pick(kVerbs);
      line += "s the ";
      line += random_.Pick(kNames);
      line += " of the ";
      line += random_.Pick(kNames);
      return line;
    }
    // Each draw stands in its own statement, which fixes their order. In one chain of + the order
    // of the calls would be unspecified, and the same random sequence could give other text.
    std::string line = random_.Pick(kTypes);
    line += ' ';
    line += random_.Pick(kVerbs);
    line += '_';
    line += random_.Pick(kNames);
    line += '_';
    // The running number keeps the names of generated functions distinct, however often verb and
    // noun repeat.
    line += std::to_string(++functions_);
    line += '(';
    line += random_.Pick(kTypes);
    line += ' ';
    line += random_.Pick(kNames);
    line += ", int ";
    line += random_.Pick(kNames);
    line += ") {";
    depth_ = 1;
    return line;
  }
  bool ending = section_left_ <= 0;
  std::uint64_t pick = random_.Below(100);
  // Once the section's lines are used up, each call takes this branch, so the nesting unwinds
  // without opening new blocks.
  if (ending || pick < 10) {
    --depth_;
    // At the function's outermost level, half the time a return line comes instead of the brace.
    // depth_ goes from 1 to 0 and back to 1, so the function stays open and a later call has to
    // close it.
    if (depth_ == 0 && random_.Chance(500)) {
      ++depth_;
      return Indent() + "return result;";
    }
    // depth_ has already been lowered, so the brace lines up with the line that opened the block.
    return Indent() + "}";
  }
  std::string line = Indent();
  // At the deepest nesting, picks 10 to 19 fall through to the blank line below, which raises its
  // share from 6 to 16 in 100.
  if (pick < 20 && depth_ < kDeepestNesting) {
    std::uint64_t form = random_.Below(3);
    if (form == 0) {
      line += "if (";
      line += random_.Pick(kNames);
      line += " > ";
      line += Number(3);
      line += ") {";
    } else if (form == 1) {
      line += "for (int i = 0; i < ";
      line += random_.Pick(kNames);
      line += ".size(); ++i) {";
    } else {
      line += "while (";
      line += random_.Pick(kNames);
      line += " != ";
      line += Number(2);
      line += ") {";
    }
    // Raised only after the line took its indent, so the opening line stays at the outer level and
    // the body moves in.
    ++depth_;
    return line;
  }
  if (pick < 26) return "";
  if (pick < 30) return line + "break;";
  if (pick < 38) {
    line += "// ";
    line += random_.Pick(kWords);
    int words = static_cast<int>(random_.Between(2, 9));
    for (int i = 0; i < words; ++i) {
      line += ' ';
      line += random_.Pick(kWords);
    }
    return line;
  }
  std::uint64_t form = random_.Below(4);
  line += random_.Pick(kNames);
  if (form == 0) {
    line += " += ";
    line += random_.Pick(kNames);
    line += " * ";
    line += Number(2);
    line += ';';
  } else if (form == 1) {
    line += " = ";
    line += random_.Pick(kVerbs);
    line += '_';
    line += random_.Pick(kNames);
    line += '(';
    line += random_.Pick(kNames);
    line += ", ";
    line += Number(4);
    line += ");";
  } else if (form == 2) {
    line += ".push_back(";
    line += random_.Pick(kNames);
    line += '[';
    line += Number(1);
    line += "]);";
  } else {
    line += " = \"";
    line += random_.Pick(kWords);
    line += ' ';
    line += random_.Pick(kWords);
    line += ' ';
    line += Number(3);
    line += "\";";
  }
  return line;
}

std::string LineMaker::Timestamp() {
  // Moves on by at least 1 ms, so no two log lines share a clock value. LineMaker keeps the clock
  // between calls, and a later log section continues from it.
  clock_ms_ += random_.Between(1, kLongestLogPauseMs);
  std::int64_t day = clock_ms_ / kMsPerDay;
  std::int64_t in_day = clock_ms_ % kMsPerDay;
  char text[32];
  // Day 30 with 3,723,004 ms into it gives month 1 + 30 / 28 = 2, day 1 + 30 % 28 = 3 and the text
  // "2023-02-03 01:02:03.004".
  std::snprintf(text, sizeof text, "2023-%02d-%02d %02d:%02d:%02d.%03d",
                static_cast<int>(1 + day / kDaysPerMonth % 12), static_cast<int>(1 + day % kDaysPerMonth),
                static_cast<int>(in_day / 3'600'000), static_cast<int>(in_day / 60'000 % 60),
                static_cast<int>(in_day / 1000 % 60), static_cast<int>(in_day % 1000));
  return text;
}

std::string LineMaker::LogLine() {
  std::string line = Timestamp();
  std::uint64_t level = random_.Below(100);
  // Shares of 70, 15, 10 and 5 in 100. The names are padded to one width, so the bracket stands in
  // the same column.
  line += level < 70 ? " INFO  [" : level < 85 ? " DEBUG [" : level < 95 ? " WARN  [" : " ERROR [";
  if (random_.Chance(500)) {
    line += "worker-";
    line += Number(1);
  } else {
    line += random_.Pick(kComponents);
  }
  line += "] ";
  switch (random_.Below(6)) {
    case 0:
      line += "request ";
      line += Number(5);
      line += " served in ";
      line += Number(3);
      line += " ms from ";
      line += random_.Pick(kHosts);
      break;
    case 1:
      line += "connection 10.0.";
      line += Number(2);
      line += '.';
      line += Number(2);
      line += ':';
      line += Number(4);
      line += " accepted";
      break;
    case 2:
      line += "queue ";
      line += random_.Pick(kNames);
      line += " holds ";
      line += Number(3);
      line += " items, oldest ";
      line += Number(2);
      line += " s";
      break;
    case 3:
      line += "retrying ";
      line += random_.Pick(kHosts);
      line += " after ";
      line += Number(3);
      line += " ms (attempt ";
      line += Number(1);
      line += " of 9)";
      break;
    case 4:
      line += "flushed ";
      line += Number(4);
      line += " records to ";
      line += random_.Pick(kHosts);
      line += '/';
      line += random_.Pick(kNames);
      line += ".dat";
      break;
    default:
      line += "timeout waiting for ";
      line += random_.Pick(kHosts);
      line += ", giving up";
      break;
  }
  return line;
}

std::string LineMaker::ProseLine() {
  if (random_.Chance(100)) return "";
  int words = static_cast<int>(random_.Between(4, 16));
  std::string line = Capitalised(random_.Pick(kWords));
  for (int i = 1; i < words; ++i) {
    line += random_.Chance(80) ? ", " : " ";
    line += random_.Pick(kWords);
  }
  if (random_.Chance(600)) line += '.';
  return line;
}

// Changes one word of the line, then makes sure that the result differs from it, since a draw can
// return the word already there.
std::string LineMaker::Vary(const std::string& line) {
  std::vector<std::string> words = SplitWords(line);
  std::size_t at = random_.Below(words.size());
  std::uint64_t edit = random_.Below(3);
  if (HasDigit(words[at])) {
    words[at] = Number(static_cast<int>(random_.Between(1, 4)));
  } else if (edit == 0 || line.empty()) {
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(at) + 1, random_.Pick(kWords));
  } else if (edit == 1 && words.size() > 2) {
    words.erase(words.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    words[at] = random_.Pick(kWords);
  }
  std::string varied = Fitted(JoinWords(words));
  if (varied == line) varied = Fitted(line + " again");
  // At one below the limit Fitted cuts all of " again" off; at two below, only its blank survives
  // and is trimmed. Both give the line back unchanged, so half of it is taken, which is shorter.
  if (varied == line) varied = line.substr(0, line.size() / 2);  // a line at the length limit
  return varied;
}

}  // namespace parvex
