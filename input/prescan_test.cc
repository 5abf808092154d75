// Tests of the pre-scan: its counts, tab lines, the 512-byte rule and its failures.
#include "input/prescan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

TEST(PrescanTest, CountsLinesCharactersAndTheLongestLine) {
  ScratchDirectory dir;
  RecordingHost host;
  std::string path = dir.Write("f", "abc\r\n\r\nxy\tz\r\nlast");  // 17 bytes
  CompareSettings settings;
  ScanResult plain = ScanInput(path, settings, Flavour::kCommandLine, host);
  EXPECT_TRUE(plain.ok);
  EXPECT_EQ(plain.lines, 4);
  EXPECT_EQ(plain.characters, 3 + 0 + 4 + 4);
  EXPECT_EQ(plain.longest_line, 4);
  EXPECT_EQ(plain.size, 11 + 2 * 4);  // below the counted bytes: raised to them
  EXPECT_TRUE(host.statuses.empty());  // the command-line driver shows its own text

  settings.expand_tabs = true;
  ScanResult tabs = ScanInput(path, settings, Flavour::kCommandLine, host);
  EXPECT_EQ(tabs.characters, 3 + 0 + 9 + 4);  // "xy      z"
  EXPECT_EQ(tabs.longest_line, 9);
}

// The line starts noted for loading in pieces: each the first byte of a line, with that
// line's number, at least the spacing after the one before (and after the file's start), none
// at the end; a file with a mark has none, its bytes not being those of its text.
TEST(PrescanTest, LineStartsAreLineStartsSpacedApart) {
  ScratchDirectory dir;
  RecordingHost host;
  std::string text;
  for (int i = 0; text.size() < 5 * kLineStartSpacing + 100; ++i) {
    text += std::string(i % 97, 'a') + (i % 5 == 0 ? "\n" : "\r\n");
  }
  for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
    const std::string path = dir.Write("f", mark + text);
    const ScanResult scan = ScanInput(path, CompareSettings{}, Flavour::kCommandLine, host);
    ASSERT_TRUE(scan.ok);
    if (!mark.empty()) {
      EXPECT_TRUE(scan.starts.empty());
      continue;
    }
    ASSERT_GE(scan.starts.size(), 4u);
    std::int64_t before = 0;
    for (const LineStart& start : scan.starts) {
      const std::size_t at = static_cast<std::size_t>(start.offset);
      EXPECT_GE(start.offset - before, kLineStartSpacing);
      ASSERT_LT(at, text.size());
      EXPECT_EQ(text[at - 1], '\n') << at;
      EXPECT_EQ(start.line, 1 + std::count(text.begin(), text.begin() + start.offset, '\n')) << at;
      before = start.offset;
    }
  }
}

TEST(PrescanTest, FullScreenShowsItsStatusAndCountsItsTabRule) {
  ScratchDirectory dir;
  RecordingHost host;
  std::string path = dir.Write("f", "abc\t\r\n");
  CompareSettings settings;
  settings.expand_tabs = true;
  ScanResult result = ScanInput(path, settings, Flavour::kFullScreen, host);
  EXPECT_EQ(host.statuses, std::vector<std::string>{"<< Scanning " + path + ">>"});
  EXPECT_EQ(result.longest_line, 7);  // "abc" and four blanks
}

// Standard input's copy is scanned by its path and shown by its label.
TEST(PrescanTest, TheStatusNamesTheLabelWhenThereIsOne) {
  ScratchDirectory dir;
  RecordingHost host;
  std::string path = dir.Write("copy", "abc\r\n");
  ScanResult result = ScanInput(path, {}, Flavour::kFullScreen, host, kWholeLines, "-");
  EXPECT_EQ(host.statuses, std::vector<std::string>{"<< Scanning ->>"});
  EXPECT_EQ(result.lines, 1);
}

TEST(PrescanTest, NoLineIsRefusedForItsLength) {
  ScratchDirectory dir;
  RecordingHost host;
  std::string path = dir.Write("f", "a\r\n" + std::string(10000, 'x') + "\r\n");
  ScanResult result = ScanInput(path, CompareSettings{}, Flavour::kCommandLine, host);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.longest_line, 10000);
  EXPECT_EQ(result.size, 10005);
}

// Bytes after an end-of-text byte are not counted; up to 511 of them are trusted.
TEST(PrescanTest, SizeBeyondTheCountedBytesMustStayBelow512) {
  struct Case {
    std::size_t junk;
    bool ok;
  } cases[] = {{510, true}, {511, false}, {0, true}};
  ScratchDirectory dir;
  for (const Case& c : cases) {
    RecordingHost host;
    std::string path = dir.Write("f", "a\r\n\x1a" + std::string(c.junk, 'j'));
    ScanResult result = ScanInput(path, CompareSettings{}, Flavour::kCommandLine, host);
    EXPECT_EQ(result.ok, c.ok) << c.junk;  // size - 3 = junk + 1
    EXPECT_EQ(result.lines, 1);
    EXPECT_TRUE(host.fatals.empty());
  }
}

TEST(PrescanTest, FailedLookUpIsFatalAndNothingIsRead) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.File("sub"));
  for (const std::string& path : {dir.File("missing"), dir.File("sub")}) {
    RecordingHost host;
    ScanResult result = ScanInput(path, CompareSettings{}, Flavour::kFullScreen, host);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.lines, 0);
    EXPECT_EQ(host.fatals, (std::vector<RecordingHost::Fatal>{{SystemError(ENOENT), "ScanInput2"}}));
    EXPECT_TRUE(host.statuses.empty());
    EXPECT_TRUE(host.aborted());
  }
}

TEST(PrescanTest, AnAbortEndsTheScanAsFailed) {
  ScratchDirectory dir;
  RecordingHost host;
  host.RequestAbort();
  std::string path = dir.Write("f", "a\r\nb\r\n");
  ScanResult result = ScanInput(path, CompareSettings{}, Flavour::kCommandLine, host);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.lines, 0);
}

}  // namespace
}  // namespace parvex
