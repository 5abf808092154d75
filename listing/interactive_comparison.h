// The comparison of the full-screen program: loads File1 and File2 into the line store (with
// the one retry: release, pre-scan with "<< Scanning name>>", second budget), runs the engine,
// prepares both listings in the record array (copy_marks.h) and judges from the counters
// whether the files are related: x = (D - moved) / N, above 0.89 not related, above 0.25 not
// closely related, D being the Delta's line count.
//
// Everything is reported through the Host (status texts, the working line through
// ProgressStep, fatal errors through Fail); the boxes that wait for a key are left to the
// screens, which show them from the result in this order: memory_box (the comparison was
// given up), collision_box, then WarningBoxText(relatedness) when relatedness is not empty.
// The caller keeps the line store until the user leaves the views, then releases it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine_context.h"
#include "input/compare_settings.h"
#include "input/line_store.h"
#include "listing/copy_marks.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {

struct InteractiveRequest {
  std::string file1;  // paths as chosen
  std::string file2;
  CompareSettings settings;  // the options of the profile, block size from the command line
  // The names shown for the files (standard input's copy is shown as "-"); empty: the paths.
  std::string label1 = {};
  std::string label2 = {};
};

struct InteractiveResult {
  bool compared = false;      // false: aborted or failed; the store holds nothing to show
  std::string relatedness;    // empty, kNotRelated or kNotCloselyRelated
  Counters counters;          // removed, added, moved
  std::int64_t file1_lines = 0;  // N1 as loaded
  std::int64_t file2_lines = 0;  // N2 as loaded
  std::int64_t ratio_total = 0;  // N of the verdict: both files, and the no-differences line
  float ratio = 0.0f;            // x
  std::int64_t longest_record = 0;  // longest line record as loaded
  std::int64_t longest_line = 0;    // longest listing line, for sizing the views' buffers
  PreparedListings listings;     // Delta 1..D, Composite C..N
  std::string memory_box;        // the not-enough-memory box, when the load was given up
  std::string collision_box;     // kCollisionMessage when the Delta was cut
  std::string file1_title;       // the names shown, without their folders, for window titles
  std::string file2_title;
};

InteractiveResult CompareInteractive(const InteractiveRequest& request, LineStore& store,
                                     const MemoryProbe& memory, Host& host);

// The part of a path after its last "/".
std::string_view TitleName(std::string_view path);

}  // namespace parvex
