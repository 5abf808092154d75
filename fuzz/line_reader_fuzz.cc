// Fuzz target: the line reader, the pre-scan and the file check on a file of arbitrary bytes.
//
// The lines the reader hands out, under the capacities of both programs and under tiny ones
// that make it grow at nearly every byte, must be the lines of the bytes by the line-end rules;
// each line must fit the capacity it was read with. The pre-scan must count those lines and
// their characters. VerifyFile must give the verdict that its rules give for the bytes, and a
// readable ordinary file must never cause a fatal error. The file is held in memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/text_lines.h"
#include "input/line_reader.h"
#include "input/text_encoding.h"
#include "input/prescan.h"
#include "input/verify_file.h"
#include "toolbox/system/memory_file_system.h"

namespace parvex::fuzzing {
namespace {

struct Capacity {
  std::size_t first_size;
  std::size_t growth_step;
};

// The two programs' sizes, and small ones under which nearly every line needs room.
constexpr Capacity kCapacities[] = {{4096, 256}, {16384, 1024}, {1, 1}, {7, 3}};

MemoryFileSystem& Files() {
  static MemoryFileSystem files;
  return files;
}

constexpr std::size_t kSampleBytes = 258;    // what the check looks at of a file's text
// What the check reads of a file: a mark, and the sample's text in UTF-16 at most.
constexpr std::size_t kRawSampleBytes = kLongestMark + 2 * kSampleBytes;

std::vector<std::string> ReadAllLines(const std::string& path, Capacity capacity) {
  LineReader reader(capacity.first_size, capacity.growth_step, Files());
  std::vector<std::string> lines;
  for (;;) {
    std::string_view line;
    Status s = reader.ReadLine(path, line);
    if (s == kReadNeedsRoom) {
      reader.Grow();
      continue;
    }
    if (s == kReadEndOfFile) break;
    Require(s == kOk, "a readable file gives no read error");
    Require(line.size() <= reader.capacity(), "a line fits the capacity it was read with");
    lines.emplace_back(line);
  }
  Require(!reader.is_open(), "the file is closed at its end");
  return lines;
}

// True when a whole file's text holds no complete line: shorter than two characters, or two
// that are not one character and its line feed.
bool HoldsNoLine(std::string_view text) {
  if (text.size() < 2) return true;
  if (text.size() > 2) return false;
  return text[1] != '\n' || text[0] == '\r' || text[0] == '\n';
}

// The verdict of the check's rules, worked out on the decoded text of the file's start.
VerifyOutcome ExpectedVerdict(std::string_view bytes) {
  if (bytes.empty()) return VerifyOutcome::kVoid;
  const bool whole = bytes.size() <= kRawSampleBytes;
  std::string text = DecodeText(bytes.substr(0, kRawSampleBytes));
  if (whole && HoldsNoLine(text)) return VerifyOutcome::kVoid;
  std::string_view sample = std::string_view(text).substr(0, kSampleBytes);
  std::size_t line_feed = sample.find('\n');
  if (line_feed == std::string_view::npos) return VerifyOutcome::kNotText;
  std::string_view first_line = sample.substr(0, line_feed);
  if (!first_line.empty() && first_line.back() == '\r') first_line.remove_suffix(1);
  if (first_line.find('\r') != std::string_view::npos) return VerifyOutcome::kNotText;
  return VerifyOutcome::kValid;
}

void CheckPrescan(const std::string& path, const std::vector<std::string>& lines) {
  QuietHost host;
  ScanResult scan = ScanInput(path, CompareSettings{}, Flavour::kCommandLine, host,
                              kWholeLines, {}, Files());
  Require(host.fatal_count == 0, "the pre-scan of a readable file has no fatal error");
  Require(scan.lines == static_cast<std::int64_t>(lines.size()), "the pre-scan counts the lines");
  std::int64_t characters = 0;
  std::int64_t longest = 0;
  for (const std::string& line : lines) {
    characters += static_cast<std::int64_t>(line.size());
    longest = std::max(longest, static_cast<std::int64_t>(line.size()));
  }
  Require(scan.characters == characters, "the pre-scan counts the characters");
  Require(scan.longest_line == longest, "the pre-scan finds the longest line");
}

void CheckVerdict(const std::string& path, std::string_view bytes) {
  QuietHost host;
  FileVerdict verdict = VerifyFile(path, host, Files());
  Require(host.fatal_count == 0, "checking a readable file has no fatal error");
  VerifyOutcome expected = ExpectedVerdict(bytes);
  Require(verdict.outcome == expected, "the check gives the verdict of its rules");
  Require(verdict.valid() == verdict.message.empty(), "a refusal, and only a refusal, has a message");
  if (!verdict.valid()) {
    Require(verdict.message == VerifyMessage(path, expected), "the refusal names the file");
  }
}

}  // namespace
}  // namespace parvex::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace parvex::fuzzing;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string path = "input.txt";
  Files().AddFile(path, bytes);
  // A byte-order mark says how the text is encoded; the lines are those of the decoded text.
  std::vector<std::string> expected = LinesByLineEnds(parvex::DecodeText(bytes));
  for (Capacity capacity : kCapacities) {
    Require(ReadAllLines(path, capacity) == expected, "the lines read are the lines of the bytes");
  }
  CheckPrescan(path, expected);
  CheckVerdict(path, bytes);
  return 0;
}
