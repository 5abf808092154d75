// Placement, screen-stack bookkeeping and small helpers of the dialogs.
#include "shell/dialog_frame.h"

#include <algorithm>
#include <cctype>

#include "toolbox/screen/screen_stack.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

// Places dialog boxes, keeps what they cover on the screen stack, and fills them with text. The
// opening and closing calls share the depth in ui.screen: OpenRect raises it and saves into that
// slot, and CloseRect restores from the same slot before lowering it. Boxes must therefore close
// in reverse order of opening, each with the rectangle it was opened with.
ScreenRect CentredBox(int top, int content_width, int content_lines) {
  int width = std::clamp(content_width, 0, kWidestContent);
  ScreenRect rect;
  rect.top = top;
  rect.left = std::max(1, kCentreColumn - width / 2);
  // Leaves width columns between the frame columns: width 30 gives left 25 and right 56, and width
  // 78 gives 1 and 80.
  rect.right = rect.left + width + 1;
  rect.bottom = top + content_lines + 1;
  return rect;
}

void SaveRect(UiContext& ui, const ScreenRect& rect, int frame_style, std::string_view label) {
  Status status = ScreenStack(ui.cells(), ui.attributes().frame, ui.screen.stack, kStackSave, 0,
                              rect.top, rect.left, rect.bottom, rect.right, ui.screen.depth,
                              frame_style);
  if (status.number() > 0) ui.host.Fail(status, label);
}

void OpenRect(UiContext& ui, const ScreenRect& rect, int frame_style, std::string_view label) {
  // Stays raised even when the save fails, so the matching CloseRect still balances it.
  ++ui.screen.depth;
  SaveRect(ui, rect, frame_style, label);
}

void CloseRect(UiContext& ui, const ScreenRect& rect, std::string_view label) {
  Status status = ScreenStack(ui.cells(), ui.attributes().frame, ui.screen.stack, kStackRestore,
                              0, rect.top, rect.left, rect.bottom, rect.right, ui.screen.depth,
                              0);
  if (status.number() > 0) ui.host.Fail(status, label);
  // Comes after the restore, which needs the old depth to find its slot.
  --ui.screen.depth;
}

void WriteInside(UiContext& ui, const ScreenRect& rect, std::span<const std::string> lines,
                 Attribute attribute) {
  // The lower limit of 0 keeps a very narrow box from turning a negative width into a huge
  // unsigned one.
  const std::size_t width = static_cast<std::size_t>(std::max(0, rect.width() - 2));
  int row = rect.top + 1;
  for (const std::string& line : lines) {
    std::string shown = line.substr(0, width);
    // Padding with blanks overwrites whatever stood in the rest of the row.
    shown.resize(width, ' ');
    PrintAt(ui.cells(), shown, 0, row++, rect.left + 1, attribute);
  }
}

int CentredColumn(const ScreenRect& rect, std::string_view text) {
  // Each half is rounded down separately: left 25, right 56 and 5 characters give 15 - 2 + 25 =
  // 38.
  return (rect.right - rect.left) / 2 - static_cast<int>(text.size()) / 2 + rect.left;
}

void PlayTones(UiContext& ui, std::span<const Tone> tones) {
  for (const Tone& tone : tones) ui.terminal.Sound(tone);
}

void ShowCursorAt(UiContext& ui, int row, int column) {
  CursorState& cursor = ui.terminal.cursor();
  cursor.row = row;
  cursor.column = column;
  cursor.start_line = ui.screen.display.cursor_start;
  cursor.stop_line = ui.screen.display.cursor_stop;
  cursor.visible = true;
}

// Leaves position and shape as they were.
void HideCursor(UiContext& ui) { ui.terminal.cursor().visible = false; }

std::string UpperCaseKey(std::string key) {
  // The cast is needed because toupper is undefined for negative character values.
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

}  // namespace parvex
