// The saved screen Parvex.scr: at start-up the rows of the screen that the program found are
// written, raw, to a file in the current directory (StartLines x 160 bytes, each cell's
// character byte then attribute byte, no header, no trailer); at exit the program goes back to
// the start-up directory, reads them back into the cells and deletes the file. The one cell
// model stands in for the colour and the monochrome text memory alike.
//
// A failure to open, create, write, read or close the file, or to read or change the current
// directory, comes back as a status: the program then stops at once with SavedScreenStopMessage.
#pragma once

#include <string>

#include "shell/display_state.h"
#include "toolbox/screen/cell_store.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr const char* kSavedScreenFile = "Parvex.scr";
// A write that leaves the file short of the screen's rows.
constexpr Status kSavedScreenShort = 10;

class SavedScreen {
 public:
  // SaveDosScreen: only when the display was found valid. Remembers the current directory and
  // replaces a file left over from an interrupted run.
  Status Save(const CellStore& cells, const DisplayState& display);
  // RestoreDosScreen: nothing unless the screen was saved.
  Status Restore(CellStore& cells);

  bool saved() const { return saved_; }
  // The start-up directory, as an absolute path.
  const std::string& start_directory() const { return start_directory_; }

 private:
  bool saved_ = false;
  int length_ = 0;
  std::string start_directory_;
};

std::string SavedScreenStopMessage(Status status);

}  // namespace parvex
