// Tests of the files held in memory: what a look-up tells, what opening refuses, reads in
// pieces, planted failures, and that an open file keeps the bytes it was opened with.
#include "toolbox/system/memory_file_system.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace parvex {
namespace {

// Reads until a failure or an empty read. On failure it still returns the bytes that came before,
// and status tells the two endings apart. ask must not exceed 64, the size of the buffer.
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

// A missing path is a successful look-up of kind kMissing, so kOk is expected in each case and the
// kind alone tells them apart. Just the ordinary file has a size.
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
    // A refused open must leave the caller's pointer untouched, here null.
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
  // The file has 8 bytes. Though 16 are asked for, the piece limit lets only "one" through.
  EXPECT_EQ(file->Read(buffer, sizeof buffer, got), kOk);
  EXPECT_EQ(got, 3u);
  // ReadFully has to go on over short pieces: the remaining 5 bytes come as 3 and 2, and reaching
  // the end before 16 bytes is still kOk.
  EXPECT_EQ(file->ReadFully(buffer, sizeof buffer, got), kOk);
  EXPECT_EQ(std::string(buffer, got), "\ntwo\n");
  EXPECT_EQ(file->Read(buffer, sizeof buffer, got), kOk);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(file->Close(), kOk);
  EXPECT_NE(file->Read(buffer, sizeof buffer, got), kOk);  // closed
}

// The three failures gather on one path, planted in turn, so each step also shows that the earlier
// ones do not stand in its way.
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
  // Requests of 3 give "abc", then only "d" because the failure at offset 4 cuts the second read,
  // and the third read gives EIO.
  EXPECT_EQ(ReadAll(*file, 3, status), "abcd");
  EXPECT_EQ(status, kIoError);

  // The open failure is checked before the read failure planted earlier can matter, so no reader
  // is made at all.
  files.FailOpen("a.txt", kDenied);
  std::unique_ptr<ReadableFile> refused;
  EXPECT_EQ(files.OpenForReading("a.txt", OpenMode::kRead, refused), kDenied);
}

// AddFile gives the path a new string and Remove drops the entry, yet the reader still owns a
// share of the first string. Were the bytes replaced in place, "new bytes" would be read here.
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

// Writing two bytes over "abcd" tells the modes apart: "xy" means the file was emptied or made,
// "xycd" that it was updated in place, and "abcd" that it was left alone.
TEST(MemoryFileSystemTest, WritingModes) {
  struct Case {
    const char* name;
    OpenMode mode;
    bool exists;
    bool opens;
    const char* after;  // the file after "xy" was written at its start
  } cases[] = {
      {"create empties", OpenMode::kCreate, true, true, "xy"},
      {"create makes", OpenMode::kCreate, false, true, "xy"},
      {"update keeps the rest", OpenMode::kUpdate, true, true, "xycd"},
      {"update needs the file", OpenMode::kUpdate, false, false, nullptr},
      {"update or create keeps", OpenMode::kUpdateOrCreate, true, true, "xycd"},
      {"update or create makes", OpenMode::kUpdateOrCreate, false, true, "xy"},
      {"create new refuses a name that exists", OpenMode::kCreateNew, true, false, "abcd"},
      {"create new makes", OpenMode::kCreateNew, false, true, "xy"},
  };
  for (const Case& c : cases) {
    // A fresh file system for each case, so that no file made by an earlier one counts as
    // existing.
    MemoryFileSystem files;
    if (c.exists) files.AddFile("f", "abcd");
    std::unique_ptr<WritableFile> file;
    Status s = files.OpenForWriting("f", c.mode, file);
    EXPECT_EQ(s == kOk, c.opens) << c.name;
    if (s == kOk) {
      std::size_t written = 0;
      EXPECT_EQ(file->Write("xy", 2, written), kOk) << c.name;
      EXPECT_EQ(file->Close(), kOk) << c.name;
    }
    std::optional<std::string> after = files.Contents("f");
    // A null after means that no file may exist afterwards, which differs from an empty file; it
    // also must not reach the std::string constructor below.
    if (c.after == nullptr) {
      EXPECT_EQ(after, std::nullopt) << c.name;
    } else {
      EXPECT_EQ(after, std::string(c.after)) << c.name;
    }
  }
}

// With room for 5, "abc" fits whole and "defg" loses its last two bytes. The call reports ENOSPC,
// yet the part that fitted stays in the file.
TEST(MemoryFileSystemTest, AFullFileWritesWhatFitsAndSaysNoSpace) {
  MemoryFileSystem files;
  files.SetFileRoom(5);
  std::unique_ptr<WritableFile> file;
  ASSERT_EQ(files.OpenForWriting("f", OpenMode::kCreate, file), kOk);
  std::size_t written = 0;
  EXPECT_EQ(file->Write("abc", 3, written), kOk);
  EXPECT_EQ(file->Write("defg", 4, written), SystemError(ENOSPC));
  EXPECT_EQ(written, 2u);
  EXPECT_TRUE(IsDiskFull(SystemError(ENOSPC)));
  std::int64_t size = 0;
  EXPECT_EQ(file->Size(size), kOk);
  EXPECT_EQ(size, 5);
  // The writes left the position at 5; the same open file is moved back to 1 and read, which gives
  // the second byte, 'b'.
  EXPECT_EQ(file->Seek(1), kOk);
  char byte = 0;
  std::size_t got = 0;
  EXPECT_EQ(file->Read(&byte, 1, got), kOk);
  EXPECT_EQ(byte, 'b');
  // The file was not closed: written bytes show in Contents at once.
  EXPECT_EQ(files.Contents("f"), "abcde");
}

}  // namespace
}  // namespace parvex
