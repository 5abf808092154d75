// What the shell (start-up, main loop, file selection) needs of the views layer above it: the
// pick boxes, the service loop that shows a comparison or a browse, and the viewer's grid mode
// for the Select File window. The views library implements it; the program entry wires the two
// together, so that the shell never includes a header of the views.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "input/listed_records.h"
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

class LineStore;
class PrinterPorts;

// What a browse or a comparison hands to the views (ViewPort::RunServices). The line store's
// record array holds what the two views show: window 2 the Composite (or File1's lines),
// window 3 the Delta (or File2's lines, or the placeholder line of a missing File2).
struct ServiceRequest {
  bool browsing = false;
  std::string file1;  // as entered, with their folders ("-" for standard input)
  std::string file2;  // empty when one file is browsed
  std::int64_t first_view_first = 1;  // elements of window 2
  std::int64_t first_view_last = 0;
  std::int64_t second_view_first = 1;  // elements of window 3
  std::int64_t second_view_last = 0;
  int longest_line = 12;               // of the stored lines, for the sideways scroll
  bool ignore_case = false;            // the comparison ignored case
  int record_width = 5;                // number width of the records (RecordLayout::width)
  ListedRecords listed;                // how the comparison's records are shown
  const LineStore* store = nullptr;
  // F4: the option screen and the applier (the settings and ui updated); null: F4 does nothing.
  std::function<void(UiContext&)> change_options;
  // Option record 8 as it stands now: split views one above the other; null: side by side.
  std::function<bool()> split_option_ii;
  const PrinterPorts* ports = nullptr;  // for F6; null: the save and print service's default
};

class ViewPort {
 public:
  virtual ~ViewPort() = default;
  // PickBox of the pick-box table (views/pick_box.h).
  virtual PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable) = 0;
  // The viewer's grid mode for the Select File window; null where there is none.
  virtual FileGrid* SelectFileGrid() { return nullptr; }
  // The service loop after a browse or a comparison (the Function Bar, the two views, the
  // split views, options, save and print); returns when the user leaves the Function Bar with
  // Esc or the run was aborted. The views layer implements it; a port without views does
  // nothing.
  virtual void RunServices(UiContext& ui, const ServiceRequest& request) {
    (void)ui;
    (void)request;
  }
  // Further entries (the dispatch around Service, the grid of the Select File window) are
  // added here by the code that needs them.
};

}  // namespace parvex
