// The state of one run of the full-screen program that the start-up, the main loop and its
// passes share: why the run ends, what the next pass does, the two file names and the block
// size of the comparison. The abort signal is the host's (Host::aborted).
#pragma once

#include <string>

#include "shell/command_line.h"

namespace parvex {

constexpr int kMainMenuFirstItem = 1;
constexpr int kMainMenuBrowseItem = 2;

struct ProgramState {
  bool quit_requested = false;     // Esc in the main menu: the one normal end of a run
  bool from_command_line = false;  // the first pass uses the command line's names
  bool browse_mode = false;
  bool compare_mode = false;
  bool line_switch_requested = false;  // the options changed the wish for the large mode
  std::string file1;
  std::string file2;  // empty: one file is browsed
  // The names shown for the files when they are not the paths read: "-" for standard input,
  // whose copy the path opens. Empty: the path is the name.
  std::string label1;
  std::string label2;
  int block_value = kDefaultBlockValue;
  int menu_item = kMainMenuBrowseItem;  // the main menu's highlight, kept between passes
};

// The name a file is shown by.
inline const std::string& ShownName(const std::string& path, const std::string& label) {
  return label.empty() ? path : label;
}

}  // namespace parvex
