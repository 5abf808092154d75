// The window table: the 13 numbered windows of the full-screen program for each of the line
// modes 25, 43 and 50, and the arrays they are read into (coordinates and titles of windows 0
// to 15). The arrays change during a run (FitWindow and the split views overwrite them);
// reading the table again restores them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "toolbox/screen/cell_store.h"

namespace parvex {

constexpr int kFilesWindow = 1;
constexpr int kCompositeWindow = 2;
constexpr int kDeltaWindow = 3;
constexpr int kSplitOptionIWindow = 4;
constexpr int kOptionWindow = 5;
constexpr int kHelpWindow = 6;
constexpr int kSplitIICompositeWindow = 7;
constexpr int kSplitIIDeltaWindow = 8;
constexpr int kSplitICompositeWindow = 9;
constexpr int kSplitIDeltaWindow = 10;
constexpr int kFileNameEntryWindow = 11;
constexpr int kSelectFileWindow = 12;
constexpr int kMainScreenWindow = 13;

constexpr int kWindowSlots = 16;  // windows 0 to 15 in memory

// The built-in coordinates of a window (1 to 13) in a line mode (50, else 43, else 25), and
// its title; an empty rectangle and title for any other window.
ScreenRect TableWindow(int line_mode, int window);
std::string_view TableTitle(int window);

class WindowTable {
 public:
  // Reads the count and the windows of the set for line_mode into the arrays.
  void Read(int line_mode);
  // Names the Select File window (count - 1) and the File Name Entry window (count - 2).
  void RecordSelectionWindows();

  int count() const { return count_; }
  int select_file_window() const { return select_file_; }
  int name_entry_window() const { return name_entry_; }

  // Windows outside 0 to 15 share the unused window 0.
  ScreenRect& rect(int window) { return rects_[Slot(window)]; }
  const ScreenRect& rect(int window) const { return rects_[Slot(window)]; }
  std::string& title(int window) { return titles_[Slot(window)]; }
  const std::string& title(int window) const { return titles_[Slot(window)]; }

 private:
  static int Slot(int window) { return window >= 0 && window < kWindowSlots ? window : 0; }
  std::array<ScreenRect, kWindowSlots> rects_{};
  std::array<std::string, kWindowSlots> titles_{};
  int count_ = 0;
  int select_file_ = kSelectFileWindow;
  int name_entry_ = kFileNameEntryWindow;
};

// What FitWindow needs to know of the program's state.
struct FitRules {
  bool large_screen = false;
  bool split_view = false;
  bool split_option_ii = false;  // one above the other; false with split_view: side by side
};

// Shrinks a window whose interior is taller than lines to lines rows. The Select File window
// first gets its full size back from the table. The Delta window keeps its bottom row (it
// stays at the foot of the screen), except in the side-by-side split; any other window keeps
// its top row.
void FitWindow(WindowTable& windows, int window, int lines, const FitRules& rules);

}  // namespace parvex
