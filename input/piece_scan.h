// The pre-scan's count of a large file in pieces, each counted on a worker of its own: the
// file is split into byte ranges, a piece holds the lines that start in its range (read whole,
// past its end when they run on), and the pieces' counts are added up in the order of the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "input/compare_settings.h"
#include "input/flavour.h"
#include "input/prescan.h"
#include "toolbox/system/file_system.h"

namespace parvex {

// The most pieces a file is counted in, and the least bytes worth a piece.
constexpr int kMostScanPieces = 4;
constexpr std::int64_t kLeastScanPieceBytes = kLineStartSpacing;

// The pieces a file of size bytes is counted in (1: on the calling thread alone).
int ScanPiecesFor(std::int64_t size);

// The lines, characters, longest line and line starts of the file at path, as the pre-scan's
// reading counts them, from pieces pieces of its size bytes. None when the file has an encoding
// mark (its bytes are not its text's) or a piece could not be read cleanly (a failure, or a line
// longer than most_line): the file is then to be scanned on the calling thread, which tells
// what went wrong.
std::optional<ScanResult> CountInPieces(std::string_view path, std::int64_t size,
                                        const CompareSettings& settings, Flavour flavour,
                                        std::size_t most_line, int pieces, FileSystem& files);

}  // namespace parvex
