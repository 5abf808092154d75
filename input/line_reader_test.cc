// Tests of the line reader: line ends, the end-of-text byte, the capacity and its growth,
// long lines and errors.
#include "input/line_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

using namespace std::string_literals;

struct ReadAllResult {
  std::vector<std::string> lines;
  int grows = 0;
  Status last = kOk;
};

// Reads every line as the loader does, growing the capacity whenever the reader asks.
ReadAllResult ReadAll(const std::string& path, std::size_t first = 4096, std::size_t step = 256) {
  LineReader reader(first, step);
  ReadAllResult result;
  for (;;) {
    std::string_view line;
    Status s = reader.ReadLine(path, line);
    if (s == kReadNeedsRoom) {
      ++result.grows;
      reader.Grow();
      continue;
    }
    if (s != kOk) {
      result.last = s;
      break;
    }
    result.lines.emplace_back(line);
  }
  EXPECT_FALSE(reader.is_open());
  return result;
}

// The rule the reader must follow, written the slow and obvious way.
std::vector<std::string> ReferenceLines(std::string bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t lf = bytes.find('\n', from);
    if (lf == std::string::npos) {
      lines.push_back(bytes.substr(from));
      break;
    }
    std::string line = bytes.substr(from, lf - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    from = lf + 1;
  }
  return lines;
}

TEST(LineReaderTest, LineEnds) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
      {"lf only", "one\ntwo\n", {"one", "two"}},
      {"mixed", "one\ntwo\r\nthree\n", {"one", "two", "three"}},
      {"last line without line end", "one\r\ntwo", {"one", "two"}},
      {"three empty lines", "\r\n\r\n\r\n", {"", "", ""}},
      {"lone cr stays in the text", "a\rb\r\nc\r\n", {"a\rb", "c"}},
      {"cr cr lf keeps one cr", "a\r\r\n", {"a\r"}},
      {"trailing lone cr at the end", "a\r\nb\r", {"a", "b\r"}},
      {"byte 26 in the middle", "one\r\ntw\x1ao\r\nthree\r\n", {"one", "tw"}},
      {"byte 26 after a line end", "one\r\n\x1amore\r\n", {"one"}},
      {"byte 26 first", "\x1a" "one\r\n", {}},
      {"empty file", "", {}},
      {"binary bytes and nul", "x\0y\xff\x01\r\nz"s, {"x\0y\xff\x01"s, "z"}},
  };
  ScratchDirectory dir;
  for (const Case& c : cases) {
    ReadAllResult got = ReadAll(dir.Write("f", c.bytes));
    EXPECT_EQ(got.lines, c.lines) << c.name;
    EXPECT_EQ(got.last, kReadEndOfFile) << c.name;
    EXPECT_EQ(got.grows, 0) << c.name;
  }
}

// A line fits when its bytes up to and including the line feed are within the capacity.
TEST(LineReaderTest, CapacityGrowsByStepUntilTheLineFits) {
  struct Case {
    std::size_t length;
    int grows;
  } cases[] = {{4094, 0}, {4095, 1}, {4350, 1}, {4351, 2}, {5000, 4}};
  ScratchDirectory dir;
  for (const Case& c : cases) {
    std::string path = dir.Write("f", "first\r\n" + std::string(c.length, 'x') + "\r\nlast\r\n");
    LineReader reader(4096, 256);
    std::string_view line;
    ASSERT_EQ(reader.ReadLine(path, line), kOk);
    EXPECT_EQ(line, "first");
    int grows = 0;
    Status s;
    while ((s = reader.ReadLine(path, line)) == kReadNeedsRoom) {
      reader.Grow();
      ++grows;
    }
    ASSERT_EQ(s, kOk);
    EXPECT_EQ(line, std::string(c.length, 'x')) << c.length;
    EXPECT_EQ(grows, c.grows) << c.length;
    EXPECT_EQ(reader.capacity(), 4096u + 256u * c.grows);
    ASSERT_EQ(reader.ReadLine(path, line), kOk);
    EXPECT_EQ(line, "last");
  }
}

TEST(LineReaderTest, TenMegabyteLineReadsWhole) {
  ScratchDirectory dir;
  const std::size_t kLength = 10 * 1024 * 1024;
  std::string big(kLength, 'q');
  big[12345] = '\r';  // a lone carriage return inside stays
  std::string path = dir.Write("f", "a\r\n" + big + "\r\nb");
  ReadAllResult got = ReadAll(path, 16384, 1024);
  ASSERT_EQ(got.lines.size(), 3u);
  EXPECT_EQ(got.lines[0], "a");
  EXPECT_TRUE(got.lines[1] == big);
  EXPECT_EQ(got.lines[2], "b");
}

// Random lines of every length around the read block size, with random line ends, against
// the obvious rule.
TEST(LineReaderTest, ManyLinesAcrossBlockBoundariesMatchTheRule) {
  std::mt19937 random(7);
  std::string bytes;
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> length(0, 300);
  std::uniform_int_distribution<int> letter('a', 'z');
  while (bytes.size() < 3 * (1 << 16) + 777) {
    int n = kind(random) == 0 ? 70000 : length(random);
    for (int i = 0; i < n; ++i) bytes += static_cast<char>(letter(random));
    switch (kind(random)) {
      case 0: bytes += "\r"; break;
      case 1: bytes += "\n"; break;
      default: bytes += "\r\n"; break;
    }
  }
  bytes += "tail";
  ScratchDirectory dir;
  std::string path = dir.Write("f", bytes);
  EXPECT_EQ(ReadAll(path).lines, ReferenceLines(bytes));
  std::string cut = bytes;
  cut[cut.size() / 2] = '\x1a';
  path = dir.Write("g", cut);
  EXPECT_EQ(ReadAll(path).lines, ReferenceLines(cut));
}

// UTF-16 of a UTF-8 text made only of one- and two-byte characters.
std::string Utf16Of(const std::string& utf8, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += big_endian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Lines around the block size, with a two-byte character in some, read from the file in
// UTF-16 of either order and with a UTF-8 mark: the lines of the UTF-8 text.
TEST(LineReaderTest, MarkedAndUtf16FilesGiveTheLinesOfTheirUtf8Text) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> length(0, 90000);
  std::string text;
  while (text.size() < 3 * (1 << 16)) {
    text += std::string(static_cast<std::size_t>(length(random)), 'x') + "\xC3\xA9" + (text.size() % 3 ? "\r\n" : "\n");
  }
  text += "\xC3\xA9nd";
  const std::vector<std::string> expected = ReferenceLines(text);
  ScratchDirectory dir;
  const std::string files[] = {Utf16Of(text, false), Utf16Of(text, true), "\xEF\xBB\xBF" + text};
  for (const std::string& bytes : files) {
    std::string path = dir.Write("f", bytes);
    LineReader reader(4096, 256);
    std::vector<std::string> lines;
    std::string_view line;
    for (Status s = kOk; s != kReadEndOfFile;) {
      s = reader.ReadLine(path, line);
      if (s == kReadNeedsRoom) reader.Grow();
      if (s == kOk) lines.emplace_back(line);
      ASSERT_TRUE(s == kOk || s == kReadNeedsRoom || s == kReadEndOfFile) << s;
    }
    EXPECT_TRUE(lines == expected) << bytes.substr(0, 2);
    EXPECT_EQ(reader.text_bytes(), static_cast<std::int64_t>(text.size()));
  }
}

// A UTF-16 file whose text after the mark is a lone half of a code unit holds one line: the
// replacement character (the first read gives no text yet, which is not the end of the file).
TEST(LineReaderTest, ALoneHalfCodeUnitAfterTheMarkIsAReplacementCharacter) {
  ScratchDirectory dir;
  for (std::string bytes : {std::string("\xFE\xFF~"), std::string("\xFF\xFE~")}) {
    std::string path = dir.Write("f", bytes);
    LineReader reader(4096, 256);
    std::string_view line;
    ASSERT_EQ(reader.ReadLine(path, line), kOk);
    EXPECT_EQ(line, "\xEF\xBF\xBD");
    EXPECT_EQ(reader.ReadLine(path, line), kReadEndOfFile);
  }
}

TEST(LineReaderTest, ALineBeyondTheCapGivesTooLongWithoutBeingHeldWhole) {
  ScratchDirectory dir;
  std::string path = dir.Write("f", "short\n" + std::string(1 << 20, 'x') + "\nafter\n");
  LineReader reader(4096, 256);
  reader.SetMost(8192);
  std::string_view line;
  ASSERT_EQ(reader.ReadLine(path, line), kOk);
  EXPECT_EQ(line, "short");
  Status s = reader.ReadLine(path, line);
  int grows = 0;
  for (; s == kReadNeedsRoom; s = reader.ReadLine(path, line)) {
    reader.Grow();
    ++grows;
  }
  EXPECT_EQ(s, kReadTooLong);
  EXPECT_EQ(grows, (8192 - 4096) / 256);
  EXPECT_LT(reader.text_bytes(), 1 << 18);  // the long line was not read to its end
}

TEST(LineReaderTest, KeepsReadingTheOpenFileWhateverNameLaterCallsPass) {
  ScratchDirectory dir;
  std::string a = dir.Write("a", "a1\r\na2\r\n");
  std::string b = dir.Write("b", "b1\r\n");
  LineReader reader(4096, 256);
  std::string_view line;
  ASSERT_EQ(reader.ReadLine(a, line), kOk);
  ASSERT_EQ(reader.ReadLine(b, line), kOk);
  EXPECT_EQ(line, "a2");
  EXPECT_EQ(reader.ReadLine(b, line), kReadEndOfFile);
  EXPECT_FALSE(reader.is_open());
  // Closed at the end: the next call opens the file it names.
  ASSERT_EQ(reader.ReadLine(b, line), kOk);
  EXPECT_EQ(line, "b1");
  reader.Close();
  EXPECT_FALSE(reader.is_open());
  ASSERT_EQ(reader.ReadLine(a, line), kOk);
  EXPECT_EQ(line, "a1");
}

TEST(LineReaderTest, CloseForgetsTheGrownCapacity) {
  ScratchDirectory dir;
  std::string path = dir.Write("f", std::string(5000, 'x') + "\r\n");
  LineReader reader(4096, 256);
  std::string_view line;
  while (reader.ReadLine(path, line) == kReadNeedsRoom) reader.Grow();
  EXPECT_EQ(line.size(), 5000u);
  reader.Close();
  EXPECT_EQ(reader.capacity(), 4096u);
}

TEST(LineReaderTest, OpenAndReadErrorsCloseTheFile) {
  ScratchDirectory dir;
  LineReader reader(4096, 256);
  std::string_view line;
  EXPECT_EQ(reader.ReadLine(dir.File("missing"), line), SystemError(ENOENT));
  EXPECT_FALSE(reader.is_open());
  // A directory opens, but reading it fails.
  Status s = reader.ReadLine(dir.path().string(), line);
  EXPECT_EQ(s.module(), Module::kSystem);
  EXPECT_NE(s, kReadEndOfFile);
  EXPECT_FALSE(reader.is_open());
}

}  // namespace
}  // namespace parvex
