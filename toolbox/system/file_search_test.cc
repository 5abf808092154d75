// Tests of the directory searches FindFile and FindFileInfo.
#include "toolbox/system/file_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdlib>
#include <vector>

#include "toolbox/system/dos_names.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// Runs FileFinder against a scratch directory that SetUp fills with two short names in different
// case, a dot name, a name longer than the 12-character field and a subdirectory. AllNames drives
// a whole search, find-first and then find-next until a status other than kOk, and collects the
// full names from entry(), since the name field may be cut. The listing tests compare those names
// in order; the others call FindFile or FindFileInfo directly and check fields and statuses.
class FileSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    dir.Write("b.txt", "bb");
    dir.Write("A.TXT", "a");
    dir.Write(".hidden", "h");
    dir.Write("longer_than_twelve.txt", "long");
    ::mkdir(dir.File("sub").c_str(), 0755);
  }
  // Every name a search hands out, first to last, and the status that ended it.
  std::vector<std::string> AllNames(std::string_view mask, int attributes, Status& end) {
    FileFinder finder;
    std::vector<std::string> names;
    std::string pattern = dir.path().string() + "/" + std::string(mask);
    int operation = kFindFirst;
    for (;;) {
      // FindFile overwrites its attributes argument with those of the entry found, so each round
      // starts from a fresh copy of the request.
      int found = attributes;
      std::string name(kNameFieldLength, '#');
      end = finder.FindFile(pattern, found, name, operation);
      if (end != kOk) break;
      names.push_back(finder.entry().name);
      operation = kFindNext;
    }
    return names;
  }
  ScratchDirectory dir;
};

TEST_F(FileSearchTest, NormalFilesOnlyWhenNoOtherClassIsAsked) {
  Status end;
  EXPECT_EQ(AllNames("*.*", kAttrNormal, end),
            (std::vector<std::string>{"A.TXT", "b.txt", "longer_than_twelve.txt"}));
  EXPECT_EQ(end, kNoMoreFiles);
}

TEST_F(FileSearchTest, HiddenEntriesAndDirectoriesWhenAsked) {
  Status end;
  // Dot names count as hidden, so "." and ".." appear only when kAttrHidden is asked along with
  // kAttrDirectory; ordinary files come in both cases. Names compare by bytes, which puts the dots
  // first and "A.TXT" before "b.txt".
  EXPECT_EQ(AllNames("*.*", kAttrHidden | kAttrDirectory, end),
            (std::vector<std::string>{".", "..", ".hidden", "A.TXT", "b.txt",
                                      "longer_than_twelve.txt", "sub"}));
  EXPECT_EQ(AllNames("*", kAttrDirectory, end),
            (std::vector<std::string>{"A.TXT", "b.txt", "longer_than_twelve.txt", "sub"}));
}

TEST_F(FileSearchTest, TheMaskIgnoresCase) {
  Status end;
  EXPECT_EQ(AllNames("*.txt", kAttrNormal, end),
            (std::vector<std::string>{"A.TXT", "b.txt", "longer_than_twelve.txt"}));
  EXPECT_EQ(AllNames("B.TXT", kAttrNormal, end), (std::vector<std::string>{"b.txt"}));
}

TEST_F(FileSearchTest, WritesTheNameFieldAndTheAttributes) {
  FileFinder finder;
  int attributes = kAttrDirectory;
  std::string name(kNameFieldLength, '#');
  ASSERT_EQ(finder.FindFile(dir.File("sub"), attributes, name, kFindFirst), kOk);
  EXPECT_EQ(attributes, kAttrDirectory);
  EXPECT_EQ(name, std::string("sub\0         ", 13));
  attributes = kAttrNormal;
  ASSERT_EQ(finder.FindFile(dir.File("longer*"), attributes, name, kFindFirst), kOk);
  // The first 12 of the name's 22 characters, then the 0; no blank fits.
  EXPECT_EQ(name, std::string("longer_than_\0", 13));
  EXPECT_EQ(finder.entry().name, "longer_than_twelve.txt");
}

TEST_F(FileSearchTest, StatusesOfFailedSearches) {
  FileFinder finder;
  int attributes = kAttrNormal;
  std::string name(kNameFieldLength, ' ');
  EXPECT_EQ(finder.FindFile(dir.File("*.doc"), attributes, name, kFindFirst), SystemError(ENOENT));
  EXPECT_EQ(finder.FindFile(dir.File("nowhere/*.*"), attributes, name, kFindFirst), SystemError(ENOTDIR));
  EXPECT_EQ(finder.FindFile(dir.File("*.*"), attributes, name, 3), kBadFindOperation);
  // A finder that has done no find-first holds no entries, so find-next is at the end at once.
  EXPECT_EQ(FileFinder().FindFile(dir.File("*.*"), attributes, name, kFindNext), kNoMoreFiles);
}

TEST_F(FileSearchTest, FindFileInfoGivesTimeDateAndSize) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  utimbuf times{1052204887, 1052204887};  // 2003-05-06 07:08:07
  ::utime(dir.File("b.txt").c_str(), &times);
  FileFinder finder;
  int attributes = kAttrNormal;
  std::string time = "HH:MM:SS";
  std::string date = "MM-DD-YY";
  std::int64_t size = 0;
  std::string name(kNameFieldLength, ' ');
  ASSERT_EQ(finder.FindFileInfo(attributes, time, date, size, dir.File("b.*"), name, kFindFirst),
            kOk);
  // The seconds come out even, 07 as 06, as in DOS file times, which count in steps of two.
  EXPECT_EQ(time, "07:08:06");
  EXPECT_EQ(date, "05-06-03");
  EXPECT_EQ(size, 2);
  EXPECT_EQ(finder.FindFileInfo(attributes, time, date, size, dir.File("b.*"), name, 0),
            kBadFindInfoOperation);
}

}  // namespace
}  // namespace parvex
