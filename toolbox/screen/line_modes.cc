// Line-mode switches on the terminal layer: the rows shown, the cleared cells, the cursor.
#include "toolbox/screen/line_modes.h"

#include "toolbox/screen/video.h"

namespace parvex {
namespace {

// Switches the terminal between text modes by clearing the cells, setting the row count and
// resetting the cursor's place and shape. The two large-mode calls share SetLargeMode, which first
// derives the adapter from the display size and can refuse before anything is changed.
void SetTextMode(Terminal& terminal, int rows, int cursor_start, int cursor_stop) {
  terminal.cells().Fill(kBlankChar, kPlainAttribute);
  terminal.set_line_mode(rows);
  CursorState& cursor = terminal.cursor();
  cursor.row = 1;
  cursor.column = 1;
  cursor.start_line = cursor_start;
  cursor.stop_line = cursor_stop;
}

Status SetLargeMode(Terminal& terminal, int wanted_rows) {
  Adapter adapter = AdapterOf(terminal.Size());
  if (adapter == Adapter::kCga) return kNoLargeMode;
  // Only a VGA gets the rows asked for: a wish for 50 becomes 43 on the other adapter left here.
  int rows = adapter == Adapter::kVga ? wanted_rows : kLines43;
  SetTextMode(terminal, rows, kLargeModeCursorStart, kLargeModeCursorStop);
  return kOk;
}

}  // namespace

Status SetLines43(Terminal& terminal) { return SetLargeMode(terminal, kLines43); }

Status SetLines50(Terminal& terminal) { return SetLargeMode(terminal, kLines50); }

void SetMode80x25(Terminal& terminal) {
  SetTextMode(terminal, kLines25, kTextModeCursorStart, kTextModeCursorStop);
}

}  // namespace parvex
