// Tests of the profile's help text: lines read from the loaded file, and a topic that reaches
// past the end of the file giving the lines that are there.
#include "shell/profile_help.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/profile_for_test.h"
#include "shell/profile_reader.h"

namespace parvex {
namespace {

class ProfileHelpTest : public testing::Test {
 protected:
  // Loads a profile whose help text is the given bytes.
  void Load(const std::string& help) {
    std::string bytes = BuiltProfileBytes();
    bytes.resize(static_cast<std::size_t>(WordAt(bytes, profile_layout::kWordHelpBase)));
    // Every record's topic on line 0, so that the short help text is accepted.
    for (int r = 1; r <= 12; ++r) {
      PutWord(bytes, RecordOffset(r, profile_layout::kHelpFirstOffset), 0);
      PutWord(bytes, RecordOffset(r, profile_layout::kHelpCountOffset), 1);
    }
    path = dir.Write("Parvex.prf", bytes + help);
    ASSERT_EQ(ReadProfile(path, profile).outcome, ProfileOutcome::kLoaded);
  }
  static std::string Line(const std::string& text) { return text + std::string(66 - text.size(), ' '); }

  ScratchDirectory dir;
  std::string path;
  Profile profile;
};

TEST_F(ProfileHelpTest, ReadsTheLinesOfATopic) {
  Load(Line("zero") + Line("one") + Line("two") + Line("three"));
  ProfileHelpText help(profile);
  EXPECT_TRUE(help.Available());
  std::vector<std::string> lines = {"left over"};
  ASSERT_EQ(help.ReadLines(1, 2, lines), kOk);
  EXPECT_EQ(lines, (std::vector<std::string>{Line("one"), Line("two")}));
}

TEST_F(ProfileHelpTest, ATopicPastTheEndGivesTheLinesThatExist) {
  // The last line is cut short by the end of the file: it is shown padded.
  Load(Line("zero") + Line("one") + "tw");
  ProfileHelpText help(profile);
  std::vector<std::string> lines;
  ASSERT_EQ(help.ReadLines(1, 5, lines), kOk);
  EXPECT_EQ(lines, (std::vector<std::string>{Line("one"), Line("tw")}));
  ASSERT_EQ(help.ReadLines(3, 2, lines), kOk);
  EXPECT_TRUE(lines.empty());
  ASSERT_EQ(help.ReadLines(-1, 2, lines), kOk);
  EXPECT_TRUE(lines.empty());
}

TEST_F(ProfileHelpTest, AGoneProfileIsNotAvailable) {
  Load(Line("zero"));
  ProfileHelpText help(profile);
  std::filesystem::remove(path);
  EXPECT_FALSE(help.Available());
  std::vector<std::string> lines;
  EXPECT_EQ(help.ReadLines(0, 1, lines), SystemError(ENOENT));
}

TEST(BuiltProfileHelpTest, TheMainMenuTopicReadsFromTheBuiltProfile) {
  Profile profile;
  ASSERT_EQ(ReadProfile(BuiltProfilePath(), profile).outcome, ProfileOutcome::kLoaded);
  ProfileHelpText help(profile);
  std::vector<std::string> lines;
  ASSERT_EQ(help.ReadLines(1, 14, lines), kOk);
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0].substr(0, 16), "Parvex compares ");
}

}  // namespace
}  // namespace parvex
