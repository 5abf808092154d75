// Loading the browsed files and handing them to the views.
#include "shell/browse.h"

#include "input/browse_input.h"
#include "shell/dialogs.h"

namespace parvex {

void Browse(ProgramContext& program) {
  UiContext& ui = program.ui;
  ProgramState& state = program.state;
  BrowseRequest request{state.file1, state.file2, program.settings, state.label1, state.label2};
  BrowseResult loaded = BrowseFiles(request, program.store, program.memory, program.host());
  if (!loaded.memory_box.empty()) MsgWait(ui, loaded.memory_box);
  if (!loaded.loaded || program.host().aborted()) return;
  WindowContent content;
  content.delta_lines = static_cast<int>(loaded.first_count);
  content.composite_lines = static_cast<int>(loaded.second_count);
  PrepareScreenFor(ui, content);
  ClearStatusRow(ui);
  // Window 2 shows File1's lines (the second block), window 3 File2's (the first block).
  ServiceRequest view = ServiceRequestFor(program, true);
  view.first_view_first = loaded.first_count + 1;
  view.first_view_last = loaded.total;
  view.second_view_first = 1;
  view.second_view_last = loaded.first_count;
  view.longest_line = static_cast<int>(loaded.longest);
  program.views.RunServices(ui, view);
}

}  // namespace parvex
