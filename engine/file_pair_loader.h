// Loads File1 and File2 into the record array for a comparison: the first budget is a guess;
// when the store turns out too small it is released, both files are pre-scanned and loaded
// once more into arrays sized from the counts (only once per comparison).
#pragma once

#include <cstdint>
#include <string>

#include "input/compare_settings.h"
#include "input/flavour.h"
#include "input/line_store.h"
#include "input/prescan.h"
#include "input/record_layout.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {

struct LoadedPair {
  std::int64_t n1 = 0;       // File1Count
  std::int64_t n = 0;        // TotalCount
  std::int64_t longest = 0;  // longest record, as it would be with its trailer
  RecordLayout layout;
  // Full screen: the not-enough-memory box to show when the load was given up for memory.
  std::string memory_box;
};

struct PairToLoad {
  std::string file1;
  std::string file2;
  CompareSettings settings;
  Flavour flavour = Flavour::kCommandLine;
  bool with_scratch = true;  // the scratch array is only needed for a comparison
  // The names shown for the files (standard input's copy is shown as "-"); empty: the paths.
  std::string label1 = {};
  std::string label2 = {};
};

// Returns false when the run was aborted (host.aborted() is set and the reason shown).
bool LoadFilePair(const PairToLoad& pair, LineStore& store, const MemoryProbe& memory, Host& host,
                  LoadedPair& out);

// Text of the command line's retry (kScanFailed, of a failed pre-scan, is in input/prescan.h).
std::string FirstAttemptFailedText(const std::string& name);

}  // namespace parvex
