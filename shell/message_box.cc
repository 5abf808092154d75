// MsgWait: a message in a centred box, closed by one key.
#include "shell/dialog_frame.h"
#include "shell/dialogs.h"

namespace parvex {

namespace {
// Remembers the cursor state, opens a box sized to the wrapped text, waits for one key, then
// closes the box and puts the cursor back.
constexpr std::string_view kLabel = "MsgWait";
}  // namespace

std::string MsgWait(UiContext& ui, std::string_view text, int top_row, int wrap_width) {
  const bool cursor_was_visible = ui.terminal.cursor().visible;
  HideCursor(ui);
  if (ui.message_beep) PlayTones(ui, kAttentionTones);

  std::vector<std::string> lines = WrapText(text, wrap_width);
  // An empty text still needs one line: lines.front() sets the width.
  if (lines.empty()) lines.emplace_back();
  const int top = top_row > 0 ? top_row : 1;
  const ScreenRect box =
      CentredBox(top, static_cast<int>(lines.front().size()), static_cast<int>(lines.size()));
  OpenRect(ui, box, kFrameSingle, kLabel);
  WriteInside(ui, box, lines, ui.attributes().bar);

  // Without this flush, a key typed earlier would close the box unread.
  ui.terminal.FlushKeys();
  std::string key = ui.terminal.WaitKey();

  CloseRect(ui, box, kLabel);
  ui.terminal.cursor().visible = cursor_was_visible;
  return key;
}

}  // namespace parvex
