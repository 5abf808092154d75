// The program around the core. Loading, the engine and the listings talk to the user only
// through a Host: the status line, console lines, the progress display, the Esc check with its
// abort prompt, and the fatal-error box. Each program (command line, full screen, tests)
// supplies its own.
//
// The abort signal is the one way by which any step ends the current activity in an orderly
// way: RequestAbort sets it on a refusal, on a Y to the abort prompt and after every fatal
// error; the core tests aborted() after every call that can set it; the program clears it when
// it starts a new activity (the next command, the next pass of the main menu).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolbox/system/status.h"

namespace parvex {

class Host {
 public:
  virtual ~Host() = default;

  // Writes text on the status line (set into the 80-character field by the host).
  virtual void ShowStatus(std::string_view text) = 0;
  // A status-line text that reports a failure (a refused file, too little memory, ...).
  // A host without a screen sends it to standard error.
  virtual void ReportFailure(std::string_view text) { ShowStatus(text); }
  // Prints one console line.
  virtual void PrintLine(std::string_view text) = 0;
  // A console line that reports a failure (too little memory, a refused file, an abort).
  // A host without a screen sends it to standard error.
  virtual void PrintFailureLine(std::string_view text) { PrintLine(text); }
  // Prints a listing line whose first mark_columns bytes are its number and marks, in code
  // page 437 (a host on a UTF-8 terminal shows them as their glyphs); the rest is the file's
  // own text and is written unchanged.
  virtual void PrintListingLine(std::string_view line, std::size_t mark_columns) {
    (void)mark_columns;
    PrintLine(line);
  }
  // Advances the progress display.
  virtual void ProgressStep() = 0;
  // Polls the keyboard once. On Esc it asks whether to abort; returns true when the user
  // answered Y. Never waits when no key is pressed.
  virtual bool PollAbort() = 0;
  // Shows the fatal-error box for status and label; the host releases the line store first.
  virtual void ShowFatalError(Status status, std::string_view label) = 0;

  // Polls for Esc and requests the abort on a Y. Returns aborted().
  bool CheckAbort() {
    if (!abort_flag_ && polls_ && PollAbort()) abort_flag_ = true;
    return abort_flag_;
  }
  // Reports a failure that the calling step cannot handle: the box, then an orderly abort,
  // so that line data is never used again in this run.
  void Fail(Status status, std::string_view label) {
    ShowFatalError(status, label);
    abort_flag_ = true;
  }
  bool aborted() const { return abort_flag_; }
  void RequestAbort() { abort_flag_ = true; }
  void ClearAbort() { abort_flag_ = false; }

 protected:
  // For a host whose PollAbort can never answer true (no key can come): CheckAbort then
  // leaves it uncalled, at every step of a walk and every listed line.
  void NeverPoll() { polls_ = false; }

 private:
  bool abort_flag_ = false;
  bool polls_ = true;
};

// A host that shows nothing and never aborts by itself; records the last fatal error.
class QuietHost : public Host {
 public:
  void ShowStatus(std::string_view) override {}
  void PrintLine(std::string_view) override {}
  void ProgressStep() override {}
  bool PollAbort() override { return false; }
  void ShowFatalError(Status status, std::string_view label) override {
    last_fatal_status = status;
    last_fatal_label = std::string(label);
    ++fatal_count;
  }
  Status last_fatal_status;
  std::string last_fatal_label;
  int fatal_count = 0;
};

}  // namespace parvex
