// What the shell (start-up, main loop, file selection) needs of the views layer above it: the
// pick boxes, the service loop that shows a comparison or a browse, and the viewer's grid mode
// for the Select File window. The views library implements it; the program entry wires the two
// together, so that the shell never includes a header of the views.
#pragma once

#include "shell/file_selection_grid.h"
#include "shell/ui_context.h"

namespace parvex {

// The menus of the pick-box table and what a pick box answers.
constexpr int kMainMenu = 0;
constexpr int kPrintOrSaveMenu = 1;
constexpr int kAssumptionsMenu = 4;
constexpr int kFunctionBarMenu = 5;
constexpr int kBrowseFunctionBarMenu = 6;  // menu 5 without its last item
constexpr int kPrinterMenu = 7;
constexpr int kWhichListingMenu = 8;

constexpr int kExitEsc = 27;
constexpr int kExitEnter = 13;
constexpr int kExitFunctionKey = 0;

struct PickResult {
  int item = 0;      // the item chosen (or highlighted when Esc was pressed)
  int exit_key = 0;  // 27 Esc, 13 Enter, a hot key's character code, 0 after a function key
};


class ViewPort {
 public:
  virtual ~ViewPort() = default;
  // PickBox of the pick-box table (views/pick_box.h).
  virtual PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable) = 0;
  // The viewer's grid mode for the Select File window; null where there is none.
  virtual FileGrid* SelectFileGrid() { return nullptr; }
  // Further entries (the dispatch around Service, the grid of the Select File window) are
  // added here by the code that needs them.
};

}  // namespace parvex
