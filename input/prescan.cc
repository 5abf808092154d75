// The pre-scan of one file.
#include "input/prescan.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "input/line_reader.h"
#include "input/piece_scan.h"
#include "toolbox/system/expand_tabs.h"

namespace parvex {
namespace {

constexpr std::string_view kLookUpStep = "ScanInput2";
constexpr std::string_view kReadStep = "ScanInput1";
constexpr std::int64_t kLineEndBytes = 2;  // CR LF counted for every line
constexpr std::int32_t kSlackBytes = 512;  // size beyond the counted bytes that is trusted

}  // namespace

std::int64_t CountedLength(std::string_view line, const CompareSettings& settings,
                           const FlavourSizes& sizes) {
  if (settings.expand_tabs && line.find(kTab) != std::string_view::npos) {
    return static_cast<std::int64_t>(
        ExpandTabs(line, settings.tab_length, sizes.tab_field_size, sizes.tab_rule).size());
  }
  return static_cast<std::int64_t>(line.size());
}

namespace {

// Reads the whole file; false when a read failed or the scan was aborted.
bool CountLines(std::string_view path, const CompareSettings& settings, Flavour flavour,
                Host& host, std::size_t most_line, FileSystem& files, ScanResult& result) {
  const FlavourSizes sizes = SizesFor(flavour);
  LineReader reader(kScanReaderFirstSize, sizes.reader_growth_step, files);
  reader.SetMost(most_line);
  const Status s = CountReadLines(reader, path, 0, -1, settings, sizes, result, &host);
  if (s == kReadEndOfFile) {
    if (reader.mark().decodes()) result.size = reader.text_bytes();
    // The last start noted may be the end of the text; a marked file's bytes are not its text's.
    if (!result.starts.empty() && result.starts.back().offset >= reader.consumed()) result.starts.pop_back();
    if (reader.mark().length != 0) result.starts.clear();
    return true;
  }
  if (s == kReadTooLong) {
    result.line_too_long = true;
  } else if (s != kOk) {
    host.Fail(s, kReadStep);
  }
  return false;  // kOk: aborted
}

}  // namespace

Status CountReadLines(LineReader& reader, std::string_view path, std::int64_t origin, std::int64_t end,
                      const CompareSettings& settings, const FlavourSizes& sizes, ScanResult& counts,
                      const Host* host) {
  std::int64_t next_start = origin + reader.consumed() + kLineStartSpacing;
  for (;;) {
    if (end >= 0 && origin + reader.consumed() >= end) return kOk;
    if (host != nullptr && host->aborted()) return kOk;
    std::string_view line;
    const Status s = reader.ReadLine(path, line);
    if (s == kReadNeedsRoom) {
      reader.Grow();
      continue;
    }
    if (s != kOk) return s;
    const std::int64_t length = CountedLength(line, settings, sizes);
    counts.longest_line = std::max(counts.longest_line, length);
    counts.characters += length;
    ++counts.lines;
    const std::int64_t next = origin + reader.consumed();
    if (next >= next_start) {
      counts.starts.push_back({next, counts.lines + 1});
      next_start = next + kLineStartSpacing;
    }
  }
}

std::int64_t CountLinesUpTo(std::string_view path, std::int64_t limit, Flavour flavour,
                            std::size_t most_line, FileSystem& files) {
  LineReader reader(kScanReaderFirstSize, SizesFor(flavour).reader_growth_step, files);
  reader.SetMost(most_line);
  std::int64_t lines = 0;
  while (lines < limit) {
    std::string_view line;
    const Status s = reader.ReadLine(path, line);
    if (s == kReadNeedsRoom) {
      reader.Grow();
      continue;
    }
    if (s == kReadEndOfFile) return lines;
    if (s != kOk) {
      reader.Close();
      return -1;
    }
    ++lines;
  }
  reader.Close();
  return lines;
}

std::string ScanningText(std::string_view name) {
  std::string text = "<< Scanning ";
  text += name;
  text += ">>";
  return text;
}

ScanResult ScanInput(std::string_view path, const CompareSettings& settings, Flavour flavour,
                     Host& host, std::size_t most_line, std::string_view label,
                     FileSystem& files, bool in_pieces) {
  ScanResult result;
  PathInfo info;
  Status s = files.LookUp(path, info);
  // The look-up asks for ordinary files only: anything else is not found.
  if (s == kOk && info.kind != PathKind::kRegular) s = SystemError(ENOENT);
  if (s != kOk) {
    host.Fail(s, kLookUpStep);
    return result;
  }
  result.size = info.size;
  if (flavour == Flavour::kFullScreen) host.ShowStatus(ScanningText(label.empty() ? path : label));
  // A large file of the system's own is counted in pieces on workers; should that not go
  // through cleanly, it is counted again here, which tells what went wrong.
  const int pieces = in_pieces && &files == &PosixFileSystem() ? ScanPiecesFor(info.size) : 1;
  std::optional<ScanResult> counted =
      pieces > 1 ? CountInPieces(path, info.size, settings, flavour, most_line, pieces, files) : std::nullopt;
  if (counted && !host.aborted()) {
    result.lines = counted->lines;
    result.characters = counted->characters;
    result.longest_line = counted->longest_line;
    result.starts = std::move(counted->starts);
  } else if (!CountLines(path, settings, flavour, host, most_line, files, result)) {
    return result;
  }

  std::int64_t expected = result.characters + kLineEndBytes * result.lines;
  // The difference is judged as the 32-bit figure it always was.
  auto difference = static_cast<std::int32_t>(static_cast<std::uint32_t>(result.size - expected));
  result.ok = difference < kSlackBytes;
  if (result.ok) result.size = std::max(result.size, expected);
  return result;
}

}  // namespace parvex
