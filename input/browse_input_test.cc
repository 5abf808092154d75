// Browsing one or two files: the blocks of the record array, lines stored unchanged, the tab
// rules, and the second memory attempt.
#include "input/browse_input.h"

#include <gtest/gtest.h>

#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using Lines = std::vector<std::string>;
// Drives browsing with real files in a scratch directory and a host that records what it is told,
// then reads the array back element by element. The memory probe decides which path runs: ample
// memory lets small files load at the first attempt, while small figures force the scan and second
// load, or the not-enough-memory box. Two tests call the single-file loader directly on an array
// they create themselves, to reach its read failure and its full store. The tab cases run the
// whole browse once per table row.
constexpr std::int64_t kAmpleMemory = std::int64_t{1} << 40;

class BrowseInputTest : public ::testing::Test {
 protected:
  Lines Elements(std::int64_t first, std::int64_t last) const {
    Lines lines;
    // Both ends are included. A failed fetch is recorded without stopping the loop, so later
    // elements are still compared.
    for (std::int64_t i = first; i <= last; ++i) {
      std::string text;
      EXPECT_EQ(store_.Fetch(kRecordArray, i, text), kOk);
      lines.push_back(text);
    }
    return lines;
  }

  ScratchDirectory dir_;
  // Has to stay declared before store_, which is built from it, because members are initialised in
  // declaration order.
  FixedMemoryProbe memory_{kAmpleMemory};
  LineStore store_{memory_};
  RecordingHost host_;
};

TEST_F(BrowseInputTest, OneFileFollowsThePlaceholder) {
  std::string one = dir_.Write("one.txt", "10 first line\r\nsecond\n\nlast, no line end");
  CompareSettings settings;
  settings.case_sensitive = false;      // browsing stores lines as they are,
  settings.ignore_line_numbers = true;  // whatever the comparison options say
  BrowseResult r = BrowseFiles({one, "", settings}, store_, memory_, host_);
  ASSERT_TRUE(r.loaded);
  EXPECT_TRUE(r.file2_placeholder);
  EXPECT_EQ(r.first_count, 1);
  // The empty line between the two line feeds counts, and so does the last one without a line end.
  EXPECT_EQ(r.second_count, 4);
  EXPECT_EQ(r.total, 5);
  EXPECT_EQ(Elements(1, 5), (Lines{"       << File2 is empty/not selected >>      ", "10 first line",
                                   "second", "", "last, no line end"}));
  EXPECT_EQ(std::string(kFile2Placeholder).size(), 46u);
  // The placeholder's 46 characters beat the file's longest line, which has 17, so the placeholder
  // counts for the viewer's width.
  EXPECT_EQ(r.longest, 46);
  EXPECT_FALSE(store_.Exists(kScratchArray));  // browsing needs no scratch array
  EXPECT_TRUE(host_.fatals.empty());
}

TEST_F(BrowseInputTest, TwoFilesSecondNameFirst) {
  std::string one = dir_.Write("one.txt", "a1\r\na2\r\na3\r\n");
  std::string two = dir_.Write("two.txt", "b1\r\nthe longest line\r\n");
  BrowseResult r = BrowseFiles({one, two, {}}, store_, memory_, host_);
  ASSERT_TRUE(r.loaded);
  EXPECT_FALSE(r.file2_placeholder);
  EXPECT_EQ(r.first_count, 2);
  EXPECT_EQ(r.second_count, 3);
  EXPECT_EQ(Elements(1, 5), (Lines{"b1", "the longest line", "a1", "a2", "a3"}));
  // The longest line is in the first block, so this fails if the second load's figure simply
  // replaces the first's.
  EXPECT_EQ(r.longest, 16);
}

TEST_F(BrowseInputTest, LittleMemoryScansAndLoadsAgain) {
  memory_.Set(20000);  // below the first guess's least figure
  std::string one = dir_.Write("one.txt", "a1\r\na2\r\n");
  std::string two = dir_.Write("two.txt", "b1\r\n");
  BrowseResult r = BrowseFiles({one, two, {}}, store_, memory_, host_);
  ASSERT_TRUE(r.loaded);
  // The statuses show that the second attempt ran, and that file1 is scanned first even though its
  // lines are stored last.
  EXPECT_EQ(host_.statuses, (Lines{"<< Scanning " + one + ">>", "<< Scanning " + two + ">>"}));
  EXPECT_EQ(Elements(1, 3), (Lines{"b1", "a1", "a2"}));
  // Four lines counted for the short file2: 2 + 4 lines and 10 extra elements.
  EXPECT_EQ(store_.ElementCount(kRecordArray), 16);
}

TEST_F(BrowseInputTest, MoreLinesThanTheFirstGuessHoldsAreLoadedAgain) {
  std::string text;
  // With the placeholder this makes 6002 elements. Memory is ample here, so it is the number of
  // elements that forces the second load.
  for (int i = 1; i <= 6001; ++i) text += "line " + std::to_string(i) + "\n";
  std::string one = dir_.Write("one.txt", text);
  BrowseResult r = BrowseFiles({one, "", {}}, store_, memory_, host_);
  ASSERT_TRUE(r.loaded);
  // Only one status appears, because an empty second name is not scanned.
  EXPECT_EQ(host_.statuses, (Lines{"<< Scanning " + one + ">>"}));
  EXPECT_EQ(r.total, 6002);
  // Reading the very last element shows that the second load reached the end of the file.
  EXPECT_EQ(Elements(6002, 6002), (Lines{"line 6001"}));
}

TEST_F(BrowseInputTest, DirectoryListInTheStoreIsNotObtainable) {
  memory_.Set(20000);
  // What this array is granted is subtracted from the 20000 bytes before the browse plans its own
  // arrays.
  ASSERT_EQ(store_.Create(kDirectoryArray, 5536 - 16, 250), kOk);
  std::string one = dir_.Write("one.txt", "a1\r\n");
  BrowseResult r = BrowseFiles({one, "", {}}, store_, memory_, host_);
  ASSERT_TRUE(r.loaded) << r.memory_box;
  // The browse releases the run's arrays before loading, but the directory list has to survive
  // that.
  EXPECT_TRUE(store_.Exists(kDirectoryArray));
}

TEST_F(BrowseInputTest, TooLittleMemoryGivesTheBox) {
  memory_.Set(3000);
  std::string one = dir_.Write("one.txt", "a1\r\n");
  BrowseResult r = BrowseFiles({one, "", {}}, store_, memory_, host_);
  EXPECT_FALSE(r.loaded);
  EXPECT_TRUE(host_.aborted());
  // rfind with position 0 matches only at the start, so the rest of the text, with the required
  // figure, is left open.
  EXPECT_EQ(r.memory_box.rfind("Not Enough RAM (memory) to work this file. There are  3000 bytes available and ", 0), 0u)
      << r.memory_box;
}

TEST_F(BrowseInputTest, ReadFailureIsReportedAsInputBrowse1) {
  // InputBrowse does not create the array, so a direct call needs one made beforehand.
  ASSERT_EQ(store_.Create(kRecordArray, 1 << 20, 100), kOk);
  // A directory's path is passed as the file, which makes the read fail. Nothing is stored, so
  // next_record keeps its starting value.
  InputBrowseResult r = InputBrowse(dir_.path().string(), 1, kRecordArray, {}, store_, host_);
  ASSERT_EQ(host_.fatals.size(), 1u);
  EXPECT_EQ(host_.fatals[0].label, "InputBrowse1");
  EXPECT_EQ(r.next_record, 1);
}

TEST_F(BrowseInputTest, FullStoreEndsTheLoad) {
  // Room for two elements: "a" and "b" take 1 and 2, "c" is refused, and next_record stays at 3. A
  // full store is a result for the caller, so no failure is reported.
  ASSERT_EQ(store_.Create(kRecordArray, 1 << 20, 2), kOk);
  std::string one = dir_.Write("one.txt", "a\nb\nc\n");
  InputBrowseResult r = InputBrowse(one, 1, kRecordArray, {}, store_, host_);
  EXPECT_TRUE(r.memory_full);
  EXPECT_EQ(r.next_record, 3);
  EXPECT_TRUE(host_.fatals.empty());
}

// --- Tabs ---------------------------------------------------------------------------------

struct TabCase {
  // Also becomes the end of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string line;
  bool expand;
  int tab_length;
  std::string stored;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TabCase. Failures then show the case name.
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

class BrowseTabs : public BrowseInputTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(BrowseTabs, StoredLine) {
  const TabCase& c = GetParam();
  std::string one = dir_.Write("one.txt", c.line + "\r\n");
  CompareSettings settings;
  settings.expand_tabs = c.expand;
  settings.tab_length = c.tab_length;
  BrowseResult r = BrowseFiles({one, "", settings}, store_, memory_, host_);
  ASSERT_TRUE(r.loaded);
  // Element 1 is the placeholder, so the file's only line is element 2.
  EXPECT_EQ(Elements(2, 2), (Lines{c.stored}));
}

// In "12345678\tb" the tab stands at position 8 and moves to (8 / 8 + 1) * 8 = 16, which gives
// eight blanks. "abc\t" loses its trailing blanks and gets back four, one per character of the
// line, so seven characters are stored. After 1500 characters the next stop is 1504, hence four
// blanks. From 249 the two tabs go to 256 and 264, giving seven and then eight.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowseTabs,
    ::testing::Values(
        TabCase{"OffKeepsTheTab", "a\tb", false, 8, "a\tb"},
        TabCase{"ToColumnNine", "a\tb", true, 8, "a       b"},
        TabCase{"SevenCharactersToColumnNine", "1234567\tb", true, 8, "1234567 b"},
        TabCase{"EightCharactersToColumn17", "12345678\tb", true, 8, "12345678        b"},
        TabCase{"TabLengthFour", "a\tb\tc", true, 4, "a   b   c"},
        TabCase{"ZeroMeansEight", "a\tb", true, 0, "a       b"},
        TabCase{"TrailingTabKeepsTheLineLengthInBlanks", "abc\t", true, 8, "abc    "},
        TabCase{"TrailingBlanksWithoutTabStay", "abc  ", true, 8, "abc  "},
        // The whole expanded line is kept, also past the 250 columns of the field.
        TabCase{"LongLineKeepsItsEnd", std::string(1500, 'x') + "\ty", true, 8,
                std::string(1500, 'x') + "    y"},
        TabCase{"TabPastColumn250", std::string(249, 'x') + "\t\tend", true, 8,
                std::string(249, 'x') + std::string(7, ' ') + std::string(8, ' ') + "end"}),
    [](const ::testing::TestParamInfo<TabCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parvex
