// Realistic text lines for generated test files: sections of pseudo source code, of log
// lines and of prose, with words, numbers, indentation, some blank lines and the lines that
// repeat in real files ("}", "return result;", blank lines).
//
// A LineMaker draws all its choices from the SplitMix it is given, so the lines depend only
// on the seed. Every line is shorter than kMaxLineLength and holds only printable ASCII.
#pragma once

#include <cstdint>
#include <string>

#include "toolbox/system/split_mix.h"

namespace parvex {

class LineMaker {
 public:
  static constexpr std::size_t kMaxLineLength = 150;

  explicit LineMaker(SplitMix& random) : random_(random) {}

  // The next line of the file being made.
  std::string Next();

  // A line like the given one with one small edit: a number or a word replaced, a word added
  // or removed. The result always differs from the line.
  std::string Vary(const std::string& line);

 private:
  enum class Style { kSource, kLog, kProse };

  void StartSection();
  std::string SourceLine();
  std::string LogLine();
  std::string ProseLine();
  std::string Indent() const;
  std::string Number(int digits);
  std::string Timestamp();

  SplitMix& random_;
  Style style_ = Style::kSource;
  int section_left_ = 0;
  int depth_ = 0;
  int functions_ = 0;
  std::int64_t clock_ms_ = 0;  // log time since the first log line
};

}  // namespace parvex
