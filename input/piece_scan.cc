// The pre-scan's count in pieces on the worker pool's workers.
#include "input/piece_scan.h"

#include <algorithm>
#include <vector>

#include "input/line_reader.h"
#include "toolbox/system/worker_pool.h"

namespace parvex {
namespace {

// One piece: the lines that start in bytes begin..end of the file (end -1: to its end).
struct Piece {
  std::int64_t begin = 0;
  std::int64_t end = -1;
  ScanResult counts;          // its starts numbered from 1 at the piece's first line
  std::int64_t text_end = -1;  // where the text ended, when it ended in this piece
  bool marked = false;         // the file starts with an encoding mark
  bool clean = false;
};

// Reads past the line that holds byte begin - 1 (the piece before's, or the empty line of a
// line end there); false when the reading did not go on cleanly.
bool SkipLineBefore(LineReader& reader, std::string_view path) {
  for (;;) {
    std::string_view line;
    const Status s = reader.ReadLine(path, line);
    if (s != kReadNeedsRoom) return s == kOk || s == kReadEndOfFile;
    reader.Grow();
  }
}

// Counts the piece's lines, and where about every kLineStartSpacing bytes one starts.
void CountPiece(std::string_view path, const CompareSettings& settings, const FlavourSizes& sizes,
                std::size_t most_line, FileSystem& files, Piece& piece) {
  LineReader reader(kScanReaderFirstSize, sizes.reader_growth_step, files);
  reader.SetMost(most_line);
  // The reader starts a byte early in a later piece, so that the first line it hands out is
  // the rest of the line that began before the piece.
  const std::int64_t origin = piece.begin > 0 ? piece.begin - 1 : 0;
  reader.SetRange(origin, -1);
  if (piece.begin > 0) {
    if (!SkipLineBefore(reader, path)) return;  // not clean: the scan on one thread tells
    const std::int64_t start = origin + reader.consumed();
    if (reader.at_text_end() || (piece.end >= 0 && start >= piece.end)) {
      piece.clean = true;  // no line of this piece, or the text ended in the piece before's
      reader.Close();
      return;
    }
    piece.counts.starts.push_back({start, 1});
  }
  const Status s = CountReadLines(reader, path, origin, piece.end, settings, sizes, piece.counts);
  // The reading stops at the range's end before it learns whether the text ended there.
  if (s == kReadEndOfFile || (s == kOk && reader.at_text_end())) piece.text_end = origin + reader.consumed();
  if (piece.begin == 0) piece.marked = reader.mark().length != 0;
  reader.Close();
  piece.clean = s == kOk || s == kReadEndOfFile;  // else the scan on one thread tells what went wrong
}

// Adds the pieces up in order, up to the one where the text ended; the starts kept are at
// least kLineStartSpacing apart and before the end of the text.
ScanResult AddUp(const std::vector<Piece>& pieces) {
  ScanResult result;
  std::int64_t kept = 0;
  std::int64_t text_end = -1;
  for (const Piece& piece : pieces) {
    for (const LineStart& s : piece.counts.starts) {
      if (s.offset - kept < kLineStartSpacing) continue;
      result.starts.push_back({s.offset, s.line + result.lines});
      kept = s.offset;
    }
    result.lines += piece.counts.lines;
    result.characters += piece.counts.characters;
    result.longest_line = std::max(result.longest_line, piece.counts.longest_line);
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
