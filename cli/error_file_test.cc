// Tests of the error file of a response-file run.
#include "cli/error_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

std::string Expected(const char* name) {
  return ScratchDirectory::ReadFile(std::string(PARVEX_SOURCE_DIR) + "/cli/testdata/error_file/" + name);
}

TEST(ErrorFileTest, NameIsTheResponseFileNameAndErr) {
  EXPECT_EQ(ErrorFileName("JOBS"), "JOBS.Err");
  EXPECT_EQ(ErrorFileName("../runs/jobs.txt"), "../runs/jobs.txt.Err");
}

TEST(ErrorFileTest, ThreeLinesInEightyColumnsWithExactlyOneClosingByte) {
  ScratchDirectory dir;
  // The old content, with its own closing byte, must be gone afterwards: the first Write creates
  // the file anew.
  std::string path = dir.Write("JOBS.Err", "a line of an earlier run\r\n\x1a");
  ErrorFile errors(path);
  RecordingHost host;
  errors.Write("Not enough file names--must be two.--old.txt", "old.txt", host);
  // The empty text makes ErrorFile put in the UnexplainedErrorText line for old.txt.
  errors.Write("", "old.txt", host);
  // Longer than the field: the cut at 80 falls after the first letter of "txt", so the rest of the
  // name and the file after it are lost.
  errors.Write("Unable to locate the file \"a-rather-long-name-of-a-second-file-that-is-missing."
               "txt\"--old.txt",
               "old.txt", host);
  std::string written = ScratchDirectory::ReadFile(path);
  EXPECT_EQ(written, Expected("three_lines.Err"));
  // Each line takes 80 characters plus CR LF, and one closing byte follows: 3 * 82 + 1 = 247.
  EXPECT_EQ(written.size(), 3u * 82 + 1);
  // find gives the first byte 26, so finding it at the last position also proves that no append
  // left an earlier one behind.
  EXPECT_EQ(written.find('\x1a'), written.size() - 1);
  EXPECT_TRUE(host.fatals.empty());
}

TEST(ErrorFileTest, AFailedWriteShowsTheBoxAndTheRunGoesOn) {
  ScratchDirectory dir;
  // A directory under the file's name makes opening it for writing fail with EISDIR.
  std::filesystem::create_directory(dir.File("JOBS.Err"));
  ErrorFile errors(dir.File("JOBS.Err"));
  RecordingHost host;
  errors.Write("Not enough file names--must be two.--a", "a", host);
  errors.Write("Not enough file names--must be two.--b", "b", host);
  EXPECT_EQ(host.fatals, (std::vector<RecordingHost::Fatal>{{SystemError(EISDIR), "OutPutFile"},
                                                            {SystemError(EISDIR), "OutPutFile"}}));
  EXPECT_FALSE(host.aborted());
}

}  // namespace
}  // namespace parvex
