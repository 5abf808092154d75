// Tests of tab expansion: the stops, the field limit and the two end rules.
#include "toolbox/system/expand_tabs.h"

#include <gtest/gtest.h>

#include <string>

namespace parvex {
namespace {

constexpr auto kTrim = TabEndRule::kTrimBlanks;
constexpr auto kKeep = TabEndRule::kKeepLineLength;

TEST(ExpandTabsTest, Cases) {
  struct Case {
    const char* line;
    int tab_length;
    std::size_t field;
    TabEndRule rule;
    std::string expanded;
  } cases[] = {
      {"a\tb", 8, 1024, kTrim, "a       b"},                 // b in column 9
      {"abcdefg\tb", 8, 1024, kTrim, "abcdefg b"},          // b in column 9
      {"abcdefgh\tb", 8, 1024, kTrim, "abcdefgh        b"},  // b in column 17
      {"\tb", 8, 1024, kTrim, "        b"},
      {"a\t\tb", 8, 1024, kTrim, std::string(16, ' ').replace(0, 1, "a") + "b"},
      {"a\tb", 4, 1024, kTrim, "a   b"},
      {"a\tb", 1, 1024, kTrim, "a b"},
      {"a\tb", 0, 1024, kTrim, "a       b"},  // 0 is taken as 8
      {"a\tb", 9, 1024, kTrim, "a       b"},
      {"abc\t", 8, 1024, kTrim, "abc"},
      {"abc\t", 8, 250, kKeep, "abc    "},    // four blanks: the line had 4 characters
      {"a\tb", 8, 250, kKeep, "a       b"},   // longer than the line: nothing appended
      {"ab\t  ", 8, 250, kKeep, "ab   "},     // n leaves out the line's own trailing blanks
      // A line longer than the field makes the field grow: nothing is lost.
      {"abcdefghijkl\t", 8, 10, kTrim, "abcdefghijkl"},
      {"a\t\tb", 8, 10, kTrim, std::string(16, ' ').replace(0, 1, "a") + "b"},
      {"abcdefgh\tb", 8, 9, kTrim, "abcdefgh        b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExpandTabs(c.line, c.tab_length, c.field, c.rule), c.expanded)
        << c.line << " length " << c.tab_length << " field " << c.field;
  }
}

// A line of 1,500 characters, a tab and "y" keeps its "y" in both programs' fields (1,024 and
// 250 characters), and the full-screen rule puts no blanks in place of the text.
TEST(ExpandTabsTest, LongLineKeepsItsTextInEveryField) {
  std::string line = std::string(1500, 'x') + "\ty";
  std::string expanded = std::string(1500, 'x') + std::string(4, ' ') + "y";  // y in column 1505
  EXPECT_EQ(ExpandTabs(line, 8, 1024, TabEndRule::kTrimBlanks), expanded);
  EXPECT_EQ(ExpandTabs(line, 8, 250, TabEndRule::kKeepLineLength), expanded);
}

}  // namespace
}  // namespace parvex
