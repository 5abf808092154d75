// Tests of the line writer: line ends, the end-of-file byte, appending over it, the file it
// keeps, and a short write.
#include "toolbox/system/line_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "toolbox/system/memory_file_system.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

// All three calls pass kWriteCreate, yet just the first may empty the file; if a later one did so
// again, "one" would be lost. The empty text still has to give its CR LF, which is the second of
// the two pairs in the expected bytes.
TEST(LineWriterTest, CreateWritesCrLfLinesAndOneEndByte) {
  ScratchDirectory dir;
  std::string path = dir.Write("out", "old contents that must go");
  LineWriter writer;
  EXPECT_EQ(writer.WriteLine(path, "one", kWriteCreate), kOk);
  EXPECT_EQ(writer.WriteLine(path, "", kWriteCreate), kOk);
  EXPECT_EQ(writer.WriteLine(path, "two", kWriteCreate), kOk);
  EXPECT_EQ(writer.CloseWriter(), kOk);
  EXPECT_FALSE(writer.is_open());
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "one\r\n\r\ntwo\r\n\x1a");
}

// The file holds "old", CR LF and 1Ah, six bytes, so the appended line has to start at offset 5,
// on top of the 1Ah. Starting at the end instead would leave a 1Ah in the middle of the text.
TEST(LineWriterTest, AppendOverwritesTheEndByteSoOneRemains) {
  ScratchDirectory dir;
  std::string path = dir.Write("out", "old\r\n\x1a");
  LineWriter writer;
  EXPECT_EQ(writer.WriteLine(path, "new", kWriteAppend), kOk);
  EXPECT_EQ(writer.CloseWriter(), kOk);
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "old\r\nnew\r\n\x1a");
  // Once more: still exactly one end byte.
  EXPECT_EQ(writer.WriteLine(path, "newer", 3), kOk);
  // The writer was reused after its first close, so the call above opened the file afresh. Mode 3
  // is neither named mode and appends because the file exists.
  EXPECT_EQ(writer.CloseWriter(), kOk);
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "old\r\nnew\r\nnewer\r\n\x1a");
}

// The counterpart of the test above: the last byte here is the LF at offset 4, not 1Ah, so the
// append has to start at offset 5. Stepping back one byte without looking at it would eat the LF.
TEST(LineWriterTest, AppendToAFileWithoutEndByteKeepsItsLastByte) {
  ScratchDirectory dir;
  std::string path = dir.Write("out", "old\r\n");
  LineWriter writer;
  EXPECT_EQ(writer.WriteLine(path, "new", kWriteAppend), kOk);
  EXPECT_EQ(writer.CloseWriter(), kOk);
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "old\r\nnew\r\n\x1a");
}

TEST(LineWriterTest, MissingFileIsCreatedInAppendModeOnly) {
  ScratchDirectory dir;
  LineWriter writer;
  EXPECT_EQ(writer.WriteLine(dir.File("other"), "x", 2), SystemError(ENOENT));
  // A refused open must leave no file remembered; otherwise the WriteLine below, which passes
  // another path, would not open "new".
  EXPECT_FALSE(writer.is_open());
  EXPECT_FALSE(std::filesystem::exists(dir.File("other")));
  std::string path = dir.File("new");
  EXPECT_EQ(writer.WriteLine(path, "first", kWriteAppend), kOk);
  EXPECT_EQ(writer.CloseWriter(), kOk);
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "first\r\n\x1a");
}

// Both calls use kWriteCreate, so if the second name were heeded, b would come into being. Its
// absence shows that an open file decides, not the path.
TEST(LineWriterTest, KeepsWritingTheFileItOpenedWhateverNameLaterCallsPass) {
  ScratchDirectory dir;
  std::string a = dir.File("a");
  std::string b = dir.File("b");
  LineWriter writer;
  EXPECT_EQ(writer.WriteLine(a, "1", kWriteCreate), kOk);
  EXPECT_EQ(writer.WriteLine(b, "2", kWriteCreate), kOk);
  EXPECT_EQ(writer.CloseWriter(), kOk);
  EXPECT_EQ(ScratchDirectory::ReadFile(a), "1\r\n2\r\n\x1a");
  EXPECT_FALSE(std::filesystem::exists(b));
  EXPECT_EQ(writer.CloseWriter(), kOk);  // nothing open: nothing written
  // Reading the file once more would show a second 1Ah if the repeated close had written one.
  EXPECT_EQ(ScratchDirectory::ReadFile(a), "1\r\n2\r\n\x1a");
}

// The lines come to 1,188,890 bytes: 488,890 digits, plus 7 bytes a line for "line " and CR LF.
// That is several times the 128 KB which the disk-full test uses to fill the buffer, so lines also
// have to survive where one block ends and the next begins.
TEST(LineWriterTest, ManyLinesGoOutWhole) {
  ScratchDirectory dir;
  std::string path = dir.File("big");
  std::string expected;
  LineWriter writer;
  for (int i = 0; i < 100000; ++i) {
    std::string text = "line " + std::to_string(i);
    ASSERT_EQ(writer.WriteLine(path, text, kWriteCreate), kOk);
    expected += text + "\r\n";
  }
  EXPECT_EQ(writer.CloseWriter(), kOk);
  // EXPECT_TRUE keeps a mismatch from printing two strings of over a megabyte each.
  EXPECT_TRUE(ScratchDirectory::ReadFile(path) == expected + "\x1a");
}

TEST(LineWriterTest, DiskFullIsReportedAtTheLatestOnClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  LineWriter writer;
  // The three bytes of this line only wait in the buffer, so the status is kOk although /dev/full
  // refuses each write with ENOSPC.
  ASSERT_EQ(writer.WriteLine("/dev/full", "x", kWriteCreate), kOk);
  EXPECT_EQ(writer.CloseWriter(), kShortWrite);
  EXPECT_FALSE(writer.is_open());
  // A block that fills the buffer goes out at once and reports there.
  ASSERT_EQ(writer.WriteLine("/dev/full", "x", kWriteCreate), kOk);
  // 1 << 17 is 131,072 bytes of text, enough to force a block out within this call.
  EXPECT_EQ(writer.WriteLine("/dev/full", std::string(1 << 17, 'y'), kWriteCreate), kShortWrite);
  EXPECT_TRUE(writer.is_open());
  // The lost bytes are dropped, but the closing 1Ah still has to go out and meets the full device
  // again.
  EXPECT_EQ(writer.CloseWriter(), kShortWrite);
}

// A disk that fills part way through a file, which /dev/full cannot show: the bytes that fit
// are in the file, and the short write is reported.
TEST(LineWriterTest, ADiskThatFillsKeepsWhatFitAndReportsTheShortWrite) {
  MemoryFileSystem files;
  // The whole output would be 16 bytes: 7 for "first" with CR LF, 8 for "second" with CR LF, and
  // the 1Ah. With room for 8, the first line and the "s" fit, and the end byte does not.
  files.SetFileRoom(8);
  LineWriter writer(files);
  ASSERT_EQ(writer.WriteLine("out", "first", kWriteCreate), kOk);
  ASSERT_EQ(writer.WriteLine("out", "second", kWriteCreate), kOk);
  EXPECT_EQ(writer.CloseWriter(), kShortWrite);
  EXPECT_FALSE(writer.is_open());
  EXPECT_EQ(files.Contents("out"), "first\r\ns");
}

TEST(LineWriterTest, AppendingThroughTheSeamFindsTheEndByteAndRefusesAMissingFile) {
  MemoryFileSystem files;
  files.AddFile("log", "old\r\n\x1a");
  LineWriter writer(files);
  EXPECT_EQ(writer.WriteLine("log", "new", kWriteAppend), kOk);
  EXPECT_EQ(writer.CloseWriter(), kOk);
  EXPECT_EQ(files.Contents("log"), "old\r\nnew\r\n\x1a");
  EXPECT_NE(writer.WriteLine("missing", "x", 3), kOk);  // mode 3 needs the file to exist
  EXPECT_FALSE(writer.is_open());
  // The refused open must not leave an empty entry behind in the file system either.
  EXPECT_EQ(files.Contents("missing"), std::nullopt);
}

TEST(LineWriterTest, DestructionClosesWithTheEndByte) {
  ScratchDirectory dir;
  std::string path = dir.File("out");
  {
    // The inner block ends the writer's life before the file is read; until then the line may
    // still be waiting in the buffer.
    LineWriter writer;
    ASSERT_EQ(writer.WriteLine(path, "kept", kWriteCreate), kOk);
  }
  EXPECT_EQ(ScratchDirectory::ReadFile(path), "kept\r\n\x1a");
}

}  // namespace
}  // namespace parvex
