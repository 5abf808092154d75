// The command-line program's Host.
#include "cli/cli_host.h"

#include "toolbox/system/fatal_box.h"

namespace parvex {

// Passes the program's output to the console, tagging status texts as progress, failure or
// question, and turns Esc into a question that can stop the run. The methods share one status
// line, so the progress row is drawn again after a refusal.
void CliHost::ShowStatus(std::string_view text) { console_.ShowStatus(text, StatusKind::kProgress); }

void CliHost::ReportFailure(std::string_view text) {
  console_.ShowStatus(text, StatusKind::kFailure);
}

void CliHost::PrintLine(std::string_view text) { console_.PrintLine(text); }

void CliHost::PrintFailureLine(std::string_view text) { console_.PrintFailureLine(text); }

void CliHost::PrintListingLine(std::string_view text, std::size_t cp437_bytes) {
  console_.PrintListingLine(text, cp437_bytes);
}

void CliHost::ProgressStep() { console_.ShowStatus(progress_.Step(), StatusKind::kProgress); }

bool CliHost::PollAbort() {
  if (keys_.Poll() != kEscKey) return false;
  SoundTwoTones(console_);
  console_.ShowStatus(kAbortQuestion, StatusKind::kQuestion);
  keys_.Discard();
  int answer = keys_.Wait();
  if (answer == 'Y' || answer == 'y') return true;
  // Covers the question on the status line, and moves the progress display on by one step.
  ProgressStep();
  return false;
}

void CliHost::ShowFatalError(Status status, std::string_view label) {
  // No store may be attached, as when an error comes early.
  if (store_ != nullptr) store_->ReleaseAll();
  console_.ShowFatalBox(MakeFatalBox(status, label));
  if (console_.HasScreen()) keys_.Wait();
}

}  // namespace parvex
