// InputFile: reads one text file into the record array (array 1) of the line store, one line
// record per line, cleaning each line as the comparison settings say: line numbers removed
// (ignore_line_numbers), tabs expanded (expand_tabs) and the record upper-cased when the
// comparison is not case-sensitive.
//
// File1 is loaded from index 1, File2 from one past File1's last record. The loader shows
// "<< Loading name >>" on the status line, polls for Esc after each line, and reports failures
// it cannot handle through Host::Fail with the step name "InputFile".
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "input/compare_settings.h"
#include "input/flavour.h"
#include "input/line_store.h"
#include "input/record_feed.h"
#include "input/record_layout.h"
#include "toolbox/system/file_system.h"
#include "toolbox/system/host.h"

namespace parvex {

// A line is held up to four times while it is loaded (the reader's buffer, which doubles, the
// record and the store), so one longer than this share of the record budget, or of the memory
// there is, cannot fit.
constexpr std::int64_t kLongLineShare = 4;

// The most a line may take in the record array (see kLongLineShare); no limit without one.
std::size_t MostLine(const LineStore& store);

struct LoadRequest {
  std::string_view path;
  char file_digit = '1';         // '1' for File1, '2' for File2
  std::int64_t first_index = 1;  // element of the record array for the first line
  std::string_view label = {};   // the name shown for the file; empty: the path
  // Line starts of the file from its pre-scan, where it may be read in pieces on workers of
  // their own; empty: read from its start to its end.
  std::vector<LineStart> pieces = {};
};

// Up to most of the line starts, spread evenly over them: where a file is read in pieces.
std::vector<LineStart> PiecesAt(const std::vector<LineStart>& starts, std::size_t most);

struct LoadSettings {
  CompareSettings compare;
  RecordLayout layout;
  Flavour flavour = Flavour::kCommandLine;
  // The file is read and its records made on a worker thread while they are stored; false:
  // all on the calling thread. The records, statuses and host calls are the same either way.
  // Files of another file system than the system's own are always read on the calling thread.
  bool read_ahead = true;
  FileSystem* files = &PosixFileSystem();  // where the file is read
};

struct LoadResult {
  std::int64_t last_index = 0;  // last element written; first_index - 1 when none was
  bool store_full = false;      // the store refused a record (status 8 or 10), or a line is
                                // too long for the record array's budget; the load ended
};

// Starts reading the file on a worker, at most batches_ahead batches of records ahead of its
// load (RecordFeed), for InputFile to load later; null where the settings read on the
// loading thread or no thread is to be had. The record array must exist with the budget the
// load will have.
std::unique_ptr<RecordFeed> ReadAhead(const LoadRequest& request, const LoadSettings& settings,
                                      const LineStore& store, std::size_t batches_ahead);
// The same before the record array exists: most_line is what MostLine will tell once it does.
std::unique_ptr<RecordFeed> ReadAhead(const LoadRequest& request, const LoadSettings& settings,
                                      std::size_t most_line, std::size_t batches_ahead);

// Loads the file, from feed when one is given (made by ReadAhead for the same request and
// settings). longest_record is the length of the longest record written since the
// comparison began: pass the figure of File1's load on to File2's. A failure (read error,
// store error) or an abort ends the load with host.aborted() set.
LoadResult InputFile(const LoadRequest& request, const LoadSettings& settings, LineStore& store,
                     Host& host, std::int64_t& longest_record,
                     std::unique_ptr<RecordFeed> feed = nullptr);

// The status-line text shown while name loads.
std::string LoadingText(std::string_view name);

}  // namespace parvex
