// The Host of the command-line program: status texts, failures and console lines go to its
// Console, the progress display is the status line's row of dots, Esc is looked for on its
// keyboard, and the fatal-error box is drawn on the screen (or written to standard error).
//
// The host does not own the line store; AttachStore names the one the fatal-error box
// releases before it shows itself.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/console.h"
#include "cli/progress_line.h"
#include "input/line_store.h"
#include "toolbox/system/host.h"
#include "toolbox/screen/tty_key_input.h"

namespace parvex {

constexpr std::string_view kAbortQuestion = " Do you wish to abort--Y)es or N)o";

class CliHost : public Host {
 public:
  CliHost(Console& console, KeyInput& keys) : console_(console), keys_(keys) {
    if (!keys_.CanType()) NeverPoll();  // no Esc can come
  }

  void AttachStore(LineStore* store) { store_ = store; }
  Console& console() { return console_; }

  void ShowStatus(std::string_view text) override;
  void ReportFailure(std::string_view text) override;
  void PrintLine(std::string_view text) override;
  void PrintFailureLine(std::string_view text) override;
  // A listing line whose first cp437_bytes bytes are the number and mark columns.
  void PrintListingLine(std::string_view text, std::size_t cp437_bytes) override;
  // Listing lines as bytes made elsewhere (Console::ListingBytesForm), offered only while no
  // key can come: then polling for Esc between lines can never print, and lines handed over
  // in blocks land exactly where lines printed one by one would.
  bool ListingBytesForm(bool& utf8_marks) const { return !keys_.CanType() && console_.ListingBytesForm(utf8_marks); }
  void PrintListingBytes(std::string_view bytes) { console_.PrintListingBytes(bytes); }
  void ProgressStep() override;
  // On Esc: the two tones, the question on the status line, type-ahead discarded, and a
  // wait for the answer; Y or y aborts, any other key redraws the progress display.
  bool PollAbort() override;
  // Releases the whole line store, then shows the box; on a screen it waits for a key.
  void ShowFatalError(Status status, std::string_view label) override;

 private:
  Console& console_;
  KeyInput& keys_;
  LineStore* store_ = nullptr;
  ProgressLine progress_;
};

}  // namespace parvex
