// Tests of splitting commands into names and option texts, and of the option-word test that
// tells a switch "/" from a "/" of a path.
#include "cli/command_split.h"

#include <gtest/gtest.h>

#include "cli/option_words.h"
#include "cli/run_settings.h"

namespace parvex {
namespace {

using Texts = std::vector<std::string>;

// Pins the splitting rules with a table of commands, then the tokenizer, the joining of option
// texts and the option-word test on their own. The commands carry no literal flags, so blanks and
// slashes are judged purely by their place in the text, and no files are needed.
TEST(CommandSplitTest, NamesAndOptionTexts) {
  struct Case {
    const char* command;
    Texts names;
    Texts options;
  };
  // The last character of a separator run decides what follows. "/ a b" begins with a run ending
  // in a blank, so an empty name is followed by the names "a" and "b"; "/d a b" begins with a run
  // ending in a slash, so the rest is one option text. In "/d / /c" the blank between two slashes
  // is a text of its own.
  const Case cases[] = {
      {"A.TXT B.TXT /D /NC", {"A.TXT", "B.TXT"}, {"D ", "NC"}},
      {"A.TXT / B.TXT", {"A.TXT", "B.TXT"}, {}},
      {"a b /d//c", {"a", "b"}, {"d", "c"}},
      {"a b /d / /c", {"a", "b"}, {"d ", " ", "c"}},
      {"a b /d x y", {"a", "b"}, {"d x y"}},
      {"a b /E12 /B7.5", {"a", "b"}, {"E12 ", "B7.5"}},
      {"a\tb\t/d", {"a", "b"}, {"d"}},
      {"a b /d/", {"a", "b"}, {"d"}},
      {"a b /", {"a", "b"}, {}},
      {"a /d", {"a"}, {"d"}},
      {"/d a b", {""}, {"d a b"}},
      {"/ a b", {"", "a", "b"}, {}},
      {"\ta b", {"", "a", "b"}, {}},
      // A "/" that does not start an option word belongs to a name.
      {"/tmp/a.txt ../b.txt /d /c", {"/tmp/a.txt", "../b.txt"}, {"d ", "c"}},
      {"a.txt src/b.txt", {"a.txt", "src/b.txt"}, {}},
      {"a b/d", {"a", "b/d"}, {}},
      {"a b //d", {"a", "b", "//d"}, {}},
      {"a b /x/d", {"a", "b", "/x/d"}, {}},
      {"a b /dc", {"a", "b", "/dc"}, {}},
      {"a b /Ex", {"a", "b", "/Ex"}, {}},
      {"a b /d/tmp", {"a", "b"}, {"d", "tmp"}},
  };
  for (const Case& c : cases) {
    CommandParts parts = SplitCommand(c.command);
    EXPECT_EQ(parts.names, c.names) << c.command;
    EXPECT_EQ(parts.option_texts, c.options) << c.command;
  }
}

TEST(CommandSplitTest, TokenizerReportsTheLastSeparatorOfEachRun) {
  Tokenizer tokens("a /  b", IsOptionSeparator);
  EXPECT_EQ(tokens.Next(), "a ");
  EXPECT_EQ(tokens.last_separator(), '/');
  // Blanks do not separate here, so those after the slash open the next token.
  EXPECT_EQ(tokens.Next(), "  b");
  EXPECT_EQ(tokens.last_separator(), 0);
  EXPECT_TRUE(tokens.Done());
}

TEST(CommandSplitTest, JoinedOptionTextIsUpperCasedWithOneBlankAfterEachText) {
  // The text "d " already ends in a blank and gets another, hence two after D and one after NC.
  EXPECT_EQ(JoinOptionTexts(SplitCommand("a.txt b.txt /d /nc").option_texts), "D  NC ");
}

TEST(OptionWordsTest, OptionWordsInAnyCase) {
  for (const char* word : {"d", "D", "c", "nc", "NC", "l", "ne", "sb", "Sb", "e", "E4", "e12",
                           "b", "B7", "b7.5", "E-1"}) {
    EXPECT_TRUE(IsOptionWord(word)) << word;
  }
  // Letters cannot be combined, and what follows E or B must be a number. The empty word fails
  // too, so the splitter tests for a lone slash separately.
  for (const char* word : {"", "dc", "x", "tmp", "NCX", "Ex", "B7x", "home", "e4.txt"}) {
    EXPECT_FALSE(IsOptionWord(word)) << word;
  }
}

}  // namespace
}  // namespace parvex
