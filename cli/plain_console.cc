// The plain console: lines on standard output, failures on standard error.
#include "cli/plain_console.h"

#include <algorithm>

#include "toolbox/screen/cp437.h"

namespace parvex {

// Splits console traffic between the output sink, which gets listings, and the error sink, which
// gets failures, questions and pages. ShowStatus remembers a failure in last_failure_,
// PrintFailureLine drops the same text once, and listing output in between forgets it. Error lines
// go through ErrorLine, which flushes both sinks.
void PlainConsole::PrintListingLine(std::string_view text, std::size_t cp437_bytes) {
  last_failure_.clear();
  std::size_t marks = utf8_ ? std::min(cp437_bytes, text.size()) : 0;
  if (marks) {
    line_.clear();
    AppendCp437AsUtf8(line_, text.substr(0, marks));
    out_.Write(line_);
  }
  out_.Write(text.substr(marks));
  out_.Write("\n");
}

void PlainConsole::PrintListingBytes(std::string_view bytes) {
  if (bytes.empty()) return;
  last_failure_.clear();
  out_.Write(bytes);
}

void PlainConsole::PrintFailureLine(std::string_view text) {
  // Compared before the clear, which would erase the text to compare with.
  bool shown = text == last_failure_;
  last_failure_.clear();
  if (!shown) ErrorLine(text);
}

void PlainConsole::ShowStatus(std::string_view text, StatusKind kind) {
  if (kind == StatusKind::kProgress) return;
  ErrorLine(text);
  last_failure_ = kind == StatusKind::kFailure ? std::string(text) : std::string();
}

void PlainConsole::ShowPage(const std::vector<ScreenRow>& rows) {
  if (rows.empty()) return;
  // Rows must come in ascending order: rows 3 and 6 get two empty lines between them, and nothing
  // is written for rows above the first.
  int row = rows.front().row;
  for (const ScreenRow& shown : rows) {
    for (; row < shown.row; ++row) ErrorLine("");
    ErrorLine(shown.text);
    ++row;
  }
}

void PlainConsole::ShowFatalBox(const FatalBox& box) {
  for (const std::string& line : box.lines) ErrorLine(line);
}

void PlainConsole::Finish() {
  out_.Flush();
  err_.Flush();
}

void PlainConsole::ErrorLine(std::string_view text) {
  out_.Flush();
  err_.Write(text);
  err_.Write("\n");
  err_.Flush();
}

}  // namespace parvex
