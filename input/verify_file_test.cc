// Tests of the file checks: the three refusals with their messages, the 258-byte sample,
// directories and FIFOs, and the full-screen same-name check.
#include "input/verify_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "toolbox/system/memory_file_system.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using namespace std::string_literals;

// Checks what VerifyFile returns and what it reports to a recording host, which are separate
// paths: a refused file is only a verdict, while a failed system call is also recorded as a fatal
// with its step. A table of contents held in memory covers the rules for the first line, files on
// disk cover messages and special files, and failures planted in memory cover look-up, open and
// read. Utf16Le widens ASCII for the table's UTF-16 rows by adding a zero byte after each
// character.
std::string Utf16Le(std::string_view ascii) {
  std::string bytes;
  // The initializer list carries its own length, so the zero byte is appended too; a C string
  // would end before it.
  for (char c : ascii) bytes.append({c, '\0'});
  return bytes;
}

// The limit falls between first lines of 256 and 257 characters. With 256 and CR LF, the line feed
// is character 258, the last one in the sample; with 257 it is character 259 and is cut off, so
// the sample has no line end. With a bare line feed, 257 characters still fit.
TEST(VerifyFileTest, Verdicts) {
  // These 21 bytes take the long rows past the 258-byte sample, so that the cut matters: the row
  // of 257 has line feeds in the file, but none within the sample.
  const std::string rest = "more text\r\nand more\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    VerifyOutcome outcome;
  } cases[] = {
      {"empty", "", VerifyOutcome::kVoid},
      {"two bytes", "ab", VerifyOutcome::kVoid},
      {"one character and lf", "a\n", VerifyOutcome::kValid},
      {"lone crlf", "\r\n", VerifyOutcome::kVoid},
      {"two lfs", "\n\n", VerifyOutcome::kVoid},
      {"one lf", "\n", VerifyOutcome::kVoid},
      {"utf-8 mark alone", "\xEF\xBB\xBF", VerifyOutcome::kVoid},
      {"utf-8 mark, one character and lf", "\xEF\xBB\xBF" "a\n", VerifyOutcome::kValid},
      {"utf-8 mark before a first line of 256", "\xEF\xBB\xBF" + std::string(256, 'x') + "\r\n" + rest,
       VerifyOutcome::kValid},
      {"utf-16le, one character and lf", "\xFF\xFE" "a\0\n\0"s, VerifyOutcome::kValid},
      {"utf-16le, two characters", "\xFF\xFE" "a\0b\0"s, VerifyOutcome::kVoid},
      {"utf-16be lines", "\xFE\xFF" "\0o\0n\0e\0\r\0\n\0t\0w\0o"s, VerifyOutcome::kValid},
      // 256 code units and CR LF take 518 bytes of the file, 258 of its text.
      {"utf-16le first line of 256", "\xFF\xFE" + Utf16Le(std::string(256, 'x') + "\r\n" + rest),
       VerifyOutcome::kValid},
      {"utf-16le first line of 257", "\xFF\xFE" + Utf16Le(std::string(257, 'x') + "\r\n" + rest),
       VerifyOutcome::kNotText},
      {"two bytes and crlf", "ab\r\n", VerifyOutcome::kValid},
      {"first line of 256", std::string(256, 'x') + "\r\n" + rest, VerifyOutcome::kValid},
      {"first line of 257", std::string(257, 'x') + "\r\n" + rest, VerifyOutcome::kNotText},
      {"first line of 257, lf only", std::string(257, 'x') + "\n" + rest, VerifyOutcome::kValid},
      {"first line of 300", std::string(300, 'x') + "\r\n" + rest, VerifyOutcome::kNotText},
      {"lf only", "one\ntwo\n", VerifyOutcome::kValid},
      {"no line end", "abcdef", VerifyOutcome::kNotText},
      {"cr not followed by lf", "ab\rcd\r\nef\r\n", VerifyOutcome::kNotText},
      {"cr then later lf", "ab\rcd\n", VerifyOutcome::kNotText},
      {"cr cr lf", "ab\r\r\n", VerifyOutcome::kNotText},
      {"cr after the first line", "ab\ncd\rx\r\n", VerifyOutcome::kValid},
      {"binary after the first line", std::string("ab\r\n\0\xff", 6), VerifyOutcome::kValid},
  };
  MemoryFileSystem files;
  for (const Case& c : cases) {
    // Each case has its own host, so that a failure recorded for one row cannot show up in the
    // next.
    RecordingHost host;
    const std::string path = "f.txt";
    files.AddFile(path, c.bytes);
    FileVerdict verdict = VerifyFile(path, host, files);
    EXPECT_EQ(verdict.outcome, c.outcome) << c.name;
    // A refusal is an answer and not a failure: even the void and non-text rows must leave the
    // host untouched.
    EXPECT_TRUE(host.fatals.empty()) << c.name;
    EXPECT_FALSE(host.aborted()) << c.name;
  }
}

TEST(VerifyFileTest, Messages) {
  ScratchDirectory dir;
  RecordingHost host;
  std::string missing = dir.File("missing.txt");
  // The look-up succeeds and answers that nothing is there, so a missing file brings a message but
  // no fatal. The blank after the full stop is part of the message.
  EXPECT_EQ(VerifyFile(missing, host).message, "File \"" + missing + "\" does not exist. ");
  std::string empty = dir.Write("e.txt", "");
  EXPECT_EQ(VerifyFile(empty, host).message, "File \"" + empty + "\" is void of valid data.");
  // Three bytes are more than the void limit, so this file gets as far as the line check and fails
  // there for want of a line feed.
  std::string unix_text = dir.Write("u.txt", "abc");
  EXPECT_EQ(VerifyFile(unix_text, host).message,
            "File \"" + unix_text + "\" is not a DOS ASCII file.");
  std::string good = dir.Write("g.txt", "abc\r\n");
  EXPECT_EQ(VerifyFile(good, host).message, "");
  EXPECT_TRUE(VerifyFile(good, host).valid());
  // Blanks that pad the end of a name are left out of the message, so the closing quote follows
  // the last visible character.
  EXPECT_EQ(VerifyMessage("NAME.TXT   ", VerifyOutcome::kMissing),
            "File \"NAME.TXT\" does not exist. ");
  EXPECT_TRUE(host.fatals.empty());
}

TEST(VerifyFileTest, DirectoryAndFifoAreVoidWithoutOpening) {
  ScratchDirectory dir;
  RecordingHost host;
  std::string folder = dir.File("sub");
  std::filesystem::create_directory(folder);
  EXPECT_EQ(VerifyFile(folder, host).message, "File \"" + folder + "\" is void of valid data.");
  std::string fifo = dir.File("pipe");
  // Opening a FIFO to read would normally wait for a writer. The check must decide from the kind
  // that the look-up gives, or this test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(VerifyFile(fifo, host).outcome, VerifyOutcome::kVoid);  // returns: no writer needed
  EXPECT_TRUE(host.fatals.empty());
}

TEST(VerifyFileTest, UnreadableFileIsFatalThenNotText) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  ScratchDirectory dir;
  RecordingHost host;
  std::string path = dir.Write("locked.txt", "abc\r\n");
  ::chmod(path.c_str(), 0);
  EXPECT_EQ(VerifyFile(path, host).outcome, VerifyOutcome::kNotText);
  EXPECT_EQ(host.fatals, (std::vector<RecordingHost::Fatal>{{SystemError(EISDIR), "VerifyFile"}}));
}

TEST(VerifyFileTest, FailedLookUpIsFatalAndVoid) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  ScratchDirectory dir;
  std::string folder = dir.File("closed");
  std::filesystem::create_directory(folder);
  std::string path = dir.Write("closed/a.txt", "abc\r\n");
  ::chmod(folder.c_str(), 0);
  RecordingHost host;
  EXPECT_EQ(VerifyFile(path, host).outcome, VerifyOutcome::kVoid);
  EXPECT_EQ(host.fatals, (std::vector<RecordingHost::Fatal>{{SystemError(EISDIR), "Verify"}}));
  RecordingHost full_screen;
  EXPECT_EQ(VerifyFile(path, "", full_screen).outcome, VerifyOutcome::kVoid);
  EXPECT_EQ(full_screen.fatals, (std::vector<RecordingHost::Fatal>{{SystemError(EISDIR), "DirService"}}));
  ::chmod(folder.c_str(), 0700);
}

// The same failures planted in files held in memory, so that they show whoever runs the test.
TEST(VerifyFileTest, FailedOpenOrReadIsFatalAndJudgesWhatWasRead) {
  const Status kDenied = SystemError(EACCES);
  const Status kIoError = SystemError(EIO);
  MemoryFileSystem files;
  files.AddFile("locked.txt", "abc\r\n");
  // Nothing is read, and 0 bytes are not the file's 5, so the file does not count as read whole.
  // That skips the void check, and the empty sample has no line feed: not text.
  files.FailOpen("locked.txt", kDenied);
  files.AddFile("torn.txt", "abc\r\nmore\r\n");
  // As a whole file "ab" would be void, as in the table above. Here 2 of 11 bytes were read, so
  // the void check is passed over and the missing line feed decides.
  files.FailReadAt("torn.txt", 2, kIoError);  // "ab": too little to judge, and not whole
  files.AddFile("late.txt", "abc\r\nmore\r\n");
  // The 5 bytes read are "abc" with CR LF, enough to judge the first line. The verdict is valid
  // although the failure is still reported, so a caller has to look at the host as well as the
  // verdict.
  files.FailReadAt("late.txt", 5, kIoError);  // the first line and its line end were read
  struct Case {
    const char* path;
    VerifyOutcome outcome;
    Status status;
  } cases[] = {
      {"locked.txt", VerifyOutcome::kNotText, kDenied},
      {"torn.txt", VerifyOutcome::kNotText, kIoError},
      {"late.txt", VerifyOutcome::kValid, kIoError},
  };
  for (const Case& c : cases) {
    RecordingHost host;
    EXPECT_EQ(VerifyFile(c.path, host, files).outcome, c.outcome) << c.path;
    // Comparing the whole list also proves that each failure is reported once, with nothing added
    // by the steps after it.
    EXPECT_EQ(host.fatals, (std::vector<RecordingHost::Fatal>{{c.status, "VerifyFile"}})) << c.path;
  }
}

TEST(VerifyFileTest, FailedLookUpInMemoryIsFatalAndVoid) {
  const Status kDenied = SystemError(EACCES);
  MemoryFileSystem files;
  files.AddFile("closed/a.txt", "abc\r\n");
  // The file itself is good, so the void verdict can come only from the failed look-up, which ends
  // the check before any open.
  files.FailLookUp("closed/a.txt", kDenied);
  RecordingHost host;
  EXPECT_EQ(VerifyFile("closed/a.txt", host, files).outcome, VerifyOutcome::kVoid);
  EXPECT_EQ(host.fatals, (std::vector<RecordingHost::Fatal>{{kDenied, "Verify"}}));
  // A second host keeps the two step names apart. The empty other name picks the full-screen
  // overload without setting off its name comparison.
  RecordingHost full_screen;
  EXPECT_EQ(VerifyFile("closed/a.txt", "", full_screen, files).outcome, VerifyOutcome::kVoid);
  EXPECT_EQ(full_screen.fatals, (std::vector<RecordingHost::Fatal>{{kDenied, "DirService"}}));
}

TEST(VerifyFileTest, FullScreenRefusesTheSameNameTwice) {
  ScratchDirectory dir;
  RecordingHost host;
  std::string path = dir.Write("a.txt", "abc\r\n");
  // The file would pass on its own, as the next check with an empty other name shows, so the
  // refusal comes from the names alone.
  FileVerdict same = VerifyFile(path, path, host);
  EXPECT_EQ(same.outcome, VerifyOutcome::kSameName);
  EXPECT_EQ(same.message, "File \"" + path + "\"  Filenames can not be the same.");
  EXPECT_TRUE(VerifyFile(path, "", host).valid());
  // The file b.txt was never created: the other name is only compared, not looked up.
  EXPECT_TRUE(VerifyFile(path, dir.File("b.txt"), host).valid());
  // The same name is refused even when the file is missing: the names are compared first.
  EXPECT_EQ(VerifyFile("gone", "gone", host).outcome, VerifyOutcome::kSameName);
}

}  // namespace
}  // namespace parvex
