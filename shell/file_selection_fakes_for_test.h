// For tests of the file selection: a grid that moves one name at a time over the listing (the
// viewer's own grid is tested with the viewer), a view port that offers it, and a terminal
// that keeps the screen as it was at every key the program waited for.
#pragma once

#include <string>
#include <vector>

#include "shell/directory_list.h"
#include "shell/file_selection_grid.h"
#include "shell/view_port.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

class StepGrid : public FileGrid {
 public:
  static constexpr int kBottomOfData = 2;
  static constexpr int kTopOfData = 3;

  void Start(UiContext& ui, const ScreenRect& window, std::string_view title,
             const std::vector<std::string>& rows) override {
    ++starts;
    window_ = window;
    rows_ = &rows;
    PrintAt(ui.cells(), title, 0, window.top, window.left + 2, ui.attributes().frame);
    for (std::size_t i = 0; i < rows.size() && window.top + 1 + static_cast<int>(i) < window.bottom;
         ++i) {
      PrintAt(ui.cells(), rows[i], 0, window.top + 1 + static_cast<int>(i), window.left + 1,
              ui.attributes().normal);
    }
    index_ = 0;
  }
  int Move(UiContext&, char scan) override {
    int last = Count() - 1;
    switch (scan) {
      case kScanRight: if (index_ == last) return kBottomOfData; ++index_; return 0;
      case kScanLeft: if (index_ == 0) return kTopOfData; --index_; return 0;
      case kScanDown: index_ = std::min(last, index_ + kListingNamesPerRow); return 0;
      case kScanUp: index_ = std::max(0, index_ - kListingNamesPerRow); return 0;
      case kScanCtrlEnd: index_ = last; return 0;
      default: index_ = 0; return 0;
    }
  }
  void GoTo(UiContext&, GridCell cell) override {
    index_ = (cell.row - 1) * kListingNamesPerRow + cell.column - 1;
  }
  GridCell Current() const override {
    return {index_ / kListingNamesPerRow + 1, index_ % kListingNamesPerRow + 1};
  }
  ScreenRect window() const { return window_; }
  int starts = 0;

 private:
  int Count() const {
    if (rows_ == nullptr || rows_->empty()) return 0;
    int count = static_cast<int>(rows_->size() - 1) * kListingNamesPerRow;
    const std::string& last = rows_->back();
    for (int c = 0; c < kListingNamesPerRow; ++c) {
      if (last.substr(static_cast<std::size_t>(c * kListingColumnStep), kListingCellWidth) !=
          std::string(kListingCellWidth, ' ')) {
        ++count;
      }
    }
    return count;
  }
  ScreenRect window_{};
  const std::vector<std::string>* rows_ = nullptr;
  int index_ = 0;
};

class GridViewPort : public ViewPort {
 public:
  PickResult PickBox(UiContext&, int, int item, int) override { return {item, kExitEsc}; }
  FileGrid* SelectFileGrid() override { return &grid; }
  StepGrid grid;
};

// Queues text as keys typed after the type-ahead is emptied, one per character.
inline void QueueLateText(HeadlessTerminal& terminal, std::string_view text) {
  for (char c : text) terminal.QueueLateKeys({PlainKey(c)});
}

// Keeps the screen's text at every key read, so that a test can see each box that was shown.
class WitnessTerminal : public HeadlessTerminal {
 public:
  std::string WaitKey() override {
    screens.push_back(Dump());
    return HeadlessTerminal::WaitKey();
  }
  bool Showed(std::string_view text) const {
    for (const std::string& s : screens) {
      if (s.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> screens;
};

}  // namespace parvex
