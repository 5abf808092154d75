// The main loop of the full-screen program: pass after pass of the main menu, the file
// selection and a browse or a comparison, until Esc in the main menu or an abort raised
// outside a pass (an empty folder) ends the run. A start from the command line skips the
// menu and the selection in its first pass and shows its files at once.
//
// Each pass reads the folder's listing before the menu and keeps it until the file selection
// is done; the line store is released at the end of every pass.
#pragma once

#include <string>

#include "shell/directory_list.h"
#include "shell/program_context.h"

namespace parvex {

constexpr std::string_view kNoFilesText = "Unable to locate any files in current Directory.";
constexpr std::string_view kNoFilesEnding =
    " Parvex expects to find files...Any key returns to DOS.";
constexpr int kNoFilesRow = 2;

// The folder's listing for one pass of the main loop. The program's own saved screen is not
// one of the user's files and is left out.
struct PassListing {
  DirectoryList list;
  std::string directory;  // the folder listed; empty when it holds no file
};

void MainLoop(ProgramContext& program);

// The menu part of a pass: defaults reset, the listing read, the screen prepared, then the
// main menu until it chooses browse or compare, or the run is to end. An empty folder says so
// and raises the abort, which ends the run.
void MenuPass(ProgramContext& program, PassListing& listing);

}  // namespace parvex
