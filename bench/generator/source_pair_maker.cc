// Makes refactored source pairs: File1 unit by unit (functions, paragraphs), File2 by moving,
// adding, dropping and reflowing units, then renaming identifiers line by line.
#include "bench/generator/source_pair_maker.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "toolbox/system/split_mix.h"

namespace parvex {
namespace {

// Draws a vocabulary and then whole units from one seeded stream, and makes File2 by walking the
// same units once with a second stream. Edits to units come first and renaming last, as a pass
// over the finished text, so it also reaches moved, reflowed and added units. The renames are the
// first draws from the edit stream, which lets RenamesOf find the same list without building
// File2. The order of draws is part of the result: one draw more or less changes everything drawn
// after it from that stream.
constexpr std::uint64_t kEditStream = 0x5EED00005C0DEull;
constexpr int kVocabulary = 3000;       // identifiers of the program
// Each name is drawn by itself, so 3000 * 60 / 10000 = 18 renames is an average and not a fixed
// count.
constexpr int kRenamedPerTenThousand = 60;  // of the vocabulary, renamed in File2
constexpr int kProsePerMille = 300;     // units that are paragraphs rather than functions
constexpr std::size_t kWrapWidth = 72;
constexpr std::size_t kShortestReflow = 56;
constexpr std::size_t kLongestReflow = 90;
constexpr int kReflowPerMille = 120;    // paragraphs reflowed
constexpr int kMovePerMille = 12;       // functions moved to a later place
constexpr int kDropPerMille = 8;        // functions removed
constexpr int kAddPerMille = 8;         // new functions put in front of a unit
constexpr std::int64_t kLongestMoveDistance = 20000;  // units

// Entries must start with a lowercase ASCII letter, because MakeVocabulary capitalises them by
// arithmetic.
const char* const kParts[] = {
    "order", "item",  "price", "total", "count",  "buffer", "header", "record", "entry",
    "queue", "node",  "index", "cache", "page",   "line",   "block",  "limit",  "offset",
    "name",  "value", "state", "flag",  "source", "target", "file",   "stream", "token",
    "table", "key",   "group", "slot",  "frame",  "event",  "timer",  "user",   "report"};
const char* const kVerbs[] = {"compute", "update", "load",  "store", "parse",  "check", "flush",
                              "merge",   "scan",   "print", "find",  "insert", "erase", "copy"};
const char* const kTypes[] = {"int", "long", "bool", "double", "size_t", "Record*", "const Node&"};
// Some of these are also in kParts, but a vocabulary name joins at least two parts and has a
// capital inside, so a rename never hits a plain word.
const char* const kWords[] = {
    "the",     "file",   "line",  "record",  "is",     "read",  "when",   "each",    "block",
    "of",      "text",   "moves", "to",      "a",      "new",   "place",  "and",     "master",
    "copy",    "keeps",  "its",   "order",   "changes", "are",  "shown",  "with",    "marks",
    "after",   "before", "program", "list",  "output", "screen", "first", "second", "older",
    "page",    "user",   "option", "report", "every",  "found", "both",   "only",    "then",
    "returns", "called", "holds", "unless", "within", "table", "entries", "buffer", "limit"};

// The identifiers: function names (verb + parts) and variable names (parts), all distinct.
std::vector<std::string> MakeVocabulary(SplitMix& random) {
  std::set<std::string> seen;
  std::vector<std::string> names;
  while (static_cast<int>(names.size()) < kVocabulary) {
    std::string name = random.Chance(400) ? random.Pick(kVerbs) : random.Pick(kParts);
    int more = static_cast<int>(random.Between(1, 2));
    for (int i = 0; i < more; ++i) {
      std::string part = random.Pick(kParts);
      // Gives names such as "loadOrderLine"; 'o' - 'a' + 'A' is 'O'.
      part[0] = static_cast<char>(part[0] - 'a' + 'A');
      name += part;
    }
    // The set rejects duplicates while the vector keeps the order of drawing, which Name() uses as
    // a ranking. The tables allow 50 * (36 + 36 * 36) = 66600 spellings; a vocabulary larger than
    // that would loop forever.
    if (seen.insert(name).second) names.push_back(name);
  }
  return names;
}

// Makes units of either sort from the stream and vocabulary it is given. It holds both by
// reference, so they must outlive it.
class UnitMaker {
 public:
  UnitMaker(SplitMix& random, const std::vector<std::string>& names)
      : random_(random), names_(names) {}

  std::vector<std::string> Next(bool& prose) {
    prose = random_.Chance(kProsePerMille);
    return prose ? Paragraph() : Function();
  }

  // Each round of the statement loop adds exactly one line, and depth counts the open blocks, with
  // 1 for the function body. The closing blank line belongs to the unit, so it travels along when
  // the function is moved or dropped.
  std::vector<std::string> Function() {
    std::vector<std::string> lines;
    lines.push_back("// " + Sentence(4, 10));
    std::string head = std::string(random_.Pick(kTypes)) + " " + Name() + "(";
    int params = static_cast<int>(random_.Between(0, 3));
    for (int p = 0; p < params; ++p) {
      if (p) head += ", ";
      head += std::string(random_.Pick(kTypes)) + " " + Name();
    }
    lines.push_back(head + ") {");
    int statements = static_cast<int>(random_.Between(3, 40));
    int depth = 1;
    for (int s = 0; s < statements; ++s) {
      std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
      // A case that doesn't fit the depth falls through to the next: at depth 4 an "if" becomes a
      // closing brace, and at depth 1 a closing brace becomes a call. So depth never falls below 1
      // and the function's own "}" stays the only one in column 0.
      switch (random_.Below(8)) {
        case 0:
          if (depth < 4) {
            lines.push_back(indent + "if (" + Name() + " " + Compare() + " " + Operand() + ") {");
            ++depth;
            break;
          }
          [[fallthrough]];
        case 1:
          if (depth > 1) {
            --depth;
            // indent was built for the depth before the decrement, so the brace needs its own.
            lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + "}");
            break;
          }
          [[fallthrough]];
        case 2:
          lines.push_back(indent + Name() + "(" + Name() + ", " + Operand() + ");");
          break;
        case 3:
          lines.push_back(indent + "// " + Sentence(3, 9));
          break;
        case 4:
          lines.push_back(indent + "for (size_t i = 0; i < " + Name() + ".size(); ++i) {");
          ++depth;
          break;
        default:
          lines.push_back(indent + Name() + " = " + Operand() + " " + Operator() + " " + Operand() + ";");
      }
    }
    // Closes the blocks still open; from depth 3 this writes "    }" and then "  }".
    while (depth > 1) {
      --depth;
      lines.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + "}");
    }
    lines.push_back("  return " + Name() + ";");
    lines.push_back("}");
    lines.push_back("");
    return lines;
  }

  // A paragraph of prose, wrapped at the usual width, and the blank line after it.
  std::vector<std::string> Paragraph() {
    std::vector<std::string> words;
    int count = static_cast<int>(random_.Between(20, 120));
    for (int i = 0; i < count; ++i) {
      // About 8% of the words are identifiers, so renames touch prose as well as code.
      words.push_back(random_.Chance(80) ? Name() : std::string(random_.Pick(kWords)));
    }
    std::vector<std::string> lines = Wrap(words, kWrapWidth);
    lines.push_back("");
    return lines;
  }

  // Fills lines greedily, counting the joining space: at width 72 a line of 66 characters still
  // takes a word of 5, but not one of 6. A word longer than the width gets a line of its own, and
  // no words give no lines.
  static std::vector<std::string> Wrap(const std::vector<std::string>& words, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
  }

  SplitMix& random() { return random_; }

 private:
  // Common names are drawn more often than rare ones, as in real code.
  const std::string& Name() {
    // The smaller of two uniform draws favours low indexes: the first half of the vocabulary is
    // hit 3 times out of 4. Renaming an early name therefore touches more lines than renaming a
    // late one.
    std::uint64_t a = random_.Below(names_.size());
    std::uint64_t b = random_.Below(names_.size());
    return names_[std::min(a, b)];
  }
  std::string Operand() {
    return random_.Chance(500) ? std::to_string(random_.Below(1000)) : Name();
  }
  std::string Compare() { static const char* const ops[] = {"<", ">", "==", "!=", "<="}; return random_.Pick(ops); }
  std::string Operator() { static const char* const ops[] = {"+", "-", "*", "/", "%"}; return random_.Pick(ops); }
  std::string Sentence(int fewest, int most) {
    std::string text;
    int count = static_cast<int>(random_.Between(fewest, most));
    for (int i = 0; i < count; ++i) {
      if (i) text += ' ';
      text += random_.Pick(kWords);
    }
    return text + ".";
  }

  SplitMix& random_;
  const std::vector<std::string>& names_;
};

// The smallest piece that is moved, dropped or added. The prose flag selects the edits that may
// apply to it.
struct Unit {
  std::vector<std::string> lines;
  bool prose = false;
};

// Stops at the first unit that reaches the count, so the total may exceed it by part of that unit;
// the callers' cut comes later.
std::vector<Unit> MakeUnits(std::int64_t lines, UnitMaker& maker) {
  std::vector<Unit> units;
  std::int64_t made = 0;
  while (made < lines) {
    Unit unit;
    unit.lines = maker.Next(unit.prose);
    made += static_cast<std::int64_t>(unit.lines.size());
    units.push_back(std::move(unit));
  }
  return units;
}

// Joins the units' lines and stops at `most` lines; a negative value means no limit, while 0 gives
// an empty result.
std::vector<std::string> Flatten(const std::vector<Unit>& units, std::int64_t most) {
  std::vector<std::string> lines;
  for (const Unit& unit : units) {
    for (const std::string& line : unit.lines) {
      if (most >= 0 && static_cast<std::int64_t>(lines.size()) == most) return lines;
      lines.push_back(line);
    }
  }
  return lines;
}

// The words of a paragraph (its lines without the closing blank line).
std::vector<std::string> WordsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::size_t at = 0;
    while (at < line.size()) {
      std::size_t end = line.find(' ', at);
      if (end == std::string::npos) end = line.size();
      // Skips the empty word between two spaces. A blank line yields no words, so a paragraph can
      // be passed with its closing blank line.
      if (end > at) words.push_back(line.substr(at, end - at));
      at = end + 1;
    }
  }
  return words;
}

Unit Reflowed(const Unit& unit, SplitMix& random) {
  std::vector<std::string> words = WordsOf(unit.lines);
  // There is one more place than there are words, so the new word can also go at the very end.
  words.insert(words.begin() + static_cast<std::ptrdiff_t>(random.Below(words.size() + 1)),
               random.Pick(kWords));
  std::size_t width = static_cast<std::size_t>(random.Between(kShortestReflow, kLongestReflow));
  Unit out{UnitMaker::Wrap(words, width), true};
  out.lines.push_back("");
  return out;
}

// Plain ASCII ranges keep the result independent of the locale.
bool IsNamePart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The line with every whole-word occurrence of a renamed identifier replaced.
std::string Renamed(const std::string& line, const std::map<std::string, std::string, std::less<>>& renames) {
  std::string out;
  std::size_t at = 0;
  while (at < line.size()) {
    if (!IsNamePart(line[at])) {
      out += line[at++];
      continue;
    }
    // Takes the longest run of name characters, so a rename of "orderLine" leaves "orderLineTotal"
    // alone. Replacements go straight to `out` and are not searched again.
    std::size_t end = at;
    while (end < line.size() && IsNamePart(line[end])) ++end;
    std::string_view word(line.data() + at, end - at);
    // std::less<> lets the map be searched with the string_view, without building a string for
    // each word.
    auto found = renames.find(word);
    if (found != renames.end()) {
      out += found->second;
    } else {
      out += word;
    }
    at = end;
  }
  return out;
}

std::vector<Rename> ChooseRenames(const std::vector<std::string>& names, SplitMix& random) {
  std::vector<Rename> renames;
  // Starts with the whole vocabulary and grows with each new name, so no rename can merge two
  // identifiers. A name whose new spelling is taken just keeps the old one.
  std::set<std::string> taken(names.begin(), names.end());
  for (const std::string& name : names) {
    if (random.Below(10000) >= static_cast<std::uint64_t>(kRenamedPerTenThousand)) continue;
    std::string to = name + "New";
    // "orderLine" becomes either "orderLineNew" or something like "scan_orderLine".
    if (random.Chance(500)) to = std::string(random.Pick(kVerbs)) + "_" + name;
    if (taken.insert(to).second) renames.push_back({name, to});
  }
  return renames;
}

struct Made {
  std::vector<std::string> names;
  std::vector<Unit> units;
};

Made MakeFile1(std::int64_t lines, std::uint64_t seed) {
  SplitMix random(seed);
  Made made;
  // The vocabulary must be drawn before the units: that way it depends on the seed alone, and the
  // line count only decides how many units follow.
  made.names = MakeVocabulary(random);
  UnitMaker maker(random, made.names);
  made.units = MakeUnits(lines, maker);
  return made;
}

}  // namespace

// Repeats the first steps of MakeRefactoredPair, and must keep the same stream and order to return
// the same list. A listed name need not occur in a short File1.
std::vector<Rename> RenamesOf(std::int64_t lines, std::uint64_t seed) {
  Made made = MakeFile1(lines, seed);
  SplitMix random(seed ^ kEditStream);
  return ChooseRenames(made.names, random);
}

FilePair MakeRefactoredPair(std::int64_t lines, std::uint64_t seed) {
  Made made = MakeFile1(lines, seed);
  FilePair pair;
  // Has to come before the loop below, which moves the units out of made.units.
  pair.file1 = Flatten(made.units, lines);
  // File1 is cut at exactly `lines`; the units File2 is made from end at the same place.
  std::int64_t kept = 0;
  std::vector<Unit> units;
  for (Unit& unit : made.units) {
    if (kept >= lines) break;
    std::int64_t room = lines - kept;
    // With 100 lines asked for and 90 kept, a unit of 25 lines is cut to its first 10.
    if (static_cast<std::int64_t>(unit.lines.size()) > room) unit.lines.resize(static_cast<std::size_t>(room));
    kept += static_cast<std::int64_t>(unit.lines.size());
    units.push_back(std::move(unit));
  }

  SplitMix random(seed ^ kEditStream);
  std::vector<Rename> renames = ChooseRenames(made.names, random);
  // New functions draw from the same vocabulary, so they use the program's names and are renamed
  // with the rest.
  UnitMaker maker(random, made.names);
  const std::int64_t count = static_cast<std::int64_t>(units.size());
  // Several units may wait for the same target; a multimap keeps them all, in the order they were
  // added.
  std::multimap<std::int64_t, Unit> moved;  // by the unit they go in front of
  std::vector<Unit> edited;
  for (std::int64_t i = 0; i < count; ++i) {
    // Runs before the edits of unit i, so units waiting for it are placed even if it is dropped or
    // moved itself.
    while (!moved.empty() && moved.begin()->first <= i) {
      edited.push_back(std::move(moved.begin()->second));
      moved.erase(moved.begin());
    }
    Unit& unit = units[static_cast<std::size_t>(i)];
    if (random.Chance(kAddPerMille)) edited.push_back({maker.Function(), false});
    if (unit.prose) {
      edited.push_back(random.Chance(kReflowPerMille) ? Reflowed(unit, random) : std::move(unit));
      continue;
    }
    // The drop is drawn first, so the chance of a move applies to the functions that survive it.
    if (random.Chance(kDropPerMille)) continue;
    if (random.Chance(kMovePerMille)) {
      moved.emplace(random.Between(i + 2, std::min(count, i + kLongestMoveDistance)), std::move(unit));
      continue;
    }
    edited.push_back(std::move(unit));
  }
  // Units whose target was not reached in the loop go to the end, in order of target.
  for (auto& [target, unit] : moved) edited.push_back(std::move(unit));

  std::map<std::string, std::string, std::less<>> by_name;
  for (const Rename& r : renames) by_name[r.from] = r.to;
  // No limit here: added, dropped and reflowed units may make File2 longer or shorter than File1.
  pair.file2 = Flatten(edited, -1);
  for (std::string& line : pair.file2) line = Renamed(line, by_name);
  return pair;
}

}  // namespace parvex
