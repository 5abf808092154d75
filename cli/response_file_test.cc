// Tests of reading the commands of a response file.
#include "cli/response_file.h"

#include <gtest/gtest.h>

#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using Lines = std::vector<std::string>;

class ResponseFileTest : public ::testing::Test {
 protected:
  bool Read(std::string_view bytes) {
    std::string path = dir_.Write("jobs", bytes);
    return ReadResponseFile(path, "jobs", host_, commands_);
  }
  ScratchDirectory dir_;
  RecordingHost host_;
  Lines commands_;
};

TEST_F(ResponseFileTest, LinesAreTakenAsTheyStandAndLaterEmptyLinesSkipped) {
  EXPECT_TRUE(Read("  Old.txt New.txt /d  \r\n\r\n   \r\nA B\r\n\x1a" "c d\r\n"));
  EXPECT_EQ(commands_, (Lines{"  Old.txt New.txt /d  ", "A B"}));
  EXPECT_EQ(host_.statuses, (Lines{"<< Loading jobs >>"}));
  EXPECT_TRUE(host_.failures.empty());
  EXPECT_EQ(host_.polls, 4);  // Esc is looked for after every line read
}

TEST_F(ResponseFileTest, OnlyTheFirstHundredCommandsAreRead) {
  std::string bytes;
  for (int i = 1; i <= 150; ++i) bytes.append("f").append(std::to_string(i)).append(" g\r\n\r\n");
  EXPECT_TRUE(Read(bytes));
  ASSERT_EQ(commands_.size(), 100u);
  EXPECT_EQ(commands_.front(), "f1 g");
  EXPECT_EQ(commands_.back(), "f100 g");
  EXPECT_EQ(host_.polls, 199);  // the empty line after the hundredth is not read
}

// The last two have no line at all (the empty one is the response-file fuzzer's finding). A
// byte 26 before any line passes the file check, so such a response file used to end the run
// with status 0 and nothing done.
TEST_F(ResponseFileTest, AnEmptyFirstLineOrNoLineRefusesTheFile) {
  const std::string files[] = {"\r\na b\r\n", "   \r\na b\r\n", "", "\x1a\r\na b\r\n"};
  for (const std::string& bytes : files) {
    host_ = RecordingHost();
    EXPECT_FALSE(Read(bytes));
    EXPECT_TRUE(commands_.empty());
    EXPECT_EQ(host_.failures, (Lines{"Response file is empty...aborting"}));
    EXPECT_TRUE(host_.aborted());
  }
}

TEST_F(ResponseFileTest, ALineLongerThanTheFirstBufferIsReadWhole) {
  std::string long_line = "a.txt b.txt /d" + std::string(5000, ' ') + "/c";
  EXPECT_TRUE(Read("x y\r\n" + long_line + "\r\n"));
  EXPECT_EQ(commands_, (Lines{"x y", long_line}));
}

TEST_F(ResponseFileTest, YesToTheAbortPromptEndsTheReading) {
  host_.abort_at_poll = 2;
  EXPECT_FALSE(Read("a b\r\nc d\r\ne f\r\n"));
  EXPECT_EQ(commands_, (Lines{"a b", "c d"}));
  EXPECT_TRUE(host_.aborted());
}

TEST_F(ResponseFileTest, AReadFailureShowsTheBoxUnderInputFile) {
  EXPECT_FALSE(ReadResponseFile(dir_.path().string(), "dir", host_, commands_));
  EXPECT_EQ(host_.fatals, (std::vector<RecordingHost::Fatal>{{SystemError(EISDIR), "InputFile"}}));
  EXPECT_TRUE(host_.aborted());
}

}  // namespace
}  // namespace parvex
