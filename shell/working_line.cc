// The working line on row 25: a dot more at every step of a long job.
#include "shell/dialogs.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

namespace {

// The line and the column of its next dot live in DialogState, so progress carries over from one
// ShowWorking call to the next. ResetWorkingLine prepares that state without printing; ShowWorking
// adds a dot and prints all 80 columns.
constexpr std::string_view kFirstSweep = "   WORKING..";
constexpr std::string_view kLaterSweeps = "   Working..";
constexpr int kWorkingRow = 25;
constexpr int kFirstDotColumn = 13;
constexpr int kLineLength = 80;

void StartSweep(DialogState& state, std::string_view text) {
  state.working_line = std::string(text);
  state.working_line.resize(kLineLength, ' ');
  state.working_fill = kFirstDotColumn;
}

}  // namespace

void ResetWorkingLine(UiContext& ui) { StartSweep(ui.dialogs, kFirstSweep); }

void ShowWorking(UiContext& ui) {
  DialogState& state = ui.dialogs;
  if (state.working_line.size() != static_cast<std::size_t>(kLineLength)) {
    StartSweep(state, kFirstSweep);
  }
  // After the dot in column 80 the fill is 81, so this call starts a new sweep and puts its dot in
  // column 13.
  if (state.working_fill > kLineLength) StartSweep(state, kLaterSweeps);
  if (state.working_fill < kFirstDotColumn) state.working_fill = kFirstDotColumn;
  state.working_line[static_cast<std::size_t>(state.working_fill - 1)] = '.';
  ++state.working_fill;
  PrintAt(ui.cells(), state.working_line, 0, kWorkingRow, 1, ui.attributes().normal);
}

}  // namespace parvex
