// The full-screen host's status line, messages, progress and fatal-error box.
#include "shell/screen_host.h"

#include <string>

#include "shell/dialogs.h"
#include "shell/fatal_error_screen.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

namespace {
constexpr std::size_t kStatusWidth = 80;
}  // namespace

void ScreenHost::ShowStatus(std::string_view text) {
  std::string field(text.substr(0, kStatusWidth));
  // Padding to the full 80 columns wipes what a longer earlier text left on the row.
  field.resize(kStatusWidth, ' ');
  PrintAt(terminal_.cells(), field, 0, kStatusRow, 1, screen_.display.attributes.normal);
  terminal_.Present();
}

void ScreenHost::ReportFailure(std::string_view text) {
  if (ui_ == nullptr) {
    ShowStatus(text);
    return;
  }
  MsgWait(*ui_, text);
}

void ScreenHost::PrintLine(std::string_view text) { ReportFailure(text); }

void ScreenHost::ProgressStep() {
  if (ui_ == nullptr) return;
  ShowWorking(*ui_);
  auto now = std::chrono::steady_clock::now();
  // The working line is already drawn in the cells; only presenting it waits. The time is noted
  // only when it is presented: with steps every 20 ms, those at 20 and 40 ms return here and the
  // one at 60 ms shows.
  if (now - progress_shown_ < kProgressShownEvery) return;
  progress_shown_ = now;
  terminal_.Present();
}

void ScreenHost::ShowFatalError(Status status, std::string_view label) {
  FatalBoxAnswer answer =
      FatalErrorBox(terminal_, screen_.display.attributes, store_, status, label);
  // The flag is only ever set here, so a later box answered otherwise does not take the request
  // back.
  if (answer == FatalBoxAnswer::kEndProgram) end_program_requested_ = true;
}

}  // namespace parvex
