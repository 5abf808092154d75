// ScanInput: the pre-scan made before the second memory attempt. It reads one file with the
// line reader, storing nothing, and counts its lines, its characters and its longest line
// (a line with a tab counted with its expanded length when tabs are expanded). It succeeds
// when the file holds no more than it was counted to hold: its size less the counted bytes
// (characters + CR LF per line), taken as a signed 32-bit number, is below 512. The size of
// a UTF-16 file is that of its text in UTF-8.
//
// A line longer than most_line is not read to its end: the scan fails with line_too_long set
// (the line cannot be held in the memory there is).
//
// The full-screen program shows "<< Scanning name>>" on the status line; the command-line
// program's driver shows its own text before the call. Failures go to Host::Fail as
// "ScanInput2" (the size look-up) and "ScanInput1" (reading).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input/compare_settings.h"
#include "input/flavour.h"
#include "input/line_reader.h"
#include "toolbox/system/file_system.h"
#include "toolbox/system/host.h"

namespace parvex {

// The pre-scan notes a line start at least this many bytes after the one before.
constexpr std::int64_t kLineStartSpacing = std::int64_t{1} << 20;

struct ScanResult {
  bool ok = false;
  std::int64_t lines = 0;
  std::int64_t characters = 0;    // of the lines, without their line ends
  std::int64_t longest_line = 0;  // characters of the longest line
  std::int64_t size = 0;          // file size in bytes, raised to the counted bytes if below
  bool line_too_long = false;     // a line was longer than most_line
  // Line starts about kLineStartSpacing bytes apart, none at the file's start or end, for
  // loading the file in pieces; none in a file with an encoding mark.
  std::vector<LineStart> starts;
};

// No limit on the length of a line.
constexpr std::size_t kWholeLines = static_cast<std::size_t>(-1);

// label: the name shown on the status line; empty: the path. The file is one of files (the
// real file system unless told). in_pieces: a large file of the system's own may be counted in
// pieces on workers (each worker may take an allocator heap of its own, which an address-space
// limit counts).
ScanResult ScanInput(std::string_view path, const CompareSettings& settings, Flavour flavour,
                     Host& host, std::size_t most_line = kWholeLines,
                     std::string_view label = {}, FileSystem& files = PosixFileSystem(),
                     bool in_pieces = false);

// The lines of the file at path, read as the loader reads them, counted up to limit: limit
// when it holds that many or more. -1 when it could not be read that far (a failure, or a
// line longer than most_line): the caller then loads it and meets what went wrong there.
std::int64_t CountLinesUpTo(std::string_view path, std::int64_t limit, Flavour flavour,
                            std::size_t most_line = kWholeLines, FileSystem& files = PosixFileSystem());

// The characters the pre-scan counts for a line: its bytes, or those of its tabs expanded
// when the settings expand tabs.
std::int64_t CountedLength(std::string_view line, const CompareSettings& settings, const FlavourSizes& sizes);

// Counts into counts (lines, characters, longest line, line starts) the lines reader hands
// out of the file at path, which it reads from byte origin of the file; a line start is noted
// about every kLineStartSpacing bytes. Stops before a line that would start at or past end
// (-1: none), or once host (when given) is aborted, with kOk; else ends with the status that
// ended the reading (kReadEndOfFile at the end of the text, kReadTooLong, a read error).
Status CountReadLines(LineReader& reader, std::string_view path, std::int64_t origin, std::int64_t end,
                      const CompareSettings& settings, const FlavourSizes& sizes, ScanResult& counts,
                      const Host* host = nullptr);

// The status-line text when a pre-scan failed and the load is given up.
inline constexpr const char* kScanFailed = " << Unknown Error occured will fetching the file >>";

// The status-line text of the full-screen pre-scan.
std::string ScanningText(std::string_view name);

}  // namespace parvex
