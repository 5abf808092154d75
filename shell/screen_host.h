// The host of the full-screen program: what the loading and the engine show while they work.
// Status texts ("<< Loading name >>", "<< Scanning name>>") stand on row 25 in the status
// colour (AttrNormal, the colour of the working line that shares the row); progress is the
// working line; failures and console lines, which the full screen has no console for, come in
// a message box; the interactive program asks nothing on Esc while it compares; and a fatal
// error is the fatal-error box, which releases the current line store and remembers whether
// the user chose to end the program. The terminal shows drawn cells only when asked, so a
// status is shown at once and progress at most every kProgressShownEvery.
#pragma once

#include <chrono>
#include <string_view>

#include "input/line_store.h"
#include "shell/shell_screen.h"
#include "shell/ui_context.h"
#include "toolbox/screen/terminal.h"
#include "toolbox/system/host.h"

namespace parvex {

constexpr int kStatusRow = 25;
constexpr std::chrono::milliseconds kProgressShownEvery{50};

class ScreenHost : public Host {
 public:
  ScreenHost(Terminal& terminal, ShellScreen& screen) : terminal_(terminal), screen_(screen) {}

  // The dialogs' context of the run (which holds this host); the working line and the message
  // boxes need it. Before it is set, progress shows nothing and messages go to the status line.
  void set_ui(UiContext* ui) { ui_ = ui; }
  // The line store of the current comparison or browse, released by the fatal-error box; null
  // when there is none.
  void set_line_store(LineStore* store) { store_ = store; }

  // True once the user answered a fatal-error box with A: the main loop ends the program.
  bool end_program_requested() const { return end_program_requested_; }
  void ClearEndProgramRequest() { end_program_requested_ = false; }

  void ShowStatus(std::string_view text) override;
  void ReportFailure(std::string_view text) override;
  void PrintLine(std::string_view text) override;
  void ProgressStep() override;
  bool PollAbort() override { return false; }
  void ShowFatalError(Status status, std::string_view label) override;

 private:
  Terminal& terminal_;
  ShellScreen& screen_;
  UiContext* ui_ = nullptr;
  LineStore* store_ = nullptr;
  bool end_program_requested_ = false;
  std::chrono::steady_clock::time_point progress_shown_{};
};

}  // namespace parvex
