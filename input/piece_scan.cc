// The pre-scan's count in pieces on the worker pool's workers.
#include "input/piece_scan.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "input/line_reader.h"
#include "toolbox/system/worker_pool.h"

namespace parvex {
namespace {

constexpr char kLineFeed = '\n';
constexpr std::size_t kSearchBlock = 1 << 16;  // bytes read at a time looking for a line start

// One piece: the lines that start in bytes begin..end of the file (end -1: to its end).
struct Piece {
  std::int64_t begin = 0;
  std::int64_t end = -1;
  std::int64_t lines = 0;
  std::int64_t characters = 0;
  std::int64_t longest = 0;
  std::vector<LineStart> starts;  // numbered from 1 at the piece's first line
  std::int64_t text_end = -1;     // where the text ended, when it ended in this piece
  bool marked = false;            // the file starts with an encoding mark
  bool clean = false;
};

constexpr std::int64_t kNoLineStart = -1;
constexpr std::int64_t kUnread = -2;

// The first line start at or after begin and before end: begin itself after a line feed, else
// the byte after the next one; kNoLineStart when there is none, kUnread when the file could
// not be read.
std::int64_t FirstLineStart(std::string_view path, std::int64_t begin, std::int64_t end, FileSystem& files) {
  if (begin == 0) return 0;
  std::unique_ptr<ReadableFile> file;
  if (files.OpenForReading(path, OpenMode::kRead, file) != kOk) return kUnread;
  std::int64_t at = begin - 1;
  std::int64_t found = kNoLineStart;
  bool read = file->Seek(at) == kOk;
  if (read) {
    std::vector<char> block(kSearchBlock);
    while (found < 0 && at < end) {
      std::size_t got = 0;
      if (file->Read(block.data(), block.size(), got) != kOk) {
        read = false;
        break;
      }
      if (got == 0) break;
      const void* feed = std::memchr(block.data(), kLineFeed, got);
      if (feed != nullptr) found = at + (static_cast<const char*>(feed) - block.data()) + 1;
      at += static_cast<std::int64_t>(got);
    }
  }
  (void)file->Close();
  if (!read) return kUnread;
  return found >= 0 && found < end ? found : kNoLineStart;
}

// Counts the piece's lines, and where about every kLineStartSpacing bytes one starts.
void CountPiece(std::string_view path, const CompareSettings& settings, const FlavourSizes& sizes,
                std::size_t most_line, FileSystem& files, Piece& piece) {
  const std::int64_t start = FirstLineStart(path, piece.begin, piece.end < 0 ? INT64_MAX : piece.end, files);
  if (start < 0) {
    piece.clean = start == kNoLineStart;  // no line starts in this range
    return;
  }
  LineReader reader(kScanReaderFirstSize, sizes.reader_growth_step, files);
  reader.SetMost(most_line);
  reader.SetRange(start, -1);
  if (start > 0) piece.starts.push_back({start, 1});
  std::int64_t next_start = start + kLineStartSpacing;
  for (;;) {
    if (piece.end >= 0 && start + reader.consumed() >= piece.end) {
      // The next line is the next piece's, unless the text has ended here.
      if (reader.at_text_end()) piece.text_end = start + reader.consumed();
      break;
    }
    std::string_view line;
    const Status s = reader.ReadLine(path, line);
    if (s == kReadNeedsRoom) {
      reader.Grow();
      continue;
    }
    if (s == kReadEndOfFile) {
      piece.text_end = start + reader.consumed();
      piece.marked = reader.mark().length != 0;
      break;
    }
    if (s != kOk) {
      reader.Close();
      return;  // not clean: the scan on one thread tells what went wrong
    }
    const std::int64_t length = CountedLength(line, settings, sizes);
    piece.longest = std::max(piece.longest, length);
    piece.characters += length;
    ++piece.lines;
    const std::int64_t next = start + reader.consumed();
    if (next >= next_start) {
      piece.starts.push_back({next, piece.lines + 1});
      next_start = next + kLineStartSpacing;
    }
  }
  if (piece.begin == 0) piece.marked = piece.marked || reader.mark().length != 0;
  reader.Close();
  piece.clean = true;
}

// Adds the pieces up in order, up to the one where the text ended; the starts kept are at
// least kLineStartSpacing apart and before the end of the text.
ScanResult AddUp(const std::vector<Piece>& pieces) {
  ScanResult result;
  std::int64_t kept = 0;
  std::int64_t text_end = -1;
  for (const Piece& piece : pieces) {
    for (const LineStart& s : piece.starts) {
      if (s.offset - kept < kLineStartSpacing) continue;
      result.starts.push_back({s.offset, s.line + result.lines});
      kept = s.offset;
    }
    result.lines += piece.lines;
    result.characters += piece.characters;
    result.longest_line = std::max(result.longest_line, piece.longest);
    if (piece.text_end >= 0) {
      text_end = piece.text_end;
      break;
    }
  }
  while (!result.starts.empty() && text_end >= 0 && result.starts.back().offset >= text_end) result.starts.pop_back();
  return result;
}

}  // namespace

int ScanPiecesFor(std::int64_t size) {
  return static_cast<int>(std::clamp<std::int64_t>(size / kLeastScanPieceBytes, 1, kMostScanPieces));
}

std::optional<ScanResult> CountInPieces(std::string_view path, std::int64_t size,
                                        const CompareSettings& settings, Flavour flavour,
                                        std::size_t most_line, int pieces, FileSystem& files) {
  const FlavourSizes sizes = SizesFor(flavour);
  std::vector<Piece> parts(static_cast<std::size_t>(std::max(pieces, 1)));
  for (std::size_t k = 0; k < parts.size(); ++k) {
    parts[k].begin = size * static_cast<std::int64_t>(k) / static_cast<std::int64_t>(parts.size());
    parts[k].end = k + 1 < parts.size() ? size * static_cast<std::int64_t>(k + 1) / static_cast<std::int64_t>(parts.size()) : -1;
  }
  TaskCountdown counted(static_cast<int>(parts.size()) - 1);
  for (std::size_t k = 1; k < parts.size(); ++k) {
    Piece* piece = &parts[k];
    auto count = [&, piece] { CountPiece(path, settings, sizes, most_line, files, *piece); };
    if (!RunOnWorker([&counted, count] {
          count();
          counted.Done();
        })) {
      count();  // no worker to be had: counted here
      counted.Done();
    }
  }
  CountPiece(path, settings, sizes, most_line, files, parts[0]);
  counted.Wait();
  if (parts[0].marked) return std::nullopt;
  for (const Piece& piece : parts) {
    if (!piece.clean) return std::nullopt;
    if (piece.text_end >= 0) break;
  }
  return AddUp(parts);
}

}  // namespace parvex
