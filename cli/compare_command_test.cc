// Tests of one command from files on disk to its listings on the console.
#include "cli/compare_command.h"

#include <gtest/gtest.h>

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
