// The count in pieces against the count on one thread: the same lines, characters and longest
// line however the file is cut, wherever its lines end, a byte 26 ends it, or a line runs over
// several pieces; files it cannot count are left to the scan on one thread.
#include "input/piece_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolbox/system/memory_file_system.h"
#include "toolbox/system/recording_host.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

std::string MixedLines(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    std::string line = "line " + std::to_string(i);
    if (i % 13 == 0) line = "";
    if (i % 17 == 0) line += "\twith\ta tab";
    if (i % 101 == 0) line = std::string(3000 + i % 7000, 'x');
    text += line + (i % 3 == 0 ? "\n" : i % 19 == 0 ? "\r\r\n" : "\r\n");
  }
  return text;
}

// Whether each start is the first byte of a line of text, with that line's number, the
// spacing after the one before (and after the file's start), and before the end of the text.
bool StartsAreSpacedLineStarts(const std::string& text, const std::vector<LineStart>& starts) {
  std::int64_t before = 0;
  const std::size_t text_end = std::min(text.find('\x1a'), text.size());
  for (const LineStart& start : starts) {
    const std::size_t at = static_cast<std::size_t>(start.offset);
    if (start.offset - before < kLineStartSpacing || at >= text_end || text[at - 1] != '\n') return false;
    if (start.line != 1 + std::count(text.begin(), text.begin() + start.offset, '\n')) return false;
    before = start.offset;
  }
  return true;
}

struct PieceCase {
  const char* name;
  std::string text;
};

TEST(PieceScanTest, CountsAsOneThreadDoesHoweverTheFileIsCut) {
  const std::vector<PieceCase> cases = {
      {"Mixed", MixedLines(40000)},  // 2.6 MB: line starts to note
      {"LastLineWithoutEnd", MixedLines(3000) + "the last line"},
      {"EndsAtAByte26", MixedLines(3000) + "cut\x1a" + MixedLines(3000)},
      {"OneLongLine", "short\r\n" + std::string(400000, 'y') + "\r\nend\r\n"},
      {"Empty", ""},
  };
  ScratchDirectory dir;
  for (const PieceCase& c : cases) {
    const std::string path = dir.Write("f", c.text);
    for (bool tabs : {false, true}) {
      CompareSettings settings;
      settings.expand_tabs = tabs;
      RecordingHost host;
      MemoryFileSystem memory;  // never counted in pieces
      memory.AddFile("f", c.text);
      const ScanResult alone = ScanInput("f", settings, Flavour::kCommandLine, host, kWholeLines, {}, memory);
      ASSERT_TRUE(host.fatals.empty()) << c.name;
      for (int pieces : {1, 2, 3, 7, 64}) {
        const std::string run = std::string(c.name) + ", " + std::to_string(pieces) + " pieces" + (tabs ? ", tabs" : "");
        std::optional<ScanResult> counted = CountInPieces(path, static_cast<std::int64_t>(c.text.size()), settings,
                                                          Flavour::kCommandLine, kWholeLines, pieces, PosixFileSystem());
        ASSERT_TRUE(counted.has_value()) << run;
        EXPECT_EQ(counted->lines, alone.lines) << run;
        EXPECT_EQ(counted->characters, alone.characters) << run;
        EXPECT_EQ(counted->longest_line, alone.longest_line) << run;
        EXPECT_GE(counted->starts.size() + 1, alone.starts.size()) << run;  // spaced as closely, near enough
        EXPECT_TRUE(StartsAreSpacedLineStarts(c.text, counted->starts)) << run;
      }
    }
  }
}

TEST(PieceScanTest, FilesItCannotCountAreLeftToOneThread) {
  ScratchDirectory dir;
  const std::string marked = dir.Write("marked", "\xEF\xBB\xBF" + MixedLines(3000));
  EXPECT_FALSE(CountInPieces(marked, 3 + static_cast<std::int64_t>(MixedLines(3000).size()), CompareSettings{},
                             Flavour::kCommandLine, kWholeLines, 3, PosixFileSystem()));
  const std::string text = MixedLines(2000) + std::string(5000, 'z') + "\r\n" + MixedLines(2000);
  const std::string long_line = dir.Write("long", text);
  EXPECT_FALSE(CountInPieces(long_line, static_cast<std::int64_t>(text.size()), CompareSettings{},
                             Flavour::kCommandLine, 4500, 3, PosixFileSystem()));
}

}  // namespace
}  // namespace parvex
