// The progress display of the status line: "   Working.." padded to 80 characters, with one
// more dot at each step from column 13 to column 80, after which it starts again.
#pragma once

#include <string>
#include <string_view>

namespace parvex {

class ProgressLine {
 public:
  static constexpr std::string_view kStart = "   Working..";
  static constexpr int kFirstDotColumn = 13;
  static constexpr int kLastDotColumn = 80;

  ProgressLine();
  // Puts the next dot and returns the line to show.
  const std::string& Step();

 private:
  std::string line_;
  int position_ = 0;  // column of the next dot; 0 before the first step
};

}  // namespace parvex
