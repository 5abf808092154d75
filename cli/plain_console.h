// The console when standard output is not a terminal (or the terminal cannot place the
// cursor): standard output carries exactly the results, the console lines of listings,
// warnings and the relatedness text, each ended by a line feed, and never an escape sequence.
// Failures and questions of the status line, failure lines (a refused file, too little
// memory, the abort line), the usage screen and the fatal-error box go to standard error as
// lines; a failure line right after the same failure on the status line is written once.
// Progress and other status texts go nowhere; there are no tones.
#pragma once

#include "cli/console.h"
#include "toolbox/screen/tty_output.h"

namespace parvex {

class PlainConsole : public Console {
 public:
  // utf8: the locale's codeset is UTF-8, so code page 437 marks are written in UTF-8.
  PlainConsole(ByteSink& out, ByteSink& err, bool utf8) : out_(out), err_(err), utf8_(utf8) {}
  ~PlainConsole() override { Finish(); }

  bool HasScreen() const override { return false; }
  void Start() override {}
  void PrintListingLine(std::string_view text, std::size_t cp437_bytes) override;
  bool ListingBytesForm(bool& utf8_marks) const override {
    utf8_marks = utf8_;
    return true;
  }
  void PrintListingBytes(std::string_view bytes) override;
  void PrintFailureLine(std::string_view text) override;
  void ShowStatus(std::string_view text, StatusKind kind) override;
  void ClearStatus() override {}
  void ShowPage(const std::vector<ScreenRow>& rows) override;
  void ShowFatalBox(const FatalBox& box) override;
  void Tone(int, double) override {}
  void Finish() override;

 private:
  // Flushes standard output first, so that lines of both streams keep their order.
  void ErrorLine(std::string_view text);

  ByteSink& out_;
  ByteSink& err_;
  bool utf8_;
  std::string line_;  // the marks of the line being written, kept for its capacity
  std::string last_failure_;  // the status-line failure just written, until the next line
};

}  // namespace parvex
