// The pick boxes: framed menus of items in one or more columns with one item highlighted, and
// their help lines in a box below. Every menu of the interactive program is shown by PickBox
// from the built-in menu table.
#pragma once

#include "shell/ui_context.h"

namespace parvex {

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

struct PickResult {  // also declared in shell/view_port.h
  int item = 0;      // the item chosen (or highlighted when Esc was pressed)
  int exit_key = 0;  // 27 Esc, 13 Enter, a hot key's character code, 0 after a function key
};

// Shows menu with item highlighted (held between first_selectable and the last item) and
// runs it until the user picks or leaves. The screen under the box and its help lines is as
// before the call when it returns.
PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable);

}  // namespace parvex
