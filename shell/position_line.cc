// ShowPosition: where the viewer stands, on the bottom frame row of its window.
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

}  // namespace

void ShowPosition(UiContext& ui, int window, int current, int last, int first_of_range) {
  if (window == kCompositeWindow) {
    current = current - first_of_range + 1;
    last = last - first_of_range + 1;
  }
  const std::string text =
      "    At Line" + SignedNumber(current) + " of" + SignedNumber(last) + "    ";
  const ScreenRect& rect = ui.screen.windows.rect(window);
  PrintAt(ui.cells(), text, 0, rect.bottom, CentredColumn(rect, text), ui.attributes().frame);
}

}  // namespace parvex
