// Tests of the profile reader: a profile that holds to the layout is loaded with its values;
// every way of not holding to it is refused with what is wrong, before anything past the file
// or the buffers is read.
#include "shell/profile_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/profile_for_test.h"

namespace parvex {
namespace {

namespace layout = profile_layout;

// Runs ReadProfile on real files in a scratch directory, made from the bytes of a well-formed
// profile. The first tests check a full profile, the smallest one allowed and a missing file. The
// refusal tests are driven by a table: each case changes the built bytes, the file is written and
// read, and the exact refusal text is compared. Because a case breaks one thing, the earlier
// checks of ReadProfile pass and the text shows which check stopped it.
TEST(ProfileReaderTest, LoadsTheRecordsAndKeepsTheirValues) {
  ScratchDirectory dir;
  std::string bytes = BuiltProfileBytes();
  // Values are three characters wide, so "On " carries a trailing space; the first is the current
  // value, the second the other one.
  PutValues(bytes, 5, "On ", "Off");
  PutWord(bytes, RecordOffset(4, layout::kTabStopOffset), 4);
  std::string path = dir.Write("Parvex.prf", bytes);
  Profile profile;
  ProfileReading reading = ReadProfile(path, profile);
  ASSERT_EQ(reading.outcome, ProfileOutcome::kLoaded) << reading.refusal;
  EXPECT_EQ(profile.path, path);
  EXPECT_EQ(profile.record_count(), 12);
  EXPECT_EQ(profile.Line(3).substr(0, 19), "Ignore line numbers");
  EXPECT_EQ(profile.Value(5), "On ");
  EXPECT_EQ(profile.OtherValue(5), "Off");
  EXPECT_EQ(profile.loaded[5], "On ");
  // Record 6 was not changed above, so this is the value the built profile carries.
  EXPECT_EQ(profile.loaded[6], "On ");
  EXPECT_EQ(profile.TabStop(), 4);
  EXPECT_EQ(profile.loaded_tab_stop, 4);
  // The topic is two words of the record, the first line at offset 48 and the line count at 50.
  EXPECT_EQ(profile.Topic(3), (HelpTopic{WordAt(bytes, RecordOffset(3, 48)),
                                          WordAt(bytes, RecordOffset(3, 50))}));
}

TEST(ProfileReaderTest, AProfileOfThreeRecordsIsRead) {
  ScratchDirectory dir;
  std::string built = BuiltProfileBytes();
  // Records 1 to 3 and the help text after them; the topic of record 3 is moved to line 0.
  std::string bytes = built.substr(0, RecordOffset(4)) + built.substr(WordAt(built, 2));
  // Without the new count the reader would still look for the removed records.
  PutWord(bytes, layout::kWordRecordCount, 3);
  // The help text now follows record 3 directly, at 20 + 3 * 54 = 182.
  PutWord(bytes, layout::kWordHelpBase, static_cast<int>(RecordOffset(4)));
  Profile profile;
  ASSERT_EQ(ReadProfile(dir.Write("p.prf", bytes), profile).outcome, ProfileOutcome::kLoaded);
  EXPECT_EQ(profile.record_count(), 3);
  // The file ends its records before the tab stop record, so this load also shows that the tab
  // stop check is skipped.
  EXPECT_EQ(profile.loaded[3], "Off");
}

TEST(ProfileReaderTest, AMissingFileIsAFailureOfFetchOptions) {
  Profile profile;
  ProfileReading reading = ReadProfile("/nonexistent/Parvex.prf", profile);
  EXPECT_EQ(reading.outcome, ProfileOutcome::kFailed);
  // Opening is the first system call of ReadProfile, so its error comes back unchanged, under the
  // label without a digit.
  EXPECT_EQ(reading.status, SystemError(ENOENT));
  EXPECT_EQ(reading.label, "FetchOptions");
}

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores. The refusal is compared whole, so a reworded message in the
// reader needs its case changed too.
struct RefusalCase {
  const char* name;
  std::function<void(std::string&)> change;
  std::string refusal;
};

class ProfileRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(ProfileRefusalTest, IsRefusedWithWhatIsWrong) {
  ScratchDirectory dir;
  std::string bytes = BuiltProfileBytes();
  // Changes the bytes in memory, before they are written, so each case starts from a fresh
  // well-formed profile.
  GetParam().change(bytes);
  Profile profile;
  ProfileReading reading = ReadProfile(dir.Write("Parvex.prf", bytes), profile);
  EXPECT_EQ(reading.outcome, ProfileOutcome::kRefused);
  EXPECT_EQ(reading.refusal, GetParam().refusal);
}

// A size past the end would pad with zero bytes instead, so cases pass a size below the current
// one.
void Cut(std::string& bytes, std::size_t size) { bytes.resize(size); }

// The cuts land at different steps. One byte fails the read of the two-byte length word; 12 bytes
// give a good length word but fail the full header read. RecordsCutShort ends 10 bytes into record
// 12, at 20 + 11 * 54 + 10 = 624, short of the 668 that 12 records need, so it is refused by size
// before a record is read. The word offsets used are 0 for the header length, 2 for the help base,
// 6 for the record count, 12 and 14 for the box's bottom and right edge, and 18 for the record
// length.
INSTANTIATE_TEST_SUITE_P(
    Layout, ProfileRefusalTest,
    testing::Values(
        RefusalCase{"EmptyFile", [](std::string& b) { Cut(b, 0); },
                    "it is shorter than its header"},
        RefusalCase{"OneByte", [](std::string& b) { Cut(b, 1); },
                    "it is shorter than its header"},
        RefusalCase{"HeaderCutShort", [](std::string& b) { Cut(b, 12); },
                    "it is shorter than its header"},
        // A longer header would be read over the 20 bytes kept for it.
        RefusalCase{"HeaderLength40", [](std::string& b) { PutWord(b, 0, 40); },
                    "its header length is 40, not 20"},
        RefusalCase{"HeaderLength18", [](std::string& b) { PutWord(b, 0, 18); },
                    "its header length is 18, not 20"},
        RefusalCase{"RecordLength60", [](std::string& b) { PutWord(b, 18, 60); },
                    "its record length is 60, not 54"},
        RefusalCase{"ThirteenRecords", [](std::string& b) { PutWord(b, 6, 13); },
                    "it has 13 option records, not 3 to 12"},
        RefusalCase{"TwoRecords", [](std::string& b) { PutWord(b, 6, 2); },
                    "it has 2 option records, not 3 to 12"},
        RefusalCase{"NegativeRecords", [](std::string& b) { PutWord(b, 6, -1); },
                    "it has -1 option records, not 3 to 12"},
        RefusalCase{"RecordsCutShort", [](std::string& b) { Cut(b, RecordOffset(12, 10)); },
                    "its option records reach past its end"},
        RefusalCase{"HelpBasePastTheEnd",
                    [](std::string& b) { PutWord(b, 2, static_cast<int>(b.size()) + 1); },
                    "its help text starts outside the file"},
        RefusalCase{"NegativeHelpBase", [](std::string& b) { PutWord(b, 2, -66); },
                    "its help text starts outside the file"},
        RefusalCase{"HelpCutShort",
                    [](std::string& b) { Cut(b, static_cast<std::size_t>(WordAt(b, 2)) + 66 * 100); },
                    "the help of record 1 lies outside the file"},
        RefusalCase{"TopicPastTheEnd",
                    [](std::string& b) { PutWord(b, RecordOffset(9, 48), 30000); },
                    "the help of record 9 lies outside the file"},
        RefusalCase{"NegativeTopic", [](std::string& b) { PutWord(b, RecordOffset(3, 50), -2); },
                    "the help of record 3 lies outside the file"},
        RefusalCase{"TopicOf21Lines",
                    [](std::string& b) { PutWord(b, RecordOffset(5, 48), 1);
                                         PutWord(b, RecordOffset(5, 50), 21); },
                    "the help of record 5 has more than 20 lines"},
        RefusalCase{"TabStop9", [](std::string& b) { PutWord(b, RecordOffset(4, 52), 9); },
                    "the tab stop of record 4 is 9, not 0 to 8"},
        RefusalCase{"BoxPastTheRightEdge", [](std::string& b) { PutWord(b, 14, 81); },
                    "its option box does not fit the screen"},
        RefusalCase{"BoxTooNarrowForTheBar", [](std::string& b) { PutWord(b, 14, 61); },
                    "its option box does not fit the screen"},
        RefusalCase{"KeyHelpBelowTheScreen", [](std::string& b) { PutWord(b, 12, 22); },
                    "its option box does not fit the screen"},
        RefusalCase{"BoxWithoutRows", [](std::string& b) { PutWord(b, 12, 6); },
                    "its option box does not fit the screen"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace parvex
