// The comparison of a pass and its hand-over to the views.
#include "shell/program_compare.h"

#include "engine/relatedness.h"
#include "listing/interactive_comparison.h"
#include "shell/dialogs.h"

namespace parvex {

// Runs as one sequence with early exits: the comparison fills the store, its boxes are shown, the
// screen is fitted to the line counts, and RunServices gets the line ranges to show.
void CompareChosenFiles(ProgramContext& program) {
  UiContext& ui = program.ui;
  ProgramState& state = program.state;
  InteractiveRequest request{state.file1, state.file2, program.settings, state.label1,
                             state.label2};
  // The block size in the run's state replaces whatever the settings held.
  request.settings.block_size = state.block_value;
  InteractiveResult result =
      CompareInteractive(request, program.store, program.memory, program.host());
  if (!result.memory_box.empty()) MsgWait(ui, result.memory_box);
  // Tested after the memory box, so its message is seen even when nothing was compared; an abort
  // also stops here, before the screen is prepared.
  if (!result.compared || program.host().aborted()) return;
  if (!result.collision_box.empty()) MsgWait(ui, result.collision_box);
  const PreparedListings& listings = result.listings;
  WindowContent content;
  content.delta_lines = static_cast<int>(listings.delta_count);
  // Both ends are inclusive: first 101 and last 250 make 150 lines.
  content.composite_lines =
      static_cast<int>(listings.composite_last - listings.composite_first + 1);
  PrepareScreenFor(ui, content);
  if (!result.relatedness.empty()) MsgWait(ui, WarningBoxText(result.relatedness));
  ClearStatusRow(ui);
  ServiceRequest view = ServiceRequestFor(program, false);
  view.first_view_first = listings.composite_first;
  view.first_view_last = listings.composite_last;
  // Delta lines are numbered from 1, so their count is also the last line.
  view.second_view_first = 1;
  view.second_view_last = listings.delta_count;
  view.longest_line = static_cast<int>(result.longest_record);
  view.ignore_case = !request.settings.case_sensitive;
  view.record_width = listings.layout.width;
  view.listed = ListedRecordsOf(listings);
  program.views.RunServices(ui, view);
}

}  // namespace parvex
