// Tests of search patterns, masks, attribute bytes and time and date fields.
#include "toolbox/system/dos_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

namespace parvex {
namespace {

// Checks name matching, pattern splitting, attribute bits and the time and date writers with fixed
// inputs, without touching the file system. Mask matching runs from a table of these cases. The
// attribute tests pass bare file type bits as the mode, and the time tests set the zone to UTC
// first, since the writers use local time.
struct MaskCase {
  const char* name;
  const char* mask;
  bool expected;
};

class MatchesMaskTest : public testing::TestWithParam<MaskCase> {};

TEST_P(MatchesMaskTest, MatchesWithWildcardsIgnoringCase) {
  EXPECT_EQ(MatchesMask(GetParam().name, GetParam().mask), GetParam().expected)
      << GetParam().name << " " << GetParam().mask;
}

// "README" has no dot, so only the special rule for "*.*" lets it through. "FILE?.*" needs exactly
// one character before the dot, which "file1.txt" has and "file.txt" lacks. In "a.b.c" the "*"
// must run across a dot to reach the last ".c".
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchesMaskTest,
    testing::Values(MaskCase{"FILE.TXT", "*.*", true}, MaskCase{"README", "*.*", true},
                    MaskCase{"file.txt", "FILE.TXT", true}, MaskCase{"file.txt", "*.TXT", true},
                    MaskCase{"file.txt", "*.DOC", false}, MaskCase{"file1.txt", "FILE?.*", true},
                    MaskCase{"file.txt", "FILE?.*", false}, MaskCase{"a.b.c", "*.c", true},
                    MaskCase{"abc", "a*", true}, MaskCase{"abc", "", false}));

TEST(SplitSearchPathTest, SplitsAtTheLastSlash) {
  SearchPath a = SplitSearchPath("/tmp/x/*.TXT");
  EXPECT_EQ(a.directory, "/tmp/x");
  EXPECT_EQ(a.mask, "*.TXT");
  // The length 9 takes in the 0 and the text after it, which must not reach the mask. The only
  // slash is the first character, so the directory stays "/".
  SearchPath root = SplitSearchPath(std::string_view("/*.*\0junk", 9));
  EXPECT_EQ(root.directory, "/");
  EXPECT_EQ(root.mask, "*.*");
  SearchPath here = SplitSearchPath("NAME.TXT");
  EXPECT_EQ(here.directory, ".");
  EXPECT_EQ(here.mask, "NAME.TXT");
}

TEST(AttributesOfTest, ClassifiesEntries) {
  EXPECT_EQ(AttributesOf("file.txt", S_IFREG), kAttrNormal);
  EXPECT_EQ(AttributesOf(".profile", S_IFREG), kAttrHidden);
  EXPECT_EQ(AttributesOf("src", S_IFDIR), kAttrDirectory);
  // The hidden bit depends on the first character alone, so ".." gets it as well.
  EXPECT_EQ(AttributesOf("..", S_IFDIR), kAttrDirectory | kAttrHidden);
  // A FIFO is neither a regular file nor a directory, so it falls to the system class.
  EXPECT_EQ(AttributesOf("fifo", S_IFIFO), kAttrSystem);
}

TEST(AttributesWantedTest, TakesNormalEntriesAlwaysAndOthersOnlyWhenAsked) {
  EXPECT_TRUE(AttributesWanted(kAttrNormal, kAttrNormal));
  EXPECT_FALSE(AttributesWanted(kAttrDirectory, kAttrNormal));
  EXPECT_TRUE(AttributesWanted(kAttrDirectory, kAttrDirectory));
  // One unrequested bit is enough to refuse an entry, even though its directory bit was asked for.
  EXPECT_FALSE(AttributesWanted(kAttrDirectory | kAttrHidden, kAttrDirectory));
  EXPECT_TRUE(AttributesWanted(kAttrDirectory | kAttrHidden, kAttrDirectory | kAttrHidden));
}

class FileTimeTest : public testing::Test {
 protected:
  // Runs before each test of the fixture; tzset makes the new TZ take effect for the conversions.
  void SetUp() override {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  static constexpr std::time_t k2003 = 1052204887;  // 2003-05-06 07:08:07 UTC
};

TEST_F(FileTimeTest, WritesTheDigitsIntoTheTemplates) {
  std::string time = "HH:MM:SS";
  std::string date = "MM-DD-YY";
  // Letters stand in the digit places, so any position the writers missed would show up in the
  // result.
  WriteFileTime(time, k2003);
  WriteFileDate(date, k2003);
  EXPECT_EQ(time, "07:08:06");  // seconds in 2-second units
  EXPECT_EQ(date, "05-06-03");
}

TEST_F(FileTimeTest, AShortTextKeepsItsLength) {
  // Four characters end in the middle of the minutes: the tens digit goes to index 3, while the
  // units digit and the seconds fall past the end and are dropped.
  std::string time = "HH:M";
  WriteFileTime(time, k2003);
  EXPECT_EQ(time, "07:0");
}

}  // namespace
}  // namespace parvex
