// The folder an F8 entry names.
#include "shell/dir_name.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

// Checks ResolveDirEntry as a pure text function: the table runs against a fixed current folder
// and home folder, neither of which has to exist. Each case pairs an entry with the path it must
// give, and a separate test takes the root as the current folder.
struct DirEntryCase {
  const char* name;
  const char* entry;
  const char* expected;
};

class ResolveDirEntryTest : public ::testing::TestWithParam<DirEntryCase> {};

TEST_P(ResolveDirEntryTest, NamesTheFolder) {
  EXPECT_EQ(ResolveDirEntry(GetParam().entry, "/work/src/", "/home/ann"), GetParam().expected);
}

// "~old" stays relative because its second character is not a separator, while "~" and "~/notes/"
// go to the home folder.
INSTANTIATE_TEST_SUITE_P(
    Entries, ResolveDirEntryTest,
    ::testing::Values(DirEntryCase{"RootAlone", "/", "/"},
                      DirEntryCase{"RootWithExtraSlashes", "//", "/"},
                      DirEntryCase{"Absolute", "/usr/share", "/usr/share"},
                      DirEntryCase{"AbsoluteTrailingSlashDropped", "/usr/share/", "/usr/share"},
                      DirEntryCase{"RelativeFromCurrent", "sub/deeper", "/work/src/sub/deeper"},
                      DirEntryCase{"RelativeTrailingSlash", "sub/", "/work/src/sub"},
                      DirEntryCase{"Parent", "..", "/work/src/.."},
                      DirEntryCase{"HomeAlone", "~", "/home/ann"},
                      DirEntryCase{"UnderHome", "~/notes/", "/home/ann/notes"},
                      DirEntryCase{"TildeNameIsRelative", "~old", "/work/src/~old"},
                      DirEntryCase{"CaseKept", "Docs/V2", "/work/src/Docs/V2"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The current text "/" already ends with a separator, so Join adds none and the result is "/etc",
// not "//etc".
TEST(ResolveDirEntry, CurrentRootJoinsWithoutDoubleSlash) {
  EXPECT_EQ(ResolveDirEntry("etc", "/", "/root"), "/etc");
}

}  // namespace
}  // namespace parvex
