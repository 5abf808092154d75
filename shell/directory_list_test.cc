// The folder's listing: which files are listed, their order, the grid rows and the prefix
// search of type mode.
#include "shell/directory_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

namespace fs = std::filesystem;

// Runs the listing against real scratch folders and the grid and prefix functions against names
// given in the test. GetDir is checked for what it lists, for the folder text it leaves behind and
// for what it reports to the host, which a RecordingHost keeps for inspection. The tests of the
// current folder really change it, and since that setting belongs to the whole process, they hold
// a WorkingDirectoryGuard.
TEST(GetDir, ListsOrdinaryFilesAndLinksToThemSortedByBytes) {
  ScratchDirectory dir;
  dir.Write("b.txt", "x\n");
  dir.Write("B.txt", "x\n");
  dir.Write("a+b,c", "x\n");
  dir.Write(".hidden", "x\n");
  fs::create_directory(dir.File("folder"));
  fs::create_symlink(dir.File("b.txt"), dir.File("link"));
  fs::create_symlink(dir.File("folder"), dir.File("dirlink"));
  fs::create_symlink(dir.File("missing"), dir.File("dangling"));

  DirectoryList list;
  std::string directory = dir.path().string() + "/";
  RecordingHost host;
  GetDir(list, directory, host);
  // Upper-case letters have lower byte values than lower-case ones, so "B.txt" comes first. The
  // link to a file appears under its own name; the hidden file, the folder, the link to it and the
  // dangling link are all left out.
  EXPECT_EQ(list.names, (std::vector<std::string>{"B.txt", "a+b,c", "b.txt", "link"}));
  EXPECT_EQ(directory, dir.path().string() + "/");
  EXPECT_TRUE(host.fatals.empty());
}

TEST(GetDir, FolderWithoutFilesEmptiesTheDirectoryText) {
  ScratchDirectory dir;
  fs::create_directory(dir.File("only-a-folder"));
  DirectoryList list;
  std::string directory = dir.path();
  RecordingHost host;
  GetDir(list, directory, host);
  EXPECT_TRUE(list.names.empty());
  EXPECT_TRUE(list.rows.empty());
  // The emptied text is how a caller learns that there is nothing to show, as no failure is
  // reported for such a folder.
  EXPECT_EQ(directory, "");
}

TEST(GetDir, UnreadableFolderGoesToTheFatalBox) {
  DirectoryList list;
  std::string directory = "/no/such/folder/";
  RecordingHost host;
  GetDir(list, directory, host);
  ASSERT_EQ(host.fatals.size(), 1u);
  EXPECT_EQ(host.fatals[0].label, "GetDir");
  // opendir fails with ENOENT, and ForEachListed turns that errno into the status that GetDir
  // hands to the host.
  EXPECT_EQ(host.fatals[0].status, SystemError(ENOENT));
}

TEST(GridRows, SevenNamesMakeTwoRowsOfFourCells) {
  std::vector<std::string> names{"a1", "a2", "a3", "a4", "a5", "a6", "a7"};
  std::vector<std::string> rows = BuildGridRows(names);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0],
            "a1               a2               a3               a4          ");
  EXPECT_EQ(rows[1],
            "a5               a6               a7                           ");
  // The second row has only three names, yet its blank fourth cell still counts: 3 * 17 + 12 = 63.
  for (const std::string& row : rows) EXPECT_EQ(row.size(), 63u);
}

TEST(GridRows, LongNameShowsElevenCharactersAndTilde) {
  // Twelve characters just fit and stay uncut; a thirteenth costs the last two, since the mark
  // takes the place of one.
  EXPECT_EQ(GridCellText("exactly12chr"), "exactly12chr");
  EXPECT_EQ(GridCellText("thirteen-char"), "thirteen-ch~");
  EXPECT_EQ(GridCellText("x"), "x           ");
}

TEST(GridRows, NameAtMapsCellsBackToFullNames) {
  DirectoryList list;
  list.names = {"a", "b", "c", "d", "a-very-long-name.txt"};
  list.rows = BuildGridRows(list.names);
  ASSERT_NE(list.NameAt(2, 1), nullptr);
  // Index 4 holds the whole name, although its cell in the grid shows only "a-very-long~".
  EXPECT_EQ(*list.NameAt(2, 1), "a-very-long-name.txt");
  EXPECT_EQ(list.NameAt(2, 2), nullptr);
  EXPECT_EQ(list.NameAt(0, 1), nullptr);
  EXPECT_EQ(DirectoryList::RowOf(4), 2);
  EXPECT_EQ(DirectoryList::ColumnOf(4), 1);
}

struct PrefixCase {
  const char* name;
  const char* prefix;
  int expected;
};

class FindPrefixTest : public ::testing::TestWithParam<PrefixCase> {};

// The names are in byte order, so capitals come first and a match ignoring case may be found ahead
// of one with the same case.
TEST_P(FindPrefixTest, FindsTheFirstSortedNameIgnoringCase) {
  DirectoryList list;
  list.names = {"Makefile", "README", "main.cc", "makefile.old", "notes"};
  EXPECT_EQ(list.FindPrefix(GetParam().prefix), GetParam().expected);
}

// "mai" passes over "Makefile" at its third letter and stops at "main.cc", index 2. A prefix
// longer than a name cannot match it, so "notes.txt" does not find "notes".
INSTANTIATE_TEST_SUITE_P(
    Prefixes, FindPrefixTest,
    ::testing::Values(PrefixCase{"UpperFindsFirstInByteOrder", "MA", 0},
                      PrefixCase{"LowerFindsTheSame", "ma", 0},
                      PrefixCase{"ThirdLetterNarrows", "mai", 2},
                      PrefixCase{"NoNameContinues", "maz", -1},
                      PrefixCase{"WholeName", "notes", 4},
                      PrefixCase{"LongerThanAnyName", "notes.txt", -1}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(CurrentDirPath, AbsoluteWithTrailingSlashAndRootAlone) {
  WorkingDirectoryGuard guard;
  ScratchDirectory dir;
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  // getcwd reports a path without links, so the expected one is made canonical too; a scratch
  // folder reached through a link would differ otherwise.
  EXPECT_EQ(CurrentDirPath(), fs::canonical(dir.path()).string() + "/");
  ASSERT_EQ(::chdir("/"), 0);
  EXPECT_EQ(CurrentDirPath(), "/");
}

TEST(AnyFileHere, TrueOnlyWithAListedFile) {
  WorkingDirectoryGuard guard;
  ScratchDirectory dir;
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  dir.Write(".profile", "x");
  fs::create_directory(dir.File("sub"));
  // The folder is not empty here, but a hidden file and a subfolder are not listed, so they do not
  // count.
  EXPECT_FALSE(AnyFileHere());
  dir.Write("data", "x");
  EXPECT_TRUE(AnyFileHere());
}

TEST(GetDir, FiveThousandFilesListedInOrderAndLaidOutOnce) {
  ScratchDirectory dir;
  // Created from the highest number down, so the sorted result does not simply repeat the order of
  // creation. The zero padding makes byte order and number order the same.
  for (int i = 4999; i >= 0; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "f%04d.txt", i);
    dir.Write(name, "");
  }
  DirectoryList list;
  std::string directory = dir.path().string() + "/";
  RecordingHost host;
  GetDir(list, directory, host);
  ASSERT_EQ(list.names.size(), 5000u);
  ASSERT_EQ(list.row_count(), 1250);
  EXPECT_EQ(list.names.front(), "f0000.txt");
  EXPECT_EQ(list.names.back(), "f4999.txt");
  // 5000 names fill 1250 rows exactly, so the last name, index 4999, is in the fourth cell, at
  // offset 3 * 17 = 51.
  EXPECT_EQ(list.rows.back().substr(51, 12), "f4999.txt   ");
  EXPECT_TRUE(std::is_sorted(list.names.begin(), list.names.end()));
}

}  // namespace
}  // namespace parvex
