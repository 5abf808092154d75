// Browsing: the lines of one or two text files stored unchanged in the record array (array 1)
// for the viewer, each line one element, tabs expanded when the option says so. The second
// file's lines come first (the first block), the first file's follow (the second block); when
// no second file was chosen, the first block is the single placeholder line kFile2Placeholder.
//
// The store is set up as for a comparison, without the scratch array: the first budget is a
// guess; when it is too small, both files are pre-scanned ("<< Scanning name>>") and loaded
// once more into arrays sized from the counts. Failures go to Host::Fail as "InputBrowse"
// (store), "InputBrowse1" (reading) and "BrowseIt" (the placeholder line); too little memory
// gives the not-enough-memory box text in the result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input/compare_settings.h"
#include "input/line_store.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {

inline constexpr const char* kFile2Placeholder = "       << File2 is empty/not selected >>      ";

struct InputBrowseResult {
  std::int64_t next_record = 1;  // one past the last element stored
  std::int64_t longest = 0;      // longest line stored
  bool memory_full = false;      // the store refused a line (status 8 or 10); the load ended
};

// Stores each line of path from element next_record of array on. Uses settings.expand_tabs
// and settings.tab_length only.
InputBrowseResult InputBrowse(std::string_view path, std::int64_t next_record, int array,
                              const CompareSettings& settings, LineStore& store, Host& host);

struct BrowseRequest {
  std::string file1;  // paths as entered
  std::string file2;  // may be empty: one file is browsed
  CompareSettings settings;
  // The names shown for the files (standard input's copy is shown as "-"); empty: the paths.
  std::string label1 = {};
  std::string label2 = {};
};

struct BrowseResult {
  bool loaded = false;
  std::int64_t first_count = 0;   // elements 1..first_count: file2's lines, or the placeholder
  std::int64_t second_count = 0;  // elements first_count + 1..total: file1's lines
  std::int64_t total = 0;
  std::int64_t longest = 0;       // longest line stored, for the viewer's buffers
  bool file2_placeholder = false;
  std::string memory_box;         // the not-enough-memory box, when the browse was given up
};

BrowseResult BrowseFiles(const BrowseRequest& request, LineStore& store, const MemoryProbe& memory,
                         Host& host);

// A line with its tabs expanded by the full-screen rule (trailing blanks dropped, as many
// blanks as the line had characters given back when the result is shorter), in a field that
// always holds the whole expanded line.
std::string ExpandWholeLine(std::string_view line, int tab_length);

}  // namespace parvex
