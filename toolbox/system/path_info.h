// What stands at a path, and its size: the directory look-up that the file checks make
// before they open anything. Unlike the yes/no questions of file_tests.h it tells a missing
// path apart from a look-up that failed.
#pragma once

#include <cstdint>
#include <string_view>

#include "toolbox/system/status.h"

namespace parvex {

enum class PathKind {
  kMissing,    // nothing by that name (or a directory of the path is missing)
  kRegular,    // an ordinary file
  kDirectory,
  kOther,      // FIFO, device, socket
};

struct PathInfo {
  PathKind kind = PathKind::kMissing;
  std::int64_t size = 0;  // bytes of an ordinary file, else 0
};

// Fills info. A missing path is no failure (kOk, kMissing); any other refusal of the
// system (no permission on a directory of the path, a loop of links) gives its status.
Status LookUpPath(std::string_view path, PathInfo& info);

}  // namespace parvex
