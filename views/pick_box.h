// The pick boxes: framed menus of items in one or more columns with one item highlighted, and
// their help lines in a box below. Every menu of the interactive program is shown by PickBox
// from the built-in menu table.
#pragma once

#include "shell/ui_context.h"
#include "shell/view_port.h"  // the menu numbers and PickResult

namespace parvex {

// Shows menu with item highlighted (held between first_selectable and the last item) and
// runs it until the user picks or leaves. The screen under the box and its help lines is as
// before the call when it returns.
PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable);

}  // namespace parvex
