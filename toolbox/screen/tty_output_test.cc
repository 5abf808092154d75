// Tests of the buffered descriptor sink: what it writes, and the status of a failed write.
#include "toolbox/screen/tty_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

TEST(FdSinkTest, WritesItsBlockOnFlush) {
  ScratchDirectory dir;
  std::string path = dir.File("out.txt");
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  {
    FdSink sink(fd, 64);  // writes under 4 bytes wait in the block
    for (int i = 0; i < 21; ++i) sink.Write("abc");
    EXPECT_EQ(ScratchDirectory::ReadFile(path), "");  // 63 bytes, all in the block
    sink.Write("de");  // does not fit behind them: the block goes first
    EXPECT_EQ(ScratchDirectory::ReadFile(path).size(), 63u);
    sink.Flush();
    EXPECT_EQ(sink.status(), kOk);
  }
  ::close(fd);
  std::string expected;
  for (int i = 0; i < 21; ++i) expected += "abc";
  EXPECT_EQ(ScratchDirectory::ReadFile(path), expected + "de");
}

TEST(FdSinkTest, ALargeWriteGoesAfterWhatTheBlockHolds) {
  ScratchDirectory dir;
  std::string path = dir.File("out.txt");
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  const std::string large(FdSink::kDefaultBlock / 8, 'x');  // written as it is
  {
    FdSink sink(fd);
    sink.Write("ab");
    sink.Write(large);
    sink.Write("cd");
    EXPECT_EQ(ScratchDirectory::ReadFile(path), "ab" + large);  // "cd" still in the block
  }
  ::close(fd);
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "ab" + large + "cd");
}

TEST(FdSinkTest, AFullDeviceGivesItsStatusAndDropsTheRest) {
  int fd = ::open("/dev/full", O_WRONLY);
  if (fd < 0) GTEST_SKIP() << "no /dev/full here";
  FdSink sink(fd);
  sink.Write("line\n");
  EXPECT_FALSE(sink.failed());  // still in the block
  sink.Flush();
  EXPECT_TRUE(sink.failed());
  EXPECT_EQ(sink.status(), SystemError(ENOSPC));
  sink.Write("more\n");
  sink.Flush();
  EXPECT_EQ(sink.status(), SystemError(ENOSPC));
  ::close(fd);
}

}  // namespace
}  // namespace parvex
