// The full-screen program's command line: splitting into names and switches, the checks and
// their texts, and what the switches ask for.
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/option_words.h"
#include "shell/usage.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// The files every case may name; the working directory is the scratch directory.
class StartFiles : public ::testing::Test {
 protected:
  // Builds the files first and then moves into the scratch directory, so the cases can use
  // relative names. The directory "sub" must exist before its two files are written. dir_ and
  // back_ are both constructed before this runs, and back_ is destroyed before dir_ because it is
  // declared after it.
  void SetUp() override {
    for (const char* name : {"a.txt", "A.txt", "b.txt", "with blank.txt", "nc.txt"}) {
      dir_.Write(name, "one\r\ntwo\r\n");
    }
    std::filesystem::create_directory(dir_.File("sub"));
    dir_.Write("sub/c.txt", "one\r\n");
    dir_.Write("sub/my master.txt", "one\r\n");
    std::filesystem::current_path(dir_.path());
  }
  ScratchDirectory dir_;
  WorkingDirectoryGuard back_;
};

// One command line and the split expected from it. The order of the fields matters, since the
// table fills them by position.
struct SplitCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> names;
  std::vector<std::string> switches;
  // Left out by the cases whose switches all fit.
  bool left_over = false;
};

// Takes the parameter through WithParamInterface because StartFiles already derives from Test;
// TestWithParam would bring in a second Test base.
class SplitTest : public StartFiles, public ::testing::WithParamInterface<SplitCase> {};

// Uses the command-line program's real option test, so these cases also depend on which words it
// accepts.
TEST_P(SplitTest, NamesAndSwitches) {
  StartWords words = SplitStartWords(GetParam().args, IsOptionWord);
  EXPECT_EQ(words.names, GetParam().names);
  EXPECT_EQ(words.switches, GetParam().switches);
  EXPECT_EQ(words.left_over, GetParam().left_over);
}

// The cases follow the collector's single change from names to switches. In "a.txt /c b.txt" the
// switch closes the names, so b.txt lands among the switches; "/NC/B8/BR" is one word but three
// switches. With "/NC" alone the expected names hold one empty string, not an empty list.
// "a.txt\rb.txt" keeps a.txt, and the next argument c.txt is never reached.
INSTANTIATE_TEST_SUITE_P(
    Words, SplitTest,
    ::testing::Values(
        SplitCase{"OneName", {"a.txt"}, {"a.txt"}, {}},
        SplitCase{"TwoNamesKeepTheirCase", {"a.txt", "B.TXT"}, {"a.txt", "B.TXT"}, {}},
        SplitCase{
            "SwitchesAfterNames", {"a.txt", "b.txt", "/nc", "/L"}, {"a.txt", "b.txt"}, {"nc", "L"}},
        SplitCase{"ThirdNameIsASwitch", {"a.txt", "b.txt", "c.txt"}, {"a.txt", "b.txt"}, {"c.txt"}},
        SplitCase{"SwitchEndsTheNames", {"a.txt", "/c", "b.txt"}, {"a.txt"}, {"c", "b.txt"}},
        SplitCase{"SeveralSwitchesInOneWord",
                  {"a.txt", "b.txt", "/NC/B8/BR"},
                  {"a.txt", "b.txt"},
                  {"NC", "B8", "BR"}},
        SplitCase{"OnlyASwitchLeavesTheFirstNameEmpty", {"/NC"}, {""}, {"NC"}},
        SplitCase{
            "AbsolutePathIsAName", {"/tmp/a.txt", "sub/c.txt"}, {"/tmp/a.txt", "sub/c.txt"}, {}},
        SplitCase{
            "PathBeginningWithAnOptionWordIsAName", {"/c/x.txt", "/b/y"}, {"/c/x.txt", "/b/y"}, {}},
        SplitCase{"UnknownSlashWordIsAName", {"/BRX", "a.txt"}, {"/BRX", "a.txt"}, {}},
        SplitCase{"NameWithBlanksStaysWhole",
                  {"with blank.txt", "a.txt"},
                  {"with blank.txt", "a.txt"},
                  {}},
        SplitCase{"NamesWithBlanksInBothPlacesBeforeASwitch",
                  {"sub/my master.txt", "with blank.txt", "/nc"},
                  {"sub/my master.txt", "with blank.txt"},
                  {"nc"}},
        SplitCase{"DashIsAName", {"a.txt", "-", "/BR"}, {"a.txt", "-"}, {"BR"}},
        SplitCase{"LoneSlashAndBlankWordsArePassedOver",
                  {"a.txt", "/", "", "  ", "b.txt"},
                  {"a.txt", "b.txt"},
                  {}},
        SplitCase{"CarriageReturnEndsTheLine", {"a.txt\rb.txt", "c.txt"}, {"a.txt"}, {}},
        SplitCase{"FiveSwitchesFit",
                  {"a", "b", "/D", "/C", "/NE", "/SB", "/E4"},
                  {"a", "b"},
                  {"D", "C", "NE", "SB", "E4"}},
        SplitCase{"SixthSwitchIsLeftOver",
                  {"a", "b", "/D", "/C", "/NE", "/SB", "/E4", "/L"},
                  {"a", "b"},
                  {"D", "C", "NE", "SB", "E4"},
                  true},
        SplitCase{"SwitchPartSplitsAtSlashesAndBlanks",
                  {"a", "b", "x/y z"},
                  {"a", "b"},
                  {"x", "y", "z"}}),
    [](const ::testing::TestParamInfo<SplitCase>& p) { return std::string(p.param.name); });

// A command line and the exact error line it must give, so a case fixes both the code chosen and
// its wording.
struct CheckCase {
  const char* name;
  std::vector<std::string> args;
  std::string error_text;  // empty: accepted
};

// Needs the fixture's files, because the check looks up each name other than "-" on disk.
class CheckTest : public StartFiles, public ::testing::WithParamInterface<CheckCase> {};

// Runs the split and the check together, as the check's result depends on where the split put each
// word.
TEST_P(CheckTest, ErrorText) {
  StartCheck check = ValidateCommandLine(SplitStartWords(GetParam().args, IsOptionWord));
  EXPECT_EQ(StartErrorText(check), GetParam().error_text);
  // Ties ok() to the text: an accepted line has no text and a refused one has some.
  EXPECT_EQ(check.ok(), GetParam().error_text.empty());
}

// Shared by the cases without a first name and the case with six switches, which end in the same
// code.
constexpr const char* kError4 = "Too many filenames/options input on the command line.";

// Several cases turn on the order of the checks. "nosuchfile x" reports x because the second miss
// overwrites the first, while "- -" is refused as equal before any lookup. A line of blanks leaves
// the names list empty, whereas "/NC" leaves one empty name, and both must be refused. A third
// word "nosuch.txt" is accepted because it has become a switch and is not looked up.
INSTANTIATE_TEST_SUITE_P(
    Errors, CheckTest,
    ::testing::Values(
        CheckCase{"OneFile", {"a.txt"}, ""}, CheckCase{"TwoFiles", {"a.txt", "b.txt", "/B8"}, ""},
        CheckCase{"NamesDifferingInCaseAreTwoFiles", {"a.txt", "A.txt"}, ""},
        CheckCase{"PathsWithSlashes", {"sub/c.txt", "./a.txt"}, ""},
        CheckCase{"NameWithBlanks", {"with blank.txt"}, ""},
        CheckCase{"NamesWithBlanksInBothPlaces", {"sub/my master.txt", "with blank.txt"}, ""},
        CheckCase{"NameWithBlanksThatIsMissing",
                  {"a.txt", "my master.txt"},
                  "Unable to locate the file \"my master.txt\""},
        CheckCase{"StandardInputAsFile1", {"-", "b.txt"}, ""},
        CheckCase{"StandardInputAsFile2", {"a.txt", "-"}, ""},
        CheckCase{"StandardInputAlone", {"-"}, ""},
        CheckCase{"StandardInputTwice", {"-", "-"}, "File names are the same--must be different"},
        CheckCase{"StandardInputBesideAMissingFile",
                  {"-", "nosuch.txt"},
                  "Unable to locate the file \"nosuch.txt\""},
        CheckCase{"ThirdNameIsNotChecked", {"a.txt", "b.txt", "nosuch.txt"}, ""},
        CheckCase{"CompareSwitchWithOneName", {"a.txt", "/c"}, ""},
        CheckCase{"OnlyASwitch", {"/NC"}, kError4}, CheckCase{"NothingButBlanks", {"  "}, kError4},
        CheckCase{
            "SixSwitches", {"a.txt", "b.txt", "/D", "/C", "/NE", "/SB", "/E4", "/L"}, kError4},
        CheckCase{
            "SameNameTwice", {"a.txt", "a.txt"}, "File names are the same--must be different"},
        CheckCase{
            "SecondMissing", {"a.txt", "nosuch.txt"}, "Unable to locate the file \"nosuch.txt\""},
        CheckCase{
            "BothMissingNamesTheSecond", {"nosuchfile", "x"}, "Unable to locate the file \"x\""},
        CheckCase{"DirectoryIsNoFile", {"sub"}, "Unable to locate the file \"sub\""},
        CheckCase{"SlashPathThatIsNoSwitchIsLookedFor",
                  {"/c/x.txt"},
                  "Unable to locate the file \"/c/x.txt\""}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

// Builds the StartCheck by hand, since ValidateCommandLine gives none of the first three codes and
// their texts could not be reached through a command line.
TEST(StartErrorTextTest, TextsOfTheTable) {
  // Passes a file name with every code; only the kFileNotFound text uses it.
  auto text = [](StartError error) { return StartErrorText({error, "F.TXT"}); };
  EXPECT_EQ(text(StartError::kTooManyNames), "Too many file names input on the command line.");
  EXPECT_EQ(text(StartError::kTooManyOptions), "Too many options input on the command line.");
  EXPECT_EQ(text(StartError::kCompareConflict),
            "Conflict between compare option and number of files--requires two files");
  EXPECT_EQ(text(StartError::kFileNotFound), "Unable to locate the file \"F.TXT\"");
}

// The settings expected from a command line. The defaults describe a plain comparison of two
// files, so a case names only what differs, up to the last field it needs.
struct RequestCase {
  const char* name;
  std::vector<std::string> args;
  bool browse = false;
  int block = kDefaultBlockValue;
  bool no_case = false;
  bool line_numbers = false;
  bool large = false;
};

// Needs no files, because splitting and reading the switches work on the words alone.
class RequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestTest, WhatTheSwitchesAskFor) {
  const RequestCase& c = GetParam();
  StartRequest request = ReadStartSwitches(SplitStartWords(c.args, IsOptionWord));
  EXPECT_EQ(request.browse_mode, c.browse);
  // Exactly one of the two modes must be set, so the second is derived from the first.
  EXPECT_EQ(request.compare_mode, !c.browse);
  EXPECT_EQ(request.block_value, c.block);
  EXPECT_EQ(request.case_insensitive, c.no_case);
  EXPECT_EQ(request.ignore_line_numbers, c.line_numbers);
  EXPECT_EQ(request.large_screen, c.large);
  // Holds because every case starts with a file name; for a case starting with a switch, file1
  // would be empty instead of args[0].
  EXPECT_EQ(request.file1, c.args[0]);
}

// Several cases guard whole-word matching: "/SB" must not use up the one B switch before "/B8",
// "/LM" must not turn on L, and "nc.txt" as a third word must not turn on NC. With "/B8 /BR" the
// block size is first read as 8 and then put back to 5, as browsing does not use it.
// "/D/C/NE/SB/E4" gives exactly five switches, the most that fit.
INSTANTIATE_TEST_SUITE_P(
    Switches, RequestTest,
    ::testing::Values(
        RequestCase{"OneNameBrowses", {"a.txt"}, true},
        RequestCase{"OneNameWithCompareSwitchBrowses", {"a.txt", "/c"}, true},
        RequestCase{"TwoNamesCompare", {"a.txt", "b.txt"}, false},
        RequestCase{"BrowseSwitchBrowsesBoth", {"a.txt", "b.txt", "/br"}, true},
        RequestCase{"BlockEight", {"a.txt", "b.txt", "/B8"}, false, 8},
        RequestCase{"BareBlockIsFive", {"a.txt", "b.txt", "/B"}, false, 5},
        RequestCase{"BlockZeroIsFive", {"a.txt", "b.txt", "/b0"}, false, 5},
        RequestCase{"BlockAfterAnotherSwitchWithB", {"a.txt", "b.txt", "/SB", "/B8"}, false, 8},
        RequestCase{"BrowseIgnoresTheBlock", {"a.txt", "b.txt", "/B8", "/BR"}, true, 5},
        RequestCase{"CaseAndLineNumbers", {"a.txt", "b.txt", "/nc", "/l"}, false, 5, true, true},
        RequestCase{"LargeModeIsNotLineNumbers", {"a.txt", "/LM"}, true, 5, false, false, true},
        RequestCase{"SwitchesWithoutEffect", {"a.txt", "b.txt", "/D/C/NE/SB/E4"}, false},
        RequestCase{
            "ThirdNameThatLooksLikeASwitchIsNoSwitch", {"a.txt", "b.txt", "nc.txt"}, false}),
    [](const ::testing::TestParamInfo<RequestCase>& p) { return std::string(p.param.name); });

// The report must be the error line, one empty line and then the unchanged usage text.
TEST(StartUsageTest, ErrorReportIsTheErrorLineThenTheUsage) {
  std::string report = StartErrorReport("Unable to locate the file \"x\"");
  // Cuts just after the first pair of newlines, so the error line must not contain an empty line
  // itself.
  EXPECT_EQ(report.substr(0, report.find("\n\n") + 2), "Unable to locate the file \"x\"\n\n");
  EXPECT_EQ(report.substr(report.find("\n\n") + 2), StartUsageText());
  EXPECT_EQ(StartUsageText().substr(0, StartUsageText().find('\n')),
            "Proper COMMAND line format is Parvex Filespec Filespec [/option]...[/option]");
  EXPECT_EQ(StartUsageLines().back(), "Or enter only \"Parvex\" to establish the process.");
  // Fixes the number of usage lines, so adding or removing one means changing this count.
  EXPECT_EQ(StartUsageLines().size(), 15u);
}

// A help or version word counts only when it stands alone; beside a file name it is refused in
// either position.
TEST(StartUsageTest, HelpAndVersionOnlyAsTheWholeCommandLine) {
  EXPECT_TRUE(IsOnlyWord({"--help"}, kHelpWord));
  EXPECT_FALSE(IsOnlyWord({"--help", "a.txt"}, kHelpWord));
  EXPECT_FALSE(IsOnlyWord({"a.txt", "--version"}, kVersionWord));
}

}  // namespace
}  // namespace parvex
