// The texts and geometry of the fatal-error box that both programs show for a failure a
// step cannot handle: the status met and the label of the reporting step. Drawing is left to
// each program's display; this is only what is drawn, and where.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "toolbox/system/status.h"

namespace parvex {

struct FatalBox {
  static constexpr int kTop = 4;     // frame rows 4 to 8, texts on rows 5 to 7
  static constexpr int kBottom = 8;
  std::array<std::string, 3> lines;  // number line, label line, question line
  int left = 0;                      // frame columns, counted from 1
  int right = 0;
  int text_column() const { return left + 1; }
};

// " Encountered a fatal error number" + the number with its sign position, " at " + label,
// "    R)etry or A)bort?     "; the frame spans 38 - len/2 to left + len + 2 for the first line.
FatalBox MakeFatalBox(Status status, std::string_view label);

}  // namespace parvex
