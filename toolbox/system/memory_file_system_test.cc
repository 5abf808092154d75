// Tests of the files held in memory: what a look-up tells, what opening refuses, reads in
// pieces, planted failures, and that an open file keeps the bytes it was opened with.
#include "toolbox/system/memory_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace parvex {
namespace {

std::string ReadAll(ReadableFile& file, std::size_t ask, Status& status) {
  std::string bytes;
  char buffer[64];
  for (;;) {
    std::size_t got = 0;
    status = file.Read(buffer, ask, got);
    if (status != kOk || got == 0) return bytes;
    bytes.append(buffer, got);
  }
}

TEST(MemoryFileSystemTest, LookUpTellsTheKindAndSize) {
  MemoryFileSystem files;
  files.AddFile("a.txt", "abc");
  files.AddFolder("sub");
  files.AddOther("pipe");
  struct Case {
    const char* path;
    PathKind kind;
    std::int64_t size;
  } cases[] = {
      {"a.txt", PathKind::kRegular, 3}, {"sub", PathKind::kDirectory, 0}, {"pipe", PathKind::kOther, 0},
      {"A.TXT", PathKind::kMissing, 0},  // names keep their case
      {"", PathKind::kMissing, 0},
  };
  for (const Case& c : cases) {
    PathInfo info;
    EXPECT_EQ(files.LookUp(c.path, info), kOk) << c.path;
    EXPECT_EQ(info.kind, c.kind) << c.path;
    EXPECT_EQ(info.size, c.size) << c.path;
  }
}

TEST(MemoryFileSystemTest, OnlyOrdinaryFilesOpen) {
  MemoryFileSystem files;
  files.AddFolder("sub");
  files.AddOther("pipe");
  for (const char* path : {"missing", "sub", "pipe"}) {
    std::unique_ptr<ReadableFile> file;
    EXPECT_NE(files.OpenForReading(path, OpenMode::kRead, file), kOk) << path;
    EXPECT_EQ(file, nullptr) << path;
  }
  std::unique_ptr<ReadableFile> file;
  EXPECT_EQ(files.OpenForReading("missing", OpenMode::kRead, file), SystemError(ENOENT));
}

TEST(MemoryFileSystemTest, ReadsInPiecesUpToTheEnd) {
  MemoryFileSystem files;
  files.AddFile("a.txt", "one\ntwo\n");
  files.SetReadPiece(3);
  std::unique_ptr<ReadableFile> file;
  ASSERT_EQ(files.OpenForReading("a.txt", OpenMode::kRead, file), kOk);
  char buffer[16];
  std::size_t got = 0;
  EXPECT_EQ(file->Read(buffer, sizeof buffer, got), kOk);
  EXPECT_EQ(got, 3u);
  EXPECT_EQ(file->ReadFully(buffer, sizeof buffer, got), kOk);
  EXPECT_EQ(std::string(buffer, got), "\ntwo\n");
  EXPECT_EQ(file->Read(buffer, sizeof buffer, got), kOk);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(file->Close(), kOk);
  EXPECT_NE(file->Read(buffer, sizeof buffer, got), kOk);  // closed
}

TEST(MemoryFileSystemTest, PlantedFailures) {
  const Status kDenied = SystemError(EACCES);
  const Status kIoError = SystemError(EIO);
  MemoryFileSystem files;
  files.AddFile("a.txt", "abcdef");
  files.FailLookUp("a.txt", kDenied);
  PathInfo info;
  EXPECT_EQ(files.LookUp("a.txt", info), kDenied);

  files.FailReadAt("a.txt", 4, kIoError);
  std::unique_ptr<ReadableFile> file;
  ASSERT_EQ(files.OpenForReading("a.txt", OpenMode::kRead, file), kOk);  // the look-up failure does not stop an open
  Status status = kOk;
  EXPECT_EQ(ReadAll(*file, 3, status), "abcd");
  EXPECT_EQ(status, kIoError);

  files.FailOpen("a.txt", kDenied);
  std::unique_ptr<ReadableFile> refused;
  EXPECT_EQ(files.OpenForReading("a.txt", OpenMode::kRead, refused), kDenied);
}

TEST(MemoryFileSystemTest, AnOpenFileKeepsItsBytesWhenThePathIsReplacedOrRemoved) {
  MemoryFileSystem files;
  files.AddFile("a.txt", "old");
  std::unique_ptr<ReadableFile> file;
  ASSERT_EQ(files.OpenForReading("a.txt", OpenMode::kRead, file), kOk);
  files.AddFile("a.txt", "new bytes");
  files.Remove("a.txt");
  Status status = kOk;
  EXPECT_EQ(ReadAll(*file, 64, status), "old");
  EXPECT_EQ(status, kOk);
  PathInfo info;
  EXPECT_EQ(files.LookUp("a.txt", info), kOk);
  EXPECT_EQ(info.kind, PathKind::kMissing);
}

}  // namespace
}  // namespace parvex
