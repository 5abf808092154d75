// ShowPosition: where the viewer stands, on the bottom frame row of its window.
#include <cstdint>

#include "shell/dialog_frame.h"
#include "shell/dialogs.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

namespace {

// A number as the position line writes it: a leading blank, or its minus sign.
std::string SignedNumber(int n) {
  std::string text(n >= 0 ? 1 : 0, ' ');
  text += std::to_string(n);
  return text;
}

// Cells at each end of the bottom row that hold the viewer's scroll marks.
constexpr int kScrollMarkCells = 6;

// The horizontal frame character that goes with a bottom-left corner; 0 for any other cell.
std::uint8_t HorizontalOfCorner(std::uint8_t corner) {
  switch (corner) {
    case 0xC0: case 0xD3: return kSingleHorizontal;  // └ ╙
    case 0xC8: case 0xD4: return kDoubleHorizontal;  // ╚ ╘
    default: return 0;
  }
}

// The frame row between the scroll marks drawn again, so that a shorter position text leaves
// none of a longer one's blanks behind.
void RedrawFrameBetweenMarks(UiContext& ui, const ScreenRect& rect) {
  std::uint8_t horizontal = HorizontalOfCorner(ui.cells().Char(0, rect.bottom, rect.left));
  if (horizontal == 0) return;
  for (int column = rect.left + 1 + kScrollMarkCells; column < rect.right - kScrollMarkCells;
       ++column) {
    long offset = CellStore::CellOffset(0, rect.bottom, column);
    ui.cells().ForgetCharacter(offset);
    ui.cells().SetCell(offset, horizontal, ui.attributes().frame);
  }
}

}  // namespace

void ShowPosition(UiContext& ui, int window, int current, int last, int first_of_range) {
  if (window == kCompositeWindow) {
    current = current - first_of_range + 1;
    last = last - first_of_range + 1;
  }
  const std::string text =
      "    At Line" + SignedNumber(current) + " of" + SignedNumber(last) + "    ";
  const ScreenRect& rect = ui.screen.windows.rect(window);
  RedrawFrameBetweenMarks(ui, rect);
  PrintAt(ui.cells(), text, 0, rect.bottom, CentredColumn(rect, text), ui.attributes().frame);
}

}  // namespace parvex
