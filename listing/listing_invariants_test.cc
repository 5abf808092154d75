// Properties every comparison must keep, checked on many generated related pairs: the
// Composite without its File1 lines is File2; every File1 line is either unchanged (and then
// the unchanged lines of both files agree in order) or listed exactly once as Del, MF or Was.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

#include "listing/compare_for_test.h"

namespace parvex {
namespace {

using testing_util::CompareLines;
using Lines = std::vector<std::string>;

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

std::string RandomLine(Rng& rng, int vocabulary) {
  int kind = rng.Below(10);
  if (kind == 0) return "";
  if (kind == 1) return "  ";
  std::string line;
  int words = 1 + rng.Below(4);
  for (int w = 0; w < words; ++w) {
    if (w) line += ' ';
    line += "w" + std::to_string(rng.Below(vocabulary));
  }
  return line;
}

// File2 from File1 by deleting, inserting, changing and moving small blocks.
Lines Mutate(const Lines& f1, Rng& rng, int vocabulary) {
  Lines f2 = f1;
  int edits = 1 + rng.Below(6);
  for (int e = 0; e < edits; ++e) {
    int op = rng.Below(4);
    int at = f2.empty() ? 0 : rng.Below(static_cast<int>(f2.size()));
    int len = 1 + rng.Below(4);
    if (op == 0 && !f2.empty()) {
      f2.erase(f2.begin() + at, f2.begin() + std::min<int>(at + len, static_cast<int>(f2.size())));
    } else if (op == 1) {
      for (int i = 0; i < len; ++i) f2.insert(f2.begin() + at, RandomLine(rng, vocabulary));
    } else if (op == 2 && !f2.empty()) {
      f2[at] += " w" + std::to_string(rng.Below(vocabulary));
    } else if (!f2.empty()) {
      int end = std::min<int>(at + len, static_cast<int>(f2.size()));
      Lines block(f2.begin() + at, f2.begin() + end);
      f2.erase(f2.begin() + at, f2.begin() + end);
      int to = f2.empty() ? 0 : rng.Below(static_cast<int>(f2.size()) + 1);
      f2.insert(f2.begin() + to, block.begin(), block.end());
    }
  }
  return f2;
}

bool IsBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

struct Parsed {
  int number;
  std::string code;  // "Ins", "Del", ... or "" for an unchanged line
  std::string text;
};

// A listing line as the test helper shows it: 5 columns of number, then "µXXX◄" or "    │".
Parsed Parse(const std::string& line) {
  Parsed p;
  p.number = std::stoi(line.substr(0, 5));
  std::string rest = line.substr(5);
  const std::string mu = "µ", pointer = "◄", bar = "│";
  if (rest.rfind(mu, 0) == 0) {
    p.code = rest.substr(mu.size(), 3);
    p.text = rest.substr(mu.size() + 3 + pointer.size());
  } else {
    p.text = rest.substr(4 + bar.size());
  }
  return p;
}

void CheckInvariants(const Lines& f1, const Lines& f2, const CompareSettings& settings) {
  auto r = CompareLines(f1, f2, settings);
  Lines file2_again, file2_unchanged;
  std::set<int> listed1;
  int added = 0;
  for (const std::string& line : r.composite) {
    Parsed p = Parse(line);
    if (p.code == "Del" || p.code == "MF " || p.code == "Was") {
      ASSERT_TRUE(listed1.insert(p.number).second) << "File1 line listed twice: " << line;
      ASSERT_EQ(p.text, f1[p.number - 1]) << line;
      continue;
    }
    file2_again.push_back(p.text);
    if (p.code.empty()) {
      if (!IsBlank(p.text) || !settings.blank_lines_ignored) file2_unchanged.push_back(p.text);
    } else {
      ++added;
    }
  }
  ASSERT_EQ(file2_again, f2);
  EXPECT_EQ(static_cast<std::int64_t>(listed1.size()), r.counters.removed);
  EXPECT_EQ(added, r.counters.added);
  Lines file1_unchanged;
  for (int i = 1; i <= static_cast<int>(f1.size()); ++i) {
    if (listed1.count(i)) continue;
    if (settings.blank_lines_ignored && IsBlank(f1[i - 1])) continue;
    file1_unchanged.push_back(f1[i - 1]);
  }
  EXPECT_EQ(file1_unchanged, file2_unchanged);
  EXPECT_TRUE(r.warnings.empty());
  // The Delta is the Composite's difference lines, in order.
  Lines differences;
  for (const std::string& line : r.composite) {
    if (!Parse(line).code.empty()) differences.push_back(line);
  }
  EXPECT_EQ(r.delta, differences);
}

TEST(ListingInvariantsTest, GeneratedRelatedPairs) {
  Rng rng(20261220);
  for (int round = 0; round < 400; ++round) {
    int vocabulary = 3 + rng.Below(30);
    int lines = 1 + rng.Below(40);
    Lines f1;
    for (int i = 0; i < lines; ++i) f1.push_back(RandomLine(rng, vocabulary));
    Lines f2 = Mutate(f1, rng, vocabulary);
    if (f2.empty()) f2.push_back("w0");
    CompareSettings settings;
    settings.blank_lines_ignored = rng.Below(3) != 0;
    settings.block_size = 1 + rng.Below(8);
    SCOPED_TRACE("round " + std::to_string(round));
    CheckInvariants(f1, f2, settings);
    if (::testing::Test::HasFailure()) {
      for (auto& l : f1) ADD_FAILURE() << "f1: [" << l << "]";
      for (auto& l : f2) ADD_FAILURE() << "f2: [" << l << "]";
      return;
    }
  }
}

}  // namespace
}  // namespace parvex
