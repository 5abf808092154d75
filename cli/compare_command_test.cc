// Tests of one command from files on disk to its listings on the console.
#include "cli/compare_command.h"

#include <gtest/gtest.h>

#include "listing/compare_for_test.h"
#include "listing/generated_pairs_for_test.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

class CompareCommandTest : public ::testing::Test {
 protected:
  ComparisonOutcome Run(const std::string& f1, const std::string& f2, bool delta, bool composite) {
    CommandRequest request;
    request.file1 = f1;
    request.file2 = f2;
    request.delta_wanted = delta;
    request.composite_wanted = composite;
    ConsoleDestination console(host_);
    return CompareCommand(request, store_, memory_, host_, console);
  }

  ScratchDirectory dir_;
  FixedMemoryProbe memory_{std::int64_t{1} << 32};
  LineStore store_{memory_};
  RecordingHost host_;
};

TEST_F(CompareCommandTest, BothListingsOfTheSamples) {
  std::string f1 = std::string(PARVEX_SOURCE_DIR) + "/samples/master.txt";
  std::string f2 = std::string(PARVEX_SOURCE_DIR) + "/samples/clone.txt";
  ComparisonOutcome outcome = Run(f1, f2, true, true);
  EXPECT_TRUE(outcome.compared);
  EXPECT_TRUE(outcome.differences);
  ASSERT_GE(host_.lines.size(), 4u);
  EXPECT_EQ(host_.lines[0], "These files are not closely related.... ");
  EXPECT_EQ(host_.lines[1], Field80(" << Beginning of Deltas >> "));
  EXPECT_EQ(host_.lines[2], "    4\xe6Is \x11Version 2.4 brings these changes:");
  EXPECT_EQ(host_.lines.back(), Field80(" << End of Composite >>"));
}

TEST_F(CompareCommandTest, IdenticalFilesGiveAnEmptyDelta) {
  std::string f1 = dir_.Write("a.txt", "one\r\ntwo\r\n");
  std::string f2 = dir_.Write("b.txt", "one\r\ntwo\r\n");
  ComparisonOutcome outcome = Run(f1, f2, true, false);
  EXPECT_TRUE(outcome.compared);
  EXPECT_FALSE(outcome.differences);
  EXPECT_EQ(host_.lines, (std::vector<std::string>{Field80(" << Beginning of Deltas >> "), Field80(" << End of Deltas >> ")}));
}

// Byte-identical files are answered without loading: under every setting the engine pairs
// each line with itself, so the Delta it would list is empty. Checked on lines full of
// repeats, blank lines, tabs, leading numbers and mixed case.
TEST(IdenticalFilesTest, TheEngineFindsNoDifferenceUnderAnySetting) {
  testing_util::Rng rng(20261221);
  const char* extras[] = {"", "  ", "\tTab\tline", "12 numbered", "MiXeD Case", "0042 x", "x"};
  for (int round = 0; round < 40; ++round) {
    std::vector<std::string> lines;
    int count = 1 + static_cast<int>(rng.Below(60));
    for (int i = 0; i < count; ++i) {
      lines.push_back(rng.Below(3) == 0 ? extras[rng.Below(7)] : testing_util::RandomLine(rng, 5));
    }
    for (int variant = 0; variant < 6; ++variant) {
      CompareSettings settings;
      settings.case_sensitive = variant != 1;
      settings.ignore_line_numbers = variant == 2;
      settings.blank_lines_ignored = variant != 3;
      settings.expand_tabs = variant == 4;
      settings.tab_length = 4;
      if (variant == 5) settings.block_size = 1;
      testing_util::Compared run = testing_util::CompareLines(lines, lines, settings);
      EXPECT_TRUE(run.delta.empty()) << "round " << round << " variant " << variant;
      EXPECT_EQ(run.counters.removed + run.counters.added, 0);
    }
  }
}

// The answer needs no memory for the lines: an identical pair too large for the store is
// answered when only the Delta is wanted; the Composite still needs the lines.
TEST_F(CompareCommandTest, IdenticalFilesTooLargeForTheStoreStillGiveTheirDelta) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "line " + std::to_string(i) + "\r\n";
  std::string f1 = dir_.Write("a.txt", text);
  std::string f2 = dir_.Write("b.txt", text);
  FixedMemoryProbe little(20000);
  LineStore store(little);
  CommandRequest request;
  request.file1 = f1;
  request.file2 = f2;
  request.delta_wanted = true;
  request.composite_wanted = false;
  ConsoleDestination console(host_);
  ComparisonOutcome delta = CompareCommand(request, store, little, host_, console);
  EXPECT_TRUE(delta.compared);
  EXPECT_FALSE(delta.differences);
  request.composite_wanted = true;
  ComparisonOutcome composite = CompareCommand(request, store, little, host_, console);
  EXPECT_FALSE(composite.compared);
}

TEST_F(CompareCommandTest, MissingFile2IsRefusedAndNamed) {
  std::string f1 = dir_.Write("a.txt", "one\r\n");
  ComparisonOutcome outcome = Run(f1, dir_.File("gone.txt"), false, true);
  EXPECT_FALSE(outcome.compared);
  std::string message = "File \"" + dir_.File("gone.txt") + "\" does not exist. ";
  EXPECT_EQ(host_.failures, (std::vector<std::string>{message}));
  EXPECT_EQ(host_.lines, (std::vector<std::string>{message}));
  EXPECT_TRUE(host_.aborted());
}

}  // namespace
}  // namespace parvex
