// Advancing the progress display.
#include "cli/progress_line.h"

#include "cli/console.h"

namespace parvex {

ProgressLine::ProgressLine() : line_(StatusField(kStart)) {}

const std::string& ProgressLine::Step() {
  // The 68th step fills column 80 and leaves position_ at 81, so the 69th starts again from kStart
  // with a dot in column 13.
  if (position_ > kLastDotColumn) {
    line_ = StatusField(kStart);
    position_ = kFirstDotColumn;
  }
  if (position_ < kFirstDotColumn) position_ = kFirstDotColumn;
  // Columns count from 1, so column 13 is index 12.
  line_[static_cast<std::size_t>(position_ - 1)] = '.';
  ++position_;
  return line_;
}

}  // namespace parvex
