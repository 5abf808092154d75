// The saved screen Parvex.scr: at start-up the rows of the screen that the program found are
// written, raw, to a file in the current directory (StartLines x 160 bytes, each cell's
// character byte then attribute byte, no header, no trailer); at exit the program goes back to
// the start-up directory, reads them back into the cells and deletes the file. The one cell
// model stands in for the colour and the monochrome text memory alike.
//
// The file is made new, private (mode 0600) and never through a symbolic link: a leftover
// regular file of an interrupted run is removed first, while a link of that name is left alone
// and never followed. A copy of the rows is also kept in memory; when the start-up directory
// cannot hold the file (read-only, no permission, a link in the way, the disk full), the
// program runs on with that copy alone, and the copy also stands in at exit for a file that
// cannot be read back.
//
// A failure to read or change the current directory comes back as a status: the program then
// stops at once with SavedScreenStopMessage.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/display_state.h"
#include "toolbox/screen/cell_store.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr const char* kSavedScreenFile = "Parvex.scr";
// A write that leaves the file short of the screen's rows.
constexpr Status kSavedScreenShort{Module::kSavedScreen, 10};

class SavedScreen {
 public:
  // SaveDosScreen: only when the display was found valid. Remembers the current directory.
  Status Save(const CellStore& cells, const DisplayState& display);
  // RestoreDosScreen: nothing unless the screen was saved.
  Status Restore(CellStore& cells);

  bool saved() const { return saved_; }
  // True when the rows were written to Parvex.scr (false: they are held in memory only).
  bool in_file() const { return in_file_; }
  // The start-up directory, as an absolute path.
  const std::string& start_directory() const { return start_directory_; }

 private:
  Status WriteFile(bool& created);
  void ReadFileBack(CellStore& cells);

  bool saved_ = false;
  bool in_file_ = false;
  std::vector<std::uint8_t> rows_;
  std::string start_directory_;
};

std::string SavedScreenStopMessage(Status status);

}  // namespace parvex
