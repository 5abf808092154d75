// Default names of the saved listings, and telling two names of one path.
#include "views/save_names.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

// Checks the default save names from a table of input path, suffix and expected result, then
// checks which spellings count as one path. Both functions work on the text of the names, so none
// of the files or folders has to exist.
struct NameCase {
  const char* name;
  const char* input;
  const char* suffix;
  const char* expected;
};

class DefaultSaveNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(DefaultSaveNameTest, CutsAtTheFirstDotOfTheFileName) {
  EXPECT_EQ(DefaultSaveName(GetParam().input, GetParam().suffix), GetParam().expected);
}

// In "/srv/v1.2/notes" the search for a dot begins behind the last slash, so the one in "v1.2" is
// passed over. In ".notes.txt" it begins one character later still and cuts at the second dot.
// "draft." loses its dot before the new one is added. "-" is special only as the entire path, so
// "./-" keeps its dash.
INSTANTIATE_TEST_SUITE_P(
    Names, DefaultSaveNameTest,
    ::testing::Values(NameCase{"RelativeWithFolder", "../v2/report.txt", "CMP", "../v2/report.CMP"},
                      NameCase{"NoExtension", "notes", "CMP", "notes.CMP"},
                      NameCase{"DeltaSuffix", "notes", "DLT", "notes.DLT"},
                      NameCase{"DotInFolderDoesNotCount", "/srv/v1.2/notes", "DLT",
                               "/srv/v1.2/notes.DLT"},
                      NameCase{"FirstDotOfName", "/a/b/archive.tar.gz", "CMP", "/a/b/archive.CMP"},
                      NameCase{"CaseKept", "Docs/Report.TXT", "CMP", "Docs/Report.CMP"},
                      NameCase{"TrailingDot", "draft.", "CMP", "draft.CMP"},
                      NameCase{"HiddenFileKeepsItsName", "cfg/.profile", "CMP", "cfg/.profile.CMP"},
                      NameCase{"HiddenFileWithExtension", ".notes.txt", "DLT", ".notes.DLT"},
                      NameCase{"StandardInputComposite", "-", "CMP", "stdin.CMP"},
                      NameCase{"StandardInputDelta", "-", "DLT", "stdin.DLT"},
                      NameCase{"FileNamedDashInAFolder", "./-", "CMP", "./-.CMP"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// "." and ".." are resolved in the text, while letter case counts.
TEST(SamePathName, SpellingsOfOnePath) {
  EXPECT_TRUE(SamePathName("a.CMP", "./a.CMP"));
  EXPECT_TRUE(SamePathName("sub/../a.CMP", "a.CMP"));
  EXPECT_FALSE(SamePathName("a.CMP", "A.CMP"));
  EXPECT_FALSE(SamePathName("a.CMP", "a.DLT"));
}

}  // namespace
}  // namespace parvex
