// The shared steps of a run: applying the options, the request for the views, clearing and
// preparing the screen.
#include "shell/program_context.h"

#include <string>

#include "shell/option_screen.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

// Carries the option records of the profile into the running program and builds what the views and
// the screen need from them. The options are made first, because the dialogs, the display and the
// comparison settings are all fed from them. The views can call back into the same path while they
// run, so a change made there reaches the whole program.
void ApplyProgramOptions(ProgramContext& program) {
  program.options = ApplyOptions(program.profile, program.ui.screen.display.can_switch_lines);
  UseOptionSettings(program.options, program.ui);
  program.settings = CompareSettingsOf(program.options, program.settings);
}

ServiceRequest ServiceRequestFor(ProgramContext& program, bool browsing) {
  ServiceRequest request;
  request.browsing = browsing;
  request.file1 = ShownName(program.state.file1, program.state.label1);
  request.file2 = ShownName(program.state.file2, program.state.label2);
  request.store = &program.store;
  // Holds the program by reference, so the request must not be used after the ProgramContext is
  // gone.
  request.change_options = [&program](UiContext& ui) {
    TagBox(ui, program.profile);
    ApplyProgramOptions(program);
  };
  // Read at each call, not copied now, so a change made through change_options is seen.
  request.split_option_ii = [&program] { return program.options.split_option_ii; };
  return request;
}

void ClearScreen(UiContext& ui) { ui.cells().Fill(kBlankChar, ui.attributes().normal); }

void PrepareScreenFor(UiContext& ui, const WindowContent& content) {
  PrepareScreen(ui.terminal, ui.screen, content, FitRules{ui.screen.display.large_screen}, ui.host);
}

void PrepareEmptyScreen(UiContext& ui) { PrepareScreenFor(ui, WindowContent{}); }

void ClearStatusRow(UiContext& ui) {
  PrintAt(ui.cells(), std::string(kScreenColumns, ' '), 0, kStatusRow, 1, ui.attributes().normal);
}

}  // namespace parvex
