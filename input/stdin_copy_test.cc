// Tests of the copy of standard input: its bytes, its mode, and that no name is left behind.
#include "input/stdin_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

bool FolderIsEmpty(const ScratchDirectory& dir) {
  return std::filesystem::directory_iterator(dir.path()) == std::filesystem::directory_iterator();
}

// More than a pipe holds, written by a thread while the copy reads.
TEST(StdinCopyTest, CopiesAPipeToItsEndIntoAFileOnlyThisProgramCanRead) {
  ScratchDirectory folder;
  std::string text;
  for (int i = 0; i < 40000; ++i) text += "line " + std::to_string(i) + "\r\n";
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  std::thread writer([&] {
    ::ssize_t ignored = ::write(ends[1], text.data(), text.size());
    (void)ignored;
    ::close(ends[1]);
  });
  std::string path;
  {
    StdinCopy copy;
    ASSERT_EQ(copy.Make(ends[0], folder.path().string()), kOk);
    writer.join();
    ::close(ends[0]);
    ASSERT_TRUE(copy.made());
    path = copy.path();
    EXPECT_TRUE(ScratchDirectory::ReadFile(path) == text);
    EXPECT_EQ(ScratchDirectory::ReadFile(path).size(), text.size());  // read twice, each from the start
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_TRUE(FolderIsEmpty(folder));  // no name to leave behind, whatever ends the program
  }
  EXPECT_NE(::access(path.c_str(), F_OK), 0);
  EXPECT_TRUE(FolderIsEmpty(folder));
}

TEST(StdinCopyTest, AnUnreadableSourceFailsAndLeavesNothing) {
  ScratchDirectory folder;
  StdinCopy copy;
  int write_only = ::open(folder.File("out").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(write_only, 0);
  EXPECT_EQ(copy.Make(write_only, folder.path().string()), SystemError(EBADF));
  ::close(write_only);
  EXPECT_FALSE(copy.made());
  std::filesystem::remove(folder.File("out"));
  EXPECT_TRUE(FolderIsEmpty(folder));
}

TEST(StdinCopyTest, AMissingFolderFails) {
  ScratchDirectory folder;
  StdinCopy copy;
  EXPECT_EQ(copy.Make(0, folder.File("missing")), SystemError(ENOENT));
  EXPECT_FALSE(copy.made());
}

}  // namespace
}  // namespace parvex
