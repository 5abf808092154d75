// The passes of the main loop.
#include "shell/program_loop.h"

#include <algorithm>
#include <string>

#include "shell/dialogs.h"
#include "shell/line_mode_switch.h"
#include "shell/program_menu.h"
#include "shell/saved_screen.h"
#include "toolbox/system/file_search.h"

namespace parvex {
namespace {

constexpr int kNormalFileAttributes = 0;

// True when the current folder holds an ordinary file besides the program's saved screen.
bool AnyFileInCurrentFolder() {
  std::vector<DirectoryEntry> entries;
  if (ReadMatchingEntries("*.*", kNormalFileAttributes, entries) != kOk) return false;
  return std::any_of(entries.begin(), entries.end(),
                     [](const DirectoryEntry& entry) { return entry.name != kSavedScreenFile; });
}

// Reads the folder's listing for the pass.
void ReadPassListing(ProgramContext&, PassListing& listing) {
  listing.any_file = AnyFileInCurrentFolder();
}

// The file selection of a pass: File1 and File2 chosen from the listing, or the abort.
void SelectPassFiles(ProgramContext& program, const PassListing&) {
  program.host().RequestAbort();
}

// What a pass leaves behind is dropped: the line store, the names.
void EndPass(ProgramContext& program) {
  program.store.ReleaseAll();
  program.state.file1.clear();
  program.state.file2.clear();
}

void SetDefaults(ProgramContext& program) {
  program.state.block_value = kDefaultBlockValue;
  ResetWorkingLine(program.ui);
}

void RunChosenFiles(ProgramContext& program) {
  // Browsing and comparing hand over to the views once they are wired in.
  (void)program;
}

}  // namespace

void ClearScreen(UiContext& ui) { ui.cells().Fill(kBlankChar, ui.attributes().normal); }

void PrepareEmptyScreen(UiContext& ui) {
  PrepareScreen(ui.terminal, ui.screen, WindowContent{}, FitRules{ui.screen.display.large_screen},
                ui.host);
}

void MenuPass(ProgramContext& program, PassListing& listing) {
  UiContext& ui = program.ui;
  SetDefaults(program);
  ClearScreen(ui);
  program.host().ClearAbort();
  ReadPassListing(program, listing);
  PrepareEmptyScreen(ui);
  if (!listing.any_file) {
    MsgWait(ui, std::string(kNoFilesText) + std::string(kNoFilesEnding), kNoFilesRow);
    program.host().RequestAbort();
    return;
  }
  do {
    MainMenu(program);
    if (program.state.line_switch_requested) {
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
    bool first_from_command_line = state.from_command_line;
    if (!first_from_command_line) MenuPass(program, listing);
    if (state.quit_requested || program.host().aborted()) {
      EndPass(program);
      return;
    }
    if (first_from_command_line) {
      state.from_command_line = false;
    } else {
      SelectPassFiles(program, listing);
    }
    ClearScreen(program.ui);
    if (state.file1.empty()) program.host().RequestAbort();
    if (program.host().aborted()) {
      program.host().ClearAbort();
    } else {
      RunChosenFiles(program);
    }
    EndPass(program);
  }
}

}  // namespace parvex
