// Tests of opening files by handle, their size and block reads and writes.
#include "toolbox/system/block_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// Exercises OpenFile, FileSize and BlockIO on real files in a scratch directory. A typical test
// prepares a file, opens it through a FileHandle, moves blocks, and then compares the bytes in
// memory or on disk. Handles are closed before a file's contents are read back by name. The last
// test uses the system's /dev/full device to get a full disk on demand.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class FileHandleTest : public testing::Test {
 protected:
  // Writes the whole text and returns only the status. The default position 0 does not seek, so
  // the text lands wherever the file is positioned, which the mode 3 tests depend on.
  Status Write(FileHandle& h, std::string_view text, std::int64_t position = 0) {
    std::vector<std::uint8_t> memory = Bytes(text);
    int count = static_cast<int>(memory.size());
    return BlockIO(h, kBlockWrite, position, memory, 0, count);
  }
  // GoogleTest builds a new fixture for each test, so files of one test are not seen by another.
  ScratchDirectory dir;
};

TEST_F(FileHandleTest, CreateWriteAndSize) {
  FileHandle h;
  // The read access code does not matter when creating: the file is opened for both, and the write
  // below succeeds.
  ASSERT_EQ(OpenFile(kCreateFile, dir.File("f.bin"), kAccessRead, 0, h), kOk);
  ASSERT_EQ(Write(h, "hello world"), kOk);
  std::int64_t size = 0;
  ASSERT_EQ(FileSize(h, size), kOk);
  EXPECT_EQ(size, 11);
  // FileSize leaves the file at its start.
  std::vector<std::uint8_t> memory(5);
  int count = 5;
  // Position 0 does not move the file, so reading "hello" here proves that FileSize went back to
  // the start.
  ASSERT_EQ(BlockIO(h, kBlockRead, 0, memory, 0, count), kOk);
  EXPECT_EQ(std::string(memory.begin(), memory.end()), "hello");
}

TEST_F(FileHandleTest, CreatingEmptiesAnExistingFile) {
  dir.Write("f.bin", "old contents");
  FileHandle h;
  ASSERT_EQ(OpenFile(kCreateFile, dir.File("f.bin"), kAccessRead, 0, h), kOk);
  ASSERT_EQ(h.Close(), kOk);
  EXPECT_EQ(dir.Read("f.bin"), "");
}

TEST_F(FileHandleTest, ModeThreePositionsOnTheLastByte) {
  dir.Write("f.txt", "line\x1A");
  FileHandle h;
  ASSERT_EQ(OpenFile(kOpenAtLastByte, dir.File("f.txt"), kAccessReadWrite, 0, h), kOk);
  // The file is positioned on the closing 1A byte at offset 4, so the new text overwrites it and
  // brings its own.
  ASSERT_EQ(Write(h, "more\x1A"), kOk);
  ASSERT_EQ(h.Close(), kOk);
  EXPECT_EQ(dir.Read("f.txt"), "linemore\x1A");
}

TEST_F(FileHandleTest, ModeThreeOnAnEmptyFileStaysAtZero) {
  dir.Write("f.txt", "");
  FileHandle h;
  ASSERT_EQ(OpenFile(kOpenAtLastByte, dir.File("f.txt"), kAccessReadWrite, 0, h), kOk);
  // There is no last byte to step back to; the position must stay at 0 and not become -1.
  ASSERT_EQ(Write(h, "ab"), kOk);
  ASSERT_EQ(h.Close(), kOk);
  EXPECT_EQ(dir.Read("f.txt"), "ab");
}

TEST_F(FileHandleTest, StatusesOfFailedOpens) {
  FileHandle h;
  // The mode is refused before the file system is asked, so it does not matter that f does not
  // exist yet.
  EXPECT_EQ(OpenFile(4, dir.File("f"), kAccessRead, 0, h), kBadOpenMode);
  EXPECT_EQ(OpenFile(kOpenExisting, dir.File("missing"), kAccessRead, 0, h), SystemError(ENOENT));
  dir.Write("f", "x");
  // The file exists by now, so only the access code 3 can be the cause.
  EXPECT_EQ(OpenFile(kOpenExisting, dir.File("f"), 3, 0, h), kBadAccessCode);
  EXPECT_FALSE(h.is_open());
  // OpenFile answers a directory with SystemError(EISDIR), so this also expects EISDIR and EACCES
  // to give the same status.
  EXPECT_EQ(OpenFile(kOpenExisting, dir.path().string(), kAccessRead, 0, h), SystemError(EACCES));
  EXPECT_FALSE(h.is_open());
}

TEST_F(FileHandleTest, AnEmptyNameClosesTheHandle) {
  dir.Write("f", "x");
  FileHandle h;
  // A name counts only up to its first NUL, so this opens f; the name below starts with one and
  // counts as empty.
  ASSERT_EQ(OpenFile(kOpenExisting, dir.File("f") + std::string(1, '\0'), kAccessRead, 0, h), kOk);
  EXPECT_TRUE(h.is_open());
  EXPECT_EQ(OpenFile(kOpenExisting, std::string(1, '\0'), kAccessRead, 0, h), kOk);
  EXPECT_FALSE(h.is_open());
}

TEST_F(FileHandleTest, AReadOnlyCreateGivesAReadOnlyFile) {
  FileHandle h;
  ASSERT_EQ(OpenFile(kCreateFile, dir.File("ro"), kAccessRead, 0x01, h), kOk);
  ASSERT_EQ(h.Close(), kOk);
  struct stat info;
  ASSERT_EQ(::stat(dir.File("ro").c_str(), &info), 0);
  // 0222 covers the write bits of owner, group and others.
  EXPECT_EQ(info.st_mode & 0222, 0u);
}

TEST_F(FileHandleTest, HeaderedBlocksRoundTrip) {
  FileHandle h;
  ASSERT_EQ(OpenFile(kCreateFile, dir.File("b"), kAccessRead, 0, h), kOk);
  // The dots around DATA would show up in the file if offset or count were ignored.
  std::vector<std::uint8_t> memory = Bytes("..DATA..");
  int count = 4;
  ASSERT_EQ(BlockIO(h, kBlockWriteWithHeader, 0, memory, 2, count), kOk);
  EXPECT_EQ(count, 4);
  ASSERT_EQ(h.Close(), kOk);
  // Seven header bytes and four of data: the mark, base 0, offset 2, length 4. The length 11 is
  // given because the literal holds NULs, which would otherwise end the string early.
  EXPECT_EQ(dir.Read("b"), std::string("\xFD\0\0\x02\0\x04\0DATA", 11));

  ASSERT_EQ(OpenFile(kOpenExisting, dir.File("b"), kAccessRead, 0, h), kOk);
  std::vector<std::uint8_t> back(4, '-');
  count = 4;
  // Reads to offset 0 although the header says 2: the caller's offset decides where the data goes.
  ASSERT_EQ(BlockIO(h, kBlockReadWithHeader, 0, back, 0, count), kOk);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::string(back.begin(), back.end()), "DATA");
}

TEST_F(FileHandleTest, APositionMovesFirstAndCountsStopAtTheEnd) {
  dir.Write("f", "0123456789");
  FileHandle h;
  ASSERT_EQ(OpenFile(kOpenExisting, dir.File("f"), kAccessRead, 0, h), kOk);
  std::vector<std::uint8_t> memory(6, '-');
  int count = 100;  // more than memory holds: only its 6 bytes
  ASSERT_EQ(BlockIO(h, kBlockRead, 7, memory, 0, count), kOk);
  EXPECT_EQ(count, 3);  // the file ends first
  EXPECT_EQ(std::string(memory.begin(), memory.end()), "789---");
  count = 100;
  // The first read ended at the end of the file; position 1 moves back, and now memory is the
  // limit.
  ASSERT_EQ(BlockIO(h, kBlockRead, 1, memory, 0, count), kOk);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(std::string(memory.begin(), memory.end()), "123456");
}

TEST_F(FileHandleTest, UnknownFunctionGivesStatusThree) {
  dir.Write("f", "x");
  FileHandle h;
  ASSERT_EQ(OpenFile(kOpenExisting, dir.File("f"), kAccessRead, 0, h), kOk);
  std::vector<std::uint8_t> memory(1);
  int count = 1;
  // 2 falls in the gap between the plain functions 0 and 1 and the headered 10 and 11.
  EXPECT_EQ(BlockIO(h, 2, 0, memory, 0, count), kBadBlockFunction);
}

TEST_F(FileHandleTest, AFullDiskCutsAWriteShortWithoutAFailure) {
  FileHandle h;
  // On Linux each write to this device fails with ENOSPC, so the count is 0 while the status stays
  // kOk.
  ASSERT_EQ(OpenFile(kOpenExisting, "/dev/full", kAccessWrite, 0, h), kOk);
  std::vector<std::uint8_t> memory = Bytes("abc");
  int count = 3;
  EXPECT_EQ(BlockIO(h, kBlockWrite, 0, memory, 0, count), kOk);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace parvex
