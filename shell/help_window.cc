// HelpWindow: a topic's lines of the profile's help text in window 6, with a bar the cursor
// keys move, closed by Esc.
#include <algorithm>

#include "shell/dialog_frame.h"
#include "shell/dialogs.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {

namespace {

// Shows a range of help lines in a framed window sized to the lines actually read, and moves a
// highlight bar over them until Esc. The topic is read before the window is opened, because the
// number of lines sets its height. Without help text it shows a message and requests an abort
// instead.
constexpr std::string_view kReadLabel = "HelpWindow";
constexpr std::string_view kWindowLabel = "HelpWind";
constexpr std::string_view kNoProfileText = "Unable to locate the profile  ";
constexpr std::string_view kTitle = "< Help Screen >";
constexpr std::string_view kExitLine = "< Press \"Esc\" to exit Help screen >";
constexpr int kMostLines = 20;
constexpr Attribute kTextAttribute = 0x07;
constexpr Attribute kBarAttribute = 0x70;

std::vector<std::string> ReadTopic(UiContext& ui, HelpTopic topic) {
  std::vector<std::string> lines;
  const int count = std::clamp(topic.count, 0, kMostLines);
  // A failed read is reported, but the lines that did arrive are kept and shown.
  Status status = ui.help->ReadLines(topic.first, count, lines);
  if (status != kOk) ui.host.Fail(status, kReadLabel);
  if (lines.size() > static_cast<std::size_t>(count)) lines.resize(static_cast<std::size_t>(count));
  return lines;
}

// The row the bar stands on after key, among rows 1 to count (count at least 1).
int MoveBar(int current, int count, char scan_code) {
  switch (scan_code) {
    case kScanUp:
    case kScanLeft:
      return current == 1 ? count : current - 1;
    case kScanDown:
    case kScanRight:
      return current == count ? 1 : current + 1;
    case kScanHome:
      return 1;
    case kScanEnd:
      return count;
    default:
      return current;
  }
}

}  // namespace

void HelpWindow(UiContext& ui, HelpTopic topic) {
  if (ui.help == nullptr || !ui.help->Available()) {
    MsgWait(ui, kNoProfileText, 1);
    ui.host.RequestAbort();
    return;
  }
  const std::vector<std::string> lines = ReadTopic(ui, topic);
  const int count = static_cast<int>(lines.size());

  ScreenRect window = GetWindow(ui.screen, kGetWindowForSave, kHelpWindow);
  // One row for each line plus the two frame rows: five lines from top 1 put the bottom on row 7.
  // Only this copy changes, not the window table.
  window.bottom = window.top + count + 1;
  SaveRect(ui, window, kFrameDouble, kWindowLabel);
  const Attribute frame = ui.attributes().frame;
  PrintAt(ui.cells(), kTitle, 0, window.top, CentredColumn(window, kTitle), frame);
  PrintAt(ui.cells(), kExitLine, 0, window.bottom, CentredColumn(window, kExitLine), frame);
  WriteInside(ui, window, lines, kTextAttribute);

  const int width = window.width() - 2;
  auto set_bar = [&](int row, Attribute attribute) {
    // With no lines, row 1 of the window is its bottom frame, which must not be coloured.
    if (count > 0) SetAttributes(ui.cells(), 0, window.top + row, window.left + 1, attribute, width);
  };
  ui.terminal.FlushKeys();
  int current = 1;
  for (;;) {
    set_bar(current, kBarAttribute);
    std::string key = ui.terminal.WaitKey();
    // Drops keys that piled up meanwhile, so a held cursor key does not run on after release.
    ui.terminal.FlushKeys();
    if (key == PlainKey(kKeyEsc)) break;
    set_bar(current, kTextAttribute);
    // MoveBar needs a count of at least 1; an empty topic just waits for Esc.
    if (count > 0) current = MoveBar(current, count, ScanCodeOf(key));
  }
  CloseRect(ui, window, kWindowLabel);
}

}  // namespace parvex
