// The word difference of a changed line's two texts, shown with the differing ranges in [].
#include "views/word_diff.h"

#include <gtest/gtest.h>

#include <string>

namespace parvex {
namespace {

std::string Bracketed(std::string_view text, const std::vector<ByteRange>& ranges) {
  std::string out;
  std::size_t at = 0;
  for (const ByteRange& r : ranges) {
    out.append(text.substr(at, r.begin - at));
    out += '[';
    out.append(text.substr(r.begin, r.end - r.begin));
    out += ']';
    at = r.end;
  }
  out.append(text.substr(at));
  return out;
}

struct WordCase {
  const char* name;
  std::string old_text;
  std::string new_text;
  bool ignore_case;
  std::string old_shown;
  std::string new_shown;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class WordDiffTest : public testing::TestWithParam<WordCase> {};

TEST_P(WordDiffTest, MarksTheDifferingWords) {
  const WordCase& c = GetParam();
  WordDifference d = DiffWords(c.old_text, c.new_text, c.ignore_case);
  EXPECT_EQ(Bracketed(c.old_text, d.old_ranges), c.old_shown);
  EXPECT_EQ(Bracketed(c.new_text, d.new_ranges), c.new_shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordDiffTest,
    testing::Values(
        WordCase{"Equal", "total = a + b;", "total = a + b;", false, "total = a + b;",
                 "total = a + b;"},
        WordCase{"OneWordChanged", "total = a + b;", "total = a + c;", false, "total = a + [b];",
                 "total = a + [c];"},
        WordCase{"WordInserted", "call(x, y)", "call(x, z, y)", false, "call(x, y)",
                 "call(x, [z, ]y)"},
        WordCase{"WordDeleted", "the quick brown fox", "the brown fox", false,
                 "the [quick ]brown fox", "the brown fox"},
        WordCase{"NeighboursJoinOverBlanks", "if a and b then", "if c or d then", false,
                 "if [a and b] then", "if [c or d] then"},
        WordCase{"PartOfAWordIsTheWholeWord", "counter1 = 0", "counter2 = 0", false,
                 "[counter1] = 0", "[counter2] = 0"},
        WordCase{"BlanksOnlyChanged", "a b", "a   b", false, "a[ ]b", "a[   ]b"},
        WordCase{"CaseIgnored", "Print Total", "PRINT total", true, "Print Total",
                 "PRINT total"},
        WordCase{"CaseCounts", "Print Total", "PRINT total", false, "[Print Total]",
                 "[PRINT total]"},
        WordCase{"Utf8LetterInsideItsWord", "caf\xC3\xA9 ouvert", "caf\xC3\xA8 ouvert", false,
                 "[caf\xC3\xA9] ouvert", "[caf\xC3\xA8] ouvert"},
        WordCase{"OldEmpty", "", "new text", false, "", "[new text]"},
        WordCase{"NewEmpty", "old text", "", false, "[old text]", ""},
        WordCase{"MovedWordShowsOnce", "a b c d", "b c d a", false, "[a ]b c d", "b c d[ a]"}),
    [](const testing::TestParamInfo<WordCase>& param_info) {
      return std::string(param_info.param.name);
    });

// "w<n> " for each n, with every seventh number raised by 1000 in the new text.
std::string Words(int count, bool changed) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += 'w';
    text += std::to_string(changed && i % 7 == 0 ? i + 1000 : i);
    text += ' ';
  }
  return text;
}

// A long pair past the bound: the common start and end stay plain, everything between them
// is one range on each side, and no common piece in the middle is looked for.
TEST(WordDiffBound, PastTheBoundTheMiddleIsOneRange) {
  std::string old_text = "start " + Words(400, false) + "end";
  std::string new_text = "start " + Words(400, true) + "end";
  WordDifference d = DiffWords(old_text, new_text);
  ASSERT_EQ(d.old_ranges.size(), 1u);
  ASSERT_EQ(d.new_ranges.size(), 1u);
  EXPECT_EQ(d.old_ranges[0].begin, std::string("start ").size());
  EXPECT_EQ(d.old_ranges[0].end, old_text.size() - std::string(" end").size());
}

// Under the bound the same kind of pair gets each changed word on its own.
TEST(WordDiffBound, UnderTheBoundEachWordOnItsOwn) {
  WordDifference d = DiffWords(Words(40, false), Words(40, true));
  EXPECT_EQ(d.old_ranges.size(), 6u);  // w0, w7, ... w35
  EXPECT_EQ(d.new_ranges.size(), 6u);
}

}  // namespace
}  // namespace parvex
