// Tests of the profile the build makes from shell/profile: its layout, its option records and
// defaults, and a help topic behind every topic number the program asks for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/options.h"
#include "shell/profile_for_test.h"
#include "shell/profile_reader.h"

namespace parvex {
namespace {

namespace layout = profile_layout;

class BuiltProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    bytes = BuiltProfileBytes();
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(layout::kHeaderLength));
  }
  int base() const { return WordAt(bytes, layout::kWordHelpBase); }
  int help_lines() const {
    return static_cast<int>((bytes.size() - base()) / layout::kHelpLineLength);
  }
  std::string HelpLine(int k) const {
    return bytes.substr(base() + static_cast<std::size_t>(k) * layout::kHelpLineLength,
                        layout::kHelpLineLength);
  }
  std::string bytes;
};

TEST_F(BuiltProfileTest, HeaderWordsFollowTheLayout) {
  const int n = WordAt(bytes, layout::kWordRecordCount);
  EXPECT_EQ(WordAt(bytes, layout::kWordHeaderLength), 20);
  EXPECT_EQ(n, 12);
  EXPECT_EQ(WordAt(bytes, layout::kWordRecordLength), 54);
  EXPECT_EQ(base(), 20 + n * 54);
  // The help text is whole lines of 66 characters after the records.
  EXPECT_EQ((bytes.size() - base()) % 66, 0u);
  // The option box holds all 12 items on one page and its key help fits below it.
  const int top = WordAt(bytes, layout::kWordBoxTop);
  const int bottom = WordAt(bytes, layout::kWordBoxBottom);
  EXPECT_GE(bottom - top - 1, n);
  EXPECT_LE(bottom + 4, 25);
}

TEST_F(BuiltProfileTest, ValueCharactersOfEveryOptionEqualTheCurrentValue) {
  for (int r = layout::kFirstOption; r <= 12; ++r) {
    EXPECT_EQ(bytes.substr(RecordOffset(r, layout::kLineValueOffset), 3),
              bytes.substr(RecordOffset(r, layout::kCurrentValueOffset), 3))
        << "record " << r;
  }
}

TEST_F(BuiltProfileTest, HelpLinesArePrintableText) {
  for (int k = 0; k < help_lines(); ++k) {
    for (unsigned char c : HelpLine(k)) {
      ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "help line " << k;
    }
  }
}

TEST_F(BuiltProfileTest, EveryRecordHasAHelpTopicInsideTheFileThatIsNotBlank) {
  for (int r = 1; r <= 12; ++r) {
    const int first = WordAt(bytes, RecordOffset(r, layout::kHelpFirstOffset));
    const int count = WordAt(bytes, RecordOffset(r, layout::kHelpCountOffset));
    ASSERT_GE(count, 1) << "record " << r;
    ASSERT_LE(first + count, help_lines()) << "record " << r;
    for (int k = first; k < first + count; ++k) {
      EXPECT_NE(HelpLine(k), std::string(66, ' ')) << "record " << r << ", line " << k;
    }
  }
}

TEST_F(BuiltProfileTest, TheOptionRecordsHaveTheirOwnTopics) {
  std::set<int> firsts;
  for (int r = layout::kFirstOption; r <= 12; ++r) {
    firsts.insert(WordAt(bytes, RecordOffset(r, layout::kHelpFirstOffset)));
  }
  EXPECT_EQ(firsts.size(), 10u);
}

struct FixedTopic {
  const char* name;
  int first;
  int count;
};

class FixedTopicTest : public BuiltProfileTest,
                       public testing::WithParamInterface<FixedTopic> {};

TEST_P(FixedTopicTest, LiesInsideTheFileWithNoBlankLine) {
  const FixedTopic& topic = GetParam();
  ASSERT_LE(topic.first + topic.count, help_lines());
  for (int k = topic.first; k < topic.first + topic.count; ++k) {
    EXPECT_NE(HelpLine(k), std::string(66, ' ')) << "line " << k;
  }
}

// The topics that the menus, the views and the file selection ask for by number.
INSTANTIATE_TEST_SUITE_P(
    Topics, FixedTopicTest,
    testing::Values(FixedTopic{"MainMenuHelp", 1, 14}, FixedTopic{"BrowseFile", 87, 4},
                    FixedTopic{"CompareFile", 91, 7}, FixedTopic{"SelectOptions", 101, 5},
                    FixedTopic{"ReadAssumptions", 108, 4}, FixedTopic{"AssumptionList", 112, 7},
                    FixedTopic{"NoLineNumbers", 112, 8}, FixedTopic{"FilesRelated", 121, 8},
                    FixedTopic{"FilesAreText", 130, 10}, FixedTopic{"Print", 62, 4},
                    FixedTopic{"SaveFiles", 66, 4}, FixedTopic{"WhichListing", 219, 6},
                    FixedTopic{"FunctionBar", 184, 3}, FixedTopic{"FunctionBarHelp", 1, 7},
                    FixedTopic{"FileOrCompositeAndDelta", 194, 14},
                    FixedTopic{"Option", 214, 5}, FixedTopic{"Split", 209, 5},
                    FixedTopic{"Files", 189, 4}, FixedTopic{"FirstView", 142, 11},
                    FixedTopic{"SecondView", 155, 14}, FixedTopic{"FileSelection", 170, 14}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The file selection lists every file of a folder, however many: its help names no limit.
TEST_F(BuiltProfileTest, FileSelectionHelpSetsNoLimitOnTheNames) {
  constexpr int kFileSelectionFirst = 170;
  constexpr int kFileSelectionCount = 14;
  std::string topic;
  for (int k = kFileSelectionFirst; k < kFileSelectionFirst + kFileSelectionCount; ++k) {
    topic += HelpLine(k);
  }
  EXPECT_EQ(topic.find("at most"), std::string::npos) << topic;
  EXPECT_EQ(topic.find("200"), std::string::npos) << topic;
}

// Esc in the second window of a split goes back to the first, not to the Function Bar: the
// split's help says so.
TEST_F(BuiltProfileTest, SplitHelpSaysEscInTheSecondWindowGoesBackToTheFirst) {
  constexpr int kSplitFirst = 209;
  constexpr int kSplitCount = 5;
  std::string topic;
  for (int k = kSplitFirst; k < kSplitFirst + kSplitCount; ++k) topic += HelpLine(k);
  EXPECT_NE(topic.find("Esc in the second window goes back to the first"), std::string::npos)
      << topic;
}

// A topic cut short by another that starts on the same line ends with a whole sentence.
TEST_F(BuiltProfileTest, ShorterTopicsSharingAFirstLineEndOnASentence) {
  for (int last : {1 + 7 - 1, 112 + 7 - 1}) {
    std::string line = HelpLine(last);
    line.erase(line.find_last_not_of(' ') + 1);
    EXPECT_EQ(line.back(), '.') << "help line " << last;
  }
}

TEST(BuiltProfileDefaultsTest, TheProfileLoadsWithItsDefaultOptions) {
  Profile profile;
  ProfileReading reading = ReadProfile(BuiltProfilePath(), profile);
  ASSERT_EQ(reading.outcome, ProfileOutcome::kLoaded) << reading.refusal;
  OptionSettings settings = ApplyOptions(profile, true);
  OptionSettings expected;
  expected.ignore_line_numbers = false;
  expected.expand_tabs = false;
  expected.tab_length = 8;
  expected.blank_lines_significant = false;
  expected.case_sensitive = true;
  expected.split_option_ii = false;
  expected.message_beep = true;
  expected.prompt_beep = false;
  expected.save_at_exit = true;
  expected.large_screen = false;
  EXPECT_EQ(settings, expected);
  EXPECT_EQ(profile.TabStop(), 0);
  EXPECT_FALSE(profile.options_changed);
  // Every option toggles between two distinct values (record 7 has none).
  for (int r = layout::kFirstOption; r <= 12; ++r) {
    if (r == layout::kInertRecord) continue;
    EXPECT_NE(profile.Value(r), profile.OtherValue(r)) << "record " << r;
  }
  EXPECT_EQ(profile.OtherValue(layout::kSplitOptionRecord), "II ");
}

}  // namespace
}  // namespace parvex
