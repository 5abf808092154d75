// Test helper: checks the properties every comparison must keep. The Composite without its
// File1 lines is File2; every File1 line is listed at most once as Del, MF or Was, and the
// lines left unchanged in both files agree in order; the counters and the Delta agree.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "listing/compare_for_test.h"

namespace parvex::testing_util {

inline bool IsBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

struct Parsed {
  int number;
  std::string code;  // "Ins", "Del", ... or "" for an unchanged line
  std::string text;
};

// A listing line as the test helper shows it: W columns of number, then "µXXX" and blanks up
// to "◄", or blanks up to "│" (W = 5 for files of up to 9999 lines).
inline Parsed Parse(const std::string& line, int width = 5) {
  Parsed p;
  p.number = std::stoi(line.substr(0, static_cast<std::size_t>(width)));
  std::string rest = line.substr(static_cast<std::size_t>(width));
  const std::string mu = "µ", pointer = "◄", bar = "│";
  std::size_t pad = static_cast<std::size_t>(width - 5);
  if (rest.rfind(mu, 0) == 0) {
    p.code = rest.substr(mu.size(), 3);
    p.text = rest.substr(mu.size() + 3 + pad + pointer.size());
  } else {
    p.text = rest.substr(static_cast<std::size_t>(width - 1) + bar.size());
  }
  return p;
}

inline void CheckInvariants(const std::vector<std::string>& f1, const std::vector<std::string>& f2, const CompareSettings& settings) {
  auto r = CompareLines(f1, f2, settings);
  int width = RecordLayout::ForLines(static_cast<std::int64_t>(std::max(f1.size(), f2.size()))).width;
  std::vector<std::string> file2_again, file2_unchanged;
  std::set<int> listed1;
  int added = 0;
  for (const std::string& line : r.composite) {
    Parsed p = Parse(line, width);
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
  std::vector<std::string> file1_unchanged;
  for (int i = 1; i <= static_cast<int>(f1.size()); ++i) {
    if (listed1.count(i)) continue;
    if (settings.blank_lines_ignored && IsBlank(f1[i - 1])) continue;
    file1_unchanged.push_back(f1[i - 1]);
  }
  EXPECT_EQ(file1_unchanged, file2_unchanged);
  EXPECT_TRUE(r.warnings.empty());
  // The Delta is the Composite's difference lines, in order.
  std::vector<std::string> differences;
  for (const std::string& line : r.composite) {
    if (!Parse(line, width).code.empty()) differences.push_back(line);
  }
  EXPECT_EQ(r.delta, differences);
}

}  // namespace parvex::testing_util
