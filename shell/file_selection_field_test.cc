// The name field of the file selection, and when a selection counts as complete.
#include "shell/file_selection.h"

#include <gtest/gtest.h>

#include "toolbox/system/host.h"

namespace parvex {
namespace {

// Checks the padded text and the cursor column that LayOutNameField returns for short, long and
// caret-positioned names, then runs SelectionComplete over a table of cases. Each case starts with
// a fresh host, so an abort flag raised in one cannot reach the next. The expected columns count
// from field column 13 and width 55.
TEST(NameField, ShortNameCentredWithTheCursorAfterTheLastSlash) {
  NameField field = LayOutNameField("/home/ann/notes.txt");  // 19 characters: offset 18
  ASSERT_EQ(field.text.size(), 55u);
  EXPECT_EQ(field.text, std::string(18, ' ') + "/home/ann/notes.txt" + std::string(18, ' '));
  EXPECT_EQ(field.cursor_column, 13 + 18 + 10);  // on the "n" of notes
}

TEST(NameField, LongNameShowsItsLastCharactersSoTheFileNameStaysVisible) {
  // 14 + 60 + 1 characters of folder and 10 of file name make 85, so the first 30 are cut and no
  // padding is left. The last slash moves from index 74 to 44, which puts the cursor at 13 + 45 =
  // 58.
  std::string folder = "/srv/projects/" + std::string(60, 'd') + "/";
  NameField field = LayOutNameField(folder + "report.txt");
  EXPECT_EQ(field.text.size(), 55u);
  EXPECT_EQ(field.text.substr(55 - 11), "/report.txt");
  EXPECT_EQ(field.cursor_column, 13 + 55 - 10);
}

TEST(NameField, CaretPlacesTheCursorOnACharacterOfTheName) {
  NameField field = LayOutNameField("/d/ab", 4);  // 5 characters: offset 25
  EXPECT_EQ(field.cursor_column, 13 + 25 + 4);
}

struct CompleteCase {
  const char* name;
  SelectPurpose purpose;
  const char* file1;
  const char* file2;
  bool aborted_before;
  bool complete;
};

class SelectionCompleteTest : public ::testing::TestWithParam<CompleteCase> {};

TEST_P(SelectionCompleteTest, RaisesTheAbortFlagWhenIncomplete) {
  QuietHost host;
  // Raised before the call, since even a full pair of names must count as incomplete after an
  // abort.
  if (GetParam().aborted_before) host.RequestAbort();
  EXPECT_EQ(SelectionComplete(host, GetParam().purpose, {GetParam().file1, GetParam().file2}),
            GetParam().complete);
  EXPECT_EQ(host.aborted(), !GetParam().complete);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionCompleteTest,
    ::testing::Values(
        CompleteCase{"CompareBoth", SelectPurpose::kCompare, "/a", "/b", false, true},
        CompleteCase{"CompareWithoutFile2", SelectPurpose::kCompare, "/a", "", false, false},
        CompleteCase{"BrowseOne", SelectPurpose::kBrowse, "/a", "", false, true},
        CompleteCase{"BrowseWithoutFile1", SelectPurpose::kBrowse, "", "", false, false},
        CompleteCase{"AlreadyAborted", SelectPurpose::kCompare, "/a", "/b", true, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace parvex
