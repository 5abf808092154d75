// Tests of the command tail, the mode choice, the checks with their error texts and the run
// settings, each from the arguments as the program receives them. Files are real files in a
// scratch directory, since error 5 looks them up.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using Args = std::vector<std::string>;

// Drives the command line from argument vectors to settings: first the joined text and the mode
// choice, then the splitting into words, then the checks and option effects. ParseArgs follows the
// path of a single command, with "-" allowed as standard input, while ParseCommand on a plain
// string follows the path of a response line. Cases that need a passing check use real files, and
// the suites that look only at the split parts need none.
ParsedCommand ParseArgs(const Args& args) { return ParseCommand(TakeCommandLine(args).command, true); }

TEST(CommandTailTest, ArgumentsJoinedByOneBlankAndTrimmed) {
  EXPECT_EQ(TakeCommandLine({}).text, "");
  EXPECT_EQ(TakeCommandLine({"a.TXT", "B.txt", "/d"}).text, "a.TXT B.txt /d");
  // The join gives "  a  b  ". Trimming removes the outer blanks, but the two in the middle stay:
  // one belongs to the first argument and one joins the words.
  EXPECT_EQ(TakeCommandLine({"  a ", "b  "}).text, "a  b");
  EXPECT_EQ(TakeCommandLine({"   "}).text, "");
}

TEST(CommandTailTest, StopsAtCarriageReturnOrNul) {
  // The cut falls in the joined text, so the whole later argument "c" is lost as well as "junk".
  EXPECT_EQ(TakeCommandLine({"a", "b\rjunk", "c"}).text, "a b");
  // The explicit length 7 carries the NUL and the text after it into the argument. The cut leaves
  // "a b ", whose last blank is then trimmed.
  EXPECT_EQ(TakeCommandLine({"a", std::string("b \0junk", 7)}).text, "a b");
}

TEST(CommandTailTest, OnlyAnAtSignBeginningTheFirstArgumentChoosesResponseFileMode) {
  CommandLine response = TakeCommandLine({" @r@s", "x"});
  EXPECT_FALSE(response.response_mode());  // the argument begins with a blank
  response = TakeCommandLine({"@r@s", "x"});
  EXPECT_TRUE(response.response_mode());
  EXPECT_EQ(response.first_at, 0u);
  EXPECT_EQ(response.text, "@r@s x");
  // In the last case "@jobs" follows "--", so it is not the first argument and stays a file name.
  for (const Args& args : {Args{"a", "b"}, Args{"x@resp"}, Args{"a@b.txt", "b.txt"}, Args{"a", "@jobs"},
                           Args{"--", "@jobs", "b"}}) {
    EXPECT_FALSE(TakeCommandLine(args).response_mode()) << args[0];
  }
}

// One row of the table: the arguments and the names and option texts they must split into. The
// name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct WordsCase {
  const char* name;
  Args args;
  Args names;
  Args options;
};

class CommandWordsTest : public ::testing::TestWithParam<WordsCase> {};

// Each argument is one word; the word rules apply to the words without blanks.
TEST_P(CommandWordsTest, NamesAndOptionsOfTheArguments) {
  // The check result is left alone on purpose of the table: its files do not exist, so only the
  // split parts can be compared.
  const WordsCase& c = GetParam();
  ParsedCommand command = ParseCommand(TakeCommandLine(c.args).command, true);
  EXPECT_EQ(command.parts.names, c.names);
  EXPECT_EQ(command.parts.option_texts, c.options);
}

// An option text keeps the blank that stood before the next slash: "/d", "/c" join to "/d /c" and
// give "d " and "c". Arguments with blanks are literal as a whole, so " a " keeps its outer blanks
// through the trimming and "b /d" does not start the options. A closing "--" adds no word.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandWordsTest,
    ::testing::Values(
        WordsCase{"BlanksInFile1", {"my master.txt", "clone.txt", "/d"}, {"my master.txt", "clone.txt"}, {"d"}},
        WordsCase{"BlanksInFile2", {"master.txt", "my clone.txt", "/d", "/c"}, {"master.txt", "my clone.txt"},
                  {"d ", "c"}},
        WordsCase{"BlanksInAPath", {"/tmp/my dir/a b.txt", "../b.txt"}, {"/tmp/my dir/a b.txt", "../b.txt"}, {}},
        WordsCase{"TabInAName", {"a\tb", "c"}, {"a\tb", "c"}, {}},
        WordsCase{"LeadingAndTrailingBlanksKept", {" a ", "b"}, {" a ", "b"}, {}},
        WordsCase{"AnOptionInsideAWordWithBlanks", {"a", "b /d"}, {"a", "b /d"}, {}},
        WordsCase{"WithoutBlanksAsEver", {"a", "b", "/d/nc", "/E4"}, {"a", "b"}, {"d", "nc ", "E4"}},
        WordsCase{"DashDashBeforeSlashNames", {"--", "/c", "/d"}, {"/c", "/d"}, {}},
        WordsCase{"DashDashAfterFile1", {"a", "--", "/d"}, {"a", "/d"}, {}},
        WordsCase{"OptionsBeforeDashDash", {"a", "b", "/d", "--"}, {"a", "b"}, {"d"}},
        WordsCase{"SecondDashDashIsAName", {"--", "--", "x"}, {"--", "x"}, {}},
        WordsCase{"StandardInput", {"-", "b.txt", "/d"}, {"-", "b.txt"}, {"d"}},
        WordsCase{"AtSignInsideNames", {"a@b.txt", "dir@x/b.txt"}, {"a@b.txt", "dir@x/b.txt"}, {}}),
    [](const ::testing::TestParamInfo<WordsCase>& param_info) { return std::string(param_info.param.name); });

// One row for a response line: the raw line, quotes included, and the names and option texts
// expected from it.
struct QuotedCase {
  const char* name;
  const char* line;
  Args names;
  Args options;
};

class ResponseLineTest : public ::testing::TestWithParam<QuotedCase> {};

// As with the argument table, the parts are compared without the check, since the named files do
// not exist.
TEST_P(ResponseLineTest, QuotedNamesKeepTheirBlanks) {
  const QuotedCase& c = GetParam();
  ParsedCommand command = ParseCommand(c.line);
  EXPECT_EQ(command.parts.names, c.names);
  EXPECT_EQ(command.parts.option_texts, c.options);
}

// Quotes may cover part of a word: dir/"my file".txt becomes one name because the blank inside is
// literal and the quotes vanish. In "A.TXT / B.TXT" the separator run is blank, slash, blank; its
// last character is a blank, so B.TXT is still a name and not an option text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResponseLineTest,
    ::testing::Values(
        QuotedCase{"QuotedFile1", "\"my master.txt\" clone.txt /d", {"my master.txt", "clone.txt"}, {"d"}},
        QuotedCase{"QuotedFile2", "  master.txt  \"my clone.txt\"  ", {"master.txt", "my clone.txt"}, {}},
        QuotedCase{"QuotedPart", "dir/\"my file\".txt b", {"dir/my file.txt", "b"}, {}},
        QuotedCase{"QuotedSlashWordIsAName", "\"/d\" b /c", {"/d", "b"}, {"c"}},
        QuotedCase{"UnclosedQuoteRunsToTheEnd", "\"a b /d", {"a b /d"}, {}},
        QuotedCase{"WithoutQuotesAsEver", "A.TXT / B.TXT /D /NC", {"A.TXT", "B.TXT"}, {"D ", "NC"}}),
    [](const ::testing::TestParamInfo<QuotedCase>& param_info) { return std::string(param_info.param.name); });

// Gives each check test a fresh directory with a known set of files. "a" and "A" must be two
// different files, so these tests need a file system that tells case apart.
class CommandCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files_.Enter();
    // There is no "B" here, which lets a test show that the lookup does not fold case. "folder"
    // below exists but is not an ordinary file, so naming it must give error 5.
    for (const char* name : {"a", "A", "b", "c", "A.TXT", "B.TXT"}) files_.Write(name);
    files_.MakeFolder("folder");
  }
  ScratchDirectory files_;
};

// Many rows break more than one rule, so the table pins the order of the checks as well as the
// texts. For example, "a" with nine option texts also lacks a second name, but reports too many
// options, and "gone" given twice reports equal names before any file is looked up.
TEST_F(CommandCheckTest, FirstFailingCheckGivesItsErrorText) {
  struct Case {
    Args args;
    const char* error;
  };
  const char* kNoName = "No file name included on the COMMAND LINE.";
  const char* kMixed = "Too many filenames/functions input on the command line.";
  const char* kTooManyNames = "Too many file names input on the command line.";
  const char* kTooManyOptions = "Too many functions input on the command line.";
  const char* kTooFewNames = "Not enough file names--must be two.";
  const char* kSame = "File names are the same--must be different.";
  // Eight option texts pass and nine fail, whether they come in one argument or in nine. A blank
  // argument is trimmed away and counts as an empty command. A leading "/d" gives an empty first
  // name, hence the mixed text even when two names follow.
  const Case cases[] = {
      {{}, kNoName},
      {{" "}, kNoName},
      {{"/d", "a", "b"}, kMixed},
      {{"/d"}, kMixed},
      {{"/", "a", "b"}, kMixed},
      {{"\ta", "b"}, "Unable to locate the file \"\ta\""},  // one argument: a name with a tab
      {{"a", "a", "/d"}, kSame},
      {{"-", "-"}, kSame},  // standard input twice
      {{"a", "/d"}, kTooFewNames},
      {{"a"}, kTooFewNames},
      {{"a", "b", "c"}, kTooManyNames},
      {{"a", "b", "/dc"}, kTooManyNames},  // not an option word: a third name
      {{"a", "b", "c", "/d/d/d/d/d/d/d/d/d"}, kTooManyNames},
      {{"a", "b", "/d/d/d/d/d/d/d/d/d"}, kTooManyOptions},
      {{"a", "b", "/d", "/c", "/l", "/nc", "/ne", "/sb", "/e4", "/b7", "/d"}, kTooManyOptions},
      {{"a", "/d/d/d/d/d/d/d/d/d"}, kTooManyOptions},
      {{"a", "a"}, kSame},
      {{"gone", "gone"}, kSame},
      {{"a", "gone"}, "Unable to locate the file \"gone\""},
      {{"gone", "b"}, "Unable to locate the file \"gone\""},
      {{"gone1", "gone2"}, "Unable to locate the file \"gone2\""},
      {{"a", "folder"}, "Unable to locate the file \"folder\""},
      {{"a", "B"}, "Unable to locate the file \"B\""},  // names keep their case
      {{"a", "b"}, ""},
      {{"a", "A"}, ""},
      {{"a", "b", "/d/d/d/d/d/d/d/d"}, ""},
      {{"A.TXT", "/", "B.TXT"}, ""},
  };
  for (const Case& c : cases) {
    ParsedCommand parsed = ParseArgs(c.args);
    EXPECT_EQ(CommandErrorText(parsed.check), c.error) << ::testing::PrintToString(c.args);
    // An empty text in the table stands for a command that passes, so ok() must agree with it.
    EXPECT_EQ(parsed.ok(), std::string(c.error).empty());
  }
}

// The casts fix the numeric values of the enum, so reordering its members would fail here even
// though the texts still matched.
TEST_F(CommandCheckTest, ErrorNumbersFollowTheTable) {
  EXPECT_EQ(ParseArgs({"a", "b", "c"}).check.error, CommandError::kTooManyNames);
  EXPECT_EQ(static_cast<int>(ParseArgs({"a", "b", "/d/d/d/d/d/d/d/d/d"}).check.error), 2);
  EXPECT_EQ(static_cast<int>(ParseArgs({"a", "/d"}).check.error), 3);
  EXPECT_EQ(static_cast<int>(ParseArgs({"/d", "a", "b"}).check.error), 4);
  EXPECT_EQ(static_cast<int>(ParseArgs({"a", "gone"}).check.error), 5);
  EXPECT_EQ(static_cast<int>(ParseArgs({"a", "a"}).check.error), 6);
  EXPECT_EQ(static_cast<int>(ParseArgs({}).check.error), 7);
}

// Names that differ in case alone count as different names and reach the settings unchanged.
TEST_F(CommandCheckTest, NamesKeepTheirCase) {
  ParsedCommand parsed = ParseArgs({"a", "A"});
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.settings.file1, "a");
  EXPECT_EQ(parsed.settings.file2, "A");
}

TEST_F(CommandCheckTest, ResponseErrorTextAddsTheFirstNameAsWritten) {
  // The blanks around the line are gone from the name, because the command is trimmed before it is
  // split.
  EXPECT_EQ(ResponseErrorText(ParseCommand("  A.txt  ")),
            "Not enough file names--must be two.--A.txt");
  EXPECT_EQ(ResponseErrorText(ParseCommand("a b c")),
            "Too many file names input on the command line.--a");
  // The line begins with a switch slash, so the first name is the empty token before it and
  // nothing follows the "--".
  EXPECT_EQ(ResponseErrorText(ParseCommand("/d a b")),
            "Too many filenames/functions input on the command line.--");
}

// The defaults are the settings of a command without options. A case therefore states just the
// fields its options change, and a change of a program default must be made here too.
struct ExpectedSettings {
  bool delta = false;
  bool composite = true;
  bool case_sensitive = true;
  bool ignore_line_numbers = false;
  bool expand_tabs = false;
  int tab_length = 8;
  bool tab_adjusted = false;
  bool blank_lines_ignored = true;
  int block_size = 5;
  bool extended_ascii = true;
};

// The trace adds the arguments to any failure below. EXPECT is used so that one run reports every
// differing field.
void ExpectSettings(const RunSettings& got, const ExpectedSettings& want, const Args& args) {
  SCOPED_TRACE(::testing::PrintToString(args));
  EXPECT_EQ(got.delta_wanted, want.delta);
  EXPECT_EQ(got.composite_wanted, want.composite);
  EXPECT_EQ(got.compare.case_sensitive, want.case_sensitive);
  EXPECT_EQ(got.compare.ignore_line_numbers, want.ignore_line_numbers);
  EXPECT_EQ(got.compare.expand_tabs, want.expand_tabs);
  EXPECT_EQ(got.compare.tab_length, want.tab_length);
  EXPECT_EQ(got.tab_adjusted, want.tab_adjusted);
  EXPECT_EQ(got.compare.blank_lines_ignored, want.blank_lines_ignored);
  EXPECT_EQ(got.compare.block_size, want.block_size);
  EXPECT_EQ(got.compare.extended_ascii, want.extended_ascii);
}

// Runs option words through the whole parse and compares the resulting settings field by field.
TEST_F(CommandCheckTest, OptionsSetTheRunSettings) {
  struct Case {
    Args options;
    ExpectedSettings want;
  };
  ExpectedSettings composite_only;
  ExpectedSettings delta_only;
  // D alone turns the Composite off; giving C as well, in either order, brings it back.
  delta_only.delta = true;
  delta_only.composite = false;
  ExpectedSettings both = delta_only;
  both.composite = true;
  // Tab expansion with the length left at 8 and tab_adjusted set: the result of E with no number
  // and of 0, 9 and 12. The lengths 1 and 4 are taken as given and leave tab_adjusted false.
  ExpectedSettings tab_adjusted;
  tab_adjusted.expand_tabs = true;
  tab_adjusted.tab_adjusted = true;
  ExpectedSettings tab4;
  tab4.expand_tabs = true;
  tab4.tab_length = 4;
  // Copied from tab4 so that expand_tabs is already on; only the length differs.
  ExpectedSettings tab1 = tab4;
  tab1.tab_length = 1;
  ExpectedSettings block7;
  block7.block_size = 7;
  // The result for B7.5: the fraction gives 8, not 7. B0 and a bare B leave the size at 5.
  ExpectedSettings block8;
  block8.block_size = 8;
  ExpectedSettings significant_blanks;
  significant_blanks.blank_lines_ignored = false;
  ExpectedSettings significant_blanks_block7 = significant_blanks;
  significant_blanks_block7.block_size = 7;
  ExpectedSettings no_case;
  no_case.case_sensitive = false;
  ExpectedSettings no_case_delta = no_case;
  no_case_delta.delta = true;
  no_case_delta.composite = false;
  ExpectedSettings no_extended;
  no_extended.extended_ascii = false;
  ExpectedSettings line_numbers;
  line_numbers.ignore_line_numbers = true;
  // Equal to the defaults, since C asks for what is already wanted when no D is given.
  ExpectedSettings composite_asked;
  // With "/E4" and "/E9" the length stays 4 and tab_adjusted stays false, so the second word
  // leaves no trace. The row "/d", "x", "y" reaches the parser as the single option text "d x y",
  // of which D alone takes effect.
  const Case cases[] = {
      {{}, composite_only},
      {{"/d"}, delta_only},
      {{"/D"}, delta_only},
      {{"/d", "/c"}, both},
      {{"/c", "/d"}, both},
      {{"/d/c"}, both},
      {{"/c"}, composite_asked},
      {{"/E"}, tab_adjusted},
      {{"/E0"}, tab_adjusted},
      {{"/E12"}, tab_adjusted},
      {{"/E9"}, tab_adjusted},
      {{"/E4"}, tab4},
      {{"/e4"}, tab4},
      {{"/E4.4"}, tab4},
      {{"/E1"}, tab1},
      {{"/E4", "/E9"}, tab4},  // the first E word counts
      {{"/B7"}, block7},
      {{"/b7"}, block7},
      {{"/SB", "/B7"}, significant_blanks_block7},
      {{"/SB"}, significant_blanks},
      {{"/B0"}, composite_only},
      {{"/B"}, composite_only},
      {{"/B7.5"}, block8},
      {{"/NC"}, no_case},  // NC no longer asks for the Composite: it is wanted as no D is given
      {{"/nc", "/d"}, no_case_delta},
      {{"/NE"}, no_extended},  // NE no longer turns tab expansion on
      {{"/L"}, line_numbers},
      {{"/d", "x", "y"}, delta_only},  // unknown words have no effect
      {{"/sb", "junk"}, significant_blanks},
  };
  for (const Case& c : cases) {
    // The names must come first, because everything after the first switch slash belongs to the
    // options.
    Args args = {"a", "b"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ParsedCommand parsed = ParseArgs(args);
    // The settings are filled only for a passing command, so comparing them after a failure would
    // mean nothing.
    ASSERT_TRUE(parsed.ok()) << ::testing::PrintToString(args);
    EXPECT_EQ(parsed.settings.file1, "a");
    EXPECT_EQ(parsed.settings.file2, "b");
    ExpectSettings(parsed.settings, c.want, args);
  }
}

// The block size is the first option text, "B7 " with its blank, and a second option after it must
// not disturb it.
TEST_F(CommandCheckTest, BlockSizeFirstAmongTheOptionsStillCounts) {
  ParsedCommand parsed = ParseArgs({"a", "b", "/B7", "/SB"});
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.settings.compare.block_size, 7);
  EXPECT_FALSE(parsed.settings.compare.blank_lines_ignored);
}

// Checks that real paths with slashes pass the file lookup and keep their text, while the option
// words after them still count.
TEST(CommandPathTest, PathsWithSlashesAreFileNames) {
  ScratchDirectory files;
  files.Enter();
  files.Write("a.txt");
  files.Write("b.txt");
  files.Write("src/b.txt");
  files.Write("A.TXT");
  files.Write("B.TXT");
  files.MakeFolder("work");
  std::string absolute_a = (files.path() / "a.txt").string();

  // From inside "work" the relative name has to climb with "..", and the other file is reached by
  // its full path. That path begins with a slash, so it is a name only while its first part is not
  // an option word.
  files.Enter("work");
  ParsedCommand both = ParseArgs({absolute_a, "../b.txt", "/d", "/c"});
  ASSERT_TRUE(both.ok()) << CommandErrorText(both.check);
  EXPECT_EQ(both.settings.file1, absolute_a);
  EXPECT_EQ(both.settings.file2, "../b.txt");
  EXPECT_TRUE(both.settings.delta_wanted);
  EXPECT_TRUE(both.settings.composite_wanted);

  // The names that follow are relative to the scratch directory itself again, no longer to "work".
  files.Enter(".");
  // The lone slash only separates: no option text results, so the Delta stays off.
  ParsedCommand spaced = ParseArgs({"A.TXT", "/", "B.TXT"});
  ASSERT_TRUE(spaced.ok());
  EXPECT_EQ(spaced.settings.file1, "A.TXT");
  EXPECT_EQ(spaced.settings.file2, "B.TXT");
  EXPECT_FALSE(spaced.settings.delta_wanted);

  // The slash in "src/b.txt" does not start a word, so it stays in the name.
  ParsedCommand nested = ParseArgs({"a.txt", "src/b.txt", "/D"});
  ASSERT_TRUE(nested.ok());
  EXPECT_EQ(nested.settings.file1, "a.txt");
  EXPECT_EQ(nested.settings.file2, "src/b.txt");
  EXPECT_TRUE(nested.settings.delta_wanted);
}

}  // namespace
}  // namespace parvex
