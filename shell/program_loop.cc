// The passes of the main loop.
#include "shell/program_loop.h"

#include <algorithm>
#include <string>

#include "shell/browse.h"
#include "shell/dialogs.h"
#include "shell/file_selection.h"
#include "shell/line_mode_switch.h"
#include "shell/program_compare.h"
#include "shell/program_menu.h"
#include "shell/saved_screen.h"

namespace parvex {
namespace {

// Reads the folder's listing for the pass, without the saved screen of the program.
void ReadPassListing(ProgramContext& program, PassListing& listing) {
  listing.directory = CurrentDirPath();
  GetDir(listing.list, listing.directory, program.host());
  std::vector<std::string>& names = listing.list.names;
  auto saved = std::find(names.begin(), names.end(), kSavedScreenFile);
  // Without a saved screen the rows stay as GetDir left them.
  if (saved == names.end()) return;
  names.erase(saved);
  // The rows must be built again from the shortened names, or the grid would still hold the erased
  // one.
  listing.list.rows = BuildGridRows(names);
  // A folder holding only the saved screen counts as empty, and MenuPass then ends the run.
  if (names.empty()) listing.directory.clear();
}

// The file selection of a pass: File1 and File2 chosen from the listing, or the abort.
void SelectPassFiles(ProgramContext& program, PassListing& listing) {
  SelectPurpose purpose =
      program.state.browse_mode ? SelectPurpose::kBrowse : SelectPurpose::kCompare;
  FileSelection chosen =
      SelectFiles(program.ui, program.views, listing.list, listing.directory, purpose);
  program.state.file1 = chosen.file1;
  program.state.file2 = chosen.file2;
  // Labels left from an earlier pass would hide the chosen paths, since ShownName prefers a label.
  program.state.label1.clear();
  program.state.label2.clear();
}

// What a pass leaves behind is dropped: the line store, the names.
void EndPass(ProgramContext& program) {
  program.store.ReleaseAll();
  program.state.file1.clear();
  program.state.file2.clear();
  program.state.label1.clear();
  program.state.label2.clear();
}

// Called only from MenuPass, so a first pass started from the command line keeps the block value
// it was given.
void SetDefaults(ProgramContext& program) {
  program.state.block_value = kDefaultBlockValue;
  ResetWorkingLine(program.ui);
}

void RunChosenFiles(ProgramContext& program) {
  if (program.state.browse_mode) {
    Browse(program);
  } else {
    CompareChosenFiles(program);
  }
}

}  // namespace

void MenuPass(ProgramContext& program, PassListing& listing) {
  UiContext& ui = program.ui;
  SetDefaults(program);
  ClearScreen(ui);
  // Drops an abort left by the last browse or comparison. It comes before the listing is read, so
  // that an abort raised during the reading still reaches MainLoop.
  program.host().ClearAbort();
  ReadPassListing(program, listing);
  PrepareEmptyScreen(ui);
  if (listing.list.names.empty()) {
    MsgWait(ui, std::string(kNoFilesText) + std::string(kNoFilesEnding), kNoFilesRow);
    program.host().RequestAbort();
    return;
  }
  // Options and assumptions choose neither browse nor compare, so the menu is shown again after
  // them.
  do {
    MainMenu(program);
    if (program.state.line_switch_requested) {
      // Reset first, so that one request makes one switch.
      program.state.line_switch_requested = false;
      SwitchLineMode(ui.terminal, ui.screen, WindowContent{},
                     FitRules{ui.screen.display.large_screen});
    }
  } while (!MainMenuDone(program));
}

void MainLoop(ProgramContext& program) {
  ProgramState& state = program.state;
  ApplyLineModeWish(program.terminal(), program.ui.screen.display);
  for (;;) {
    PassListing listing;
    // Kept in a local because the state's flag is cleared below, before the pass is over.
    bool first_from_command_line = state.from_command_line;
    if (!first_from_command_line) MenuPass(program, listing);
    // An abort seen here ends the run, while one raised by the file selection only ends the pass;
    // this test must therefore stay ahead of the ClearAbort below.
    if (state.quit_requested || program.host().aborted() || program.end_requested()) {
      EndPass(program);
      return;
    }
    if (first_from_command_line) {
      state.from_command_line = false;
    } else {
      SelectPassFiles(program, listing);
    }
    ClearScreen(program.ui);
    // No first file means nothing was chosen: the pass is skipped and the loop returns to the
    // menu.
    if (state.file1.empty()) program.host().RequestAbort();
    if (program.host().aborted()) {
      program.host().ClearAbort();
    } else {
      RunChosenFiles(program);
    }
    EndPass(program);
    // Only a requested end leaves here; a plain abort from the views goes on to the next menu.
    if (program.end_requested()) return;
  }
}

}  // namespace parvex
