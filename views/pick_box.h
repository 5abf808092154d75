// The pick boxes: framed menus of items in one or more columns with one item highlighted, and
// their help lines in a box below. Every menu of the interactive program is shown by PickBox
// from the built-in menu table.
#pragma once

#include <vector>

#include "shell/ui_context.h"
#include "shell/view_port.h"  // the menu numbers and PickResult
#include "toolbox/screen/cell_store.h"

namespace parvex {

// Shows menu with item highlighted (held between first_selectable and the last item) and
// runs it until the user picks or leaves. The screen under the box and its help lines is as
// before the call when it returns.
PickResult PickBox(UiContext& ui, int menu, int item, int first_selectable);

// Where the items of a box go: rows per column, columns, the start column of each, and the
// items on one page (filled top to bottom, then left to right).
struct PickLayout {
  int rows = 1;
  int item_width = 0;
  int columns = 1;
  int gap = 1;
  std::vector<int> column_starts;
  int per_page() const { return rows * columns; }
};

// The layout of item_count items of item_width characters in box: width w = right - left - 3,
// rows r = bottom - top - 1; columns w / (width + 1), no more than the item count needs and at
// least 1; gap (w mod ((width + 1) x columns)) / columns, at least 1; the first column starts
// at left + 2, each further one item_width + gap after the one before.
PickLayout LayOutPickBox(const ScreenRect& box, int item_count, int item_width);

}  // namespace parvex
