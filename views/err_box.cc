// Drawing and running the error box.
#include "views/err_box.h"

#include <cctype>
#include <vector>

#include "shell/dialogs.h"
#include "shell/view_port.h"
#include "toolbox/screen/draw_box.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_stack.h"
#include "toolbox/screen/screen_text.h"
#include "views/pick_menus.h"

namespace parvex {
namespace {

// Runs a modal box of four text lines whose last two are choices, and returns the number of the
// choice taken. ErrBox measures the box, saves the cells below it through ScreenStack, draws the
// lines and a help box, then loops: paint the bar, wait for a key, let ActOnKey move the line or
// end the loop. Afterwards the help goes first and the saved cells come back last. Save and
// restore both pass ui.screen.depth, so it is raised before the one and lowered after the other.
// ErrBoxChoice wraps the box as a callback for the print and save jobs.
constexpr std::string_view kSaveLabel = "ErrBox1";
constexpr std::string_view kRestoreLabel = "ErrBox2";
constexpr int kPage = 0;
// Positions count from 1 within a line; 0 marks a line without a hot key.
constexpr int kHotKeyPositions[kErrBoxLines] = {0, 0, kErrBoxHotKeyPosition,
                                                kErrBoxHotKeyPosition};

const ErrBoxLines kPrintingLines = {
    " Error occured while trying to print. ", " Check the printer status and         ",
    "              Retry                   ", "              Abort                   "};
const ErrBoxLines kDiskLines = {
    " Error occured while trying to access ", " the disk.                            ",
    "              Retry                   ", "              Abort                   "};

// The help of the print-or-save menu, which the box shows below itself.
std::vector<std::string> HelpLines() {
  std::vector<std::string> lines;
  if (const PickMenu* menu = FindPickMenu(kPrintOrSaveMenu)) {
    for (std::string_view line : menu->help_lines) lines.emplace_back(line);
  }
  return lines;
}

struct BoxPlace {
  ScreenRect rect;
  int width = 0;  // of the lines
};

// Centres the box by its first line, so the others must be equally long. A width of 38 gives left
// 39 - 19 = 20 and right 38 - 19 + 40 = 59, with the text in columns 21 to 58.
BoxPlace PlaceBox(const ErrBoxLines& lines) {
  int w = static_cast<int>(lines[0].size());
  return {{kErrBoxTop, 39 - w / 2, kErrBoxBottom, w - w / 2 + 40}, w};
}

Status StackCall(UiContext& ui, int operation, const ScreenRect& r, int frame) {
  return ScreenStack(ui.cells(), ui.attributes().frame, ui.screen.stack, operation, kPage, r.top,
                     r.left, r.bottom, r.right, ui.screen.depth, frame);
}

int LineRow(int line) { return kErrBoxTop + line; }

// Also serves to take the bar off a line, since the text is printed again in the normal attribute.
// Lines count from 1.
void WriteLine(UiContext& ui, const BoxPlace& box, const ErrBoxLines& lines, int line) {
  int row = LineRow(line);
  int column = box.rect.left + 1;
  PrintAt(ui.cells(), lines[line - 1], kPage, row, column, ui.attributes().normal);
  int hot = kHotKeyPositions[line - 1];
  if (hot > 0) SetAttributes(ui.cells(), kPage, row, column + hot - 1, ui.attributes().cursor, 1);
}

void Highlight(UiContext& ui, const BoxPlace& box, int line) {
  SetAttributes(ui.cells(), kPage, LineRow(line), box.rect.left + 1, ui.attributes().bar,
                box.width);
}

int Previous(int line) { return line == kErrBoxFirstChoiceLine ? kErrBoxLines : line - 1; }
int Next(int line) { return line == kErrBoxLines ? kErrBoxFirstChoiceLine : line + 1; }

// The choice a key ends the box with, or -1 to go on; line may move.
int ActOnKey(const std::string& key, int& line) {
  char scan = ScanCodeOf(key);
  switch (scan) {
    case kScanUp: case kScanLeft: line = Previous(line); return -1;
    case kScanDown: case kScanRight: line = Next(line); return -1;
    case kScanHome: line = kErrBoxFirstChoiceLine; return -1;
    case kScanEnd: line = kErrBoxLines; return -1;
    default: break;
  }
  // Comes after the switch, so the arrows, Home and End are already handled; an empty key must
  // stop here before key[0] is read.
  if (IsExtendedKey(key) || key.empty()) return -1;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  if (c == kKeyEsc) return kChoiceEsc;
  if (c == kKeyEnter) return line - kErrBoxFirstChoiceLine + 1;
  std::size_t k = kErrBoxHotKeys.find(c);
  if (k != std::string_view::npos) return static_cast<int>(k) + 1;
  return -1;
}

}  // namespace

const ErrBoxLines& PrintingErrorLines() { return kPrintingLines; }
const ErrBoxLines& DiskErrorLines() { return kDiskLines; }

int ErrBox(UiContext& ui, const ErrBoxLines& lines) {
  BoxPlace box = PlaceBox(lines);
  ++ui.screen.depth;
  Status s = StackCall(ui, kStackSave, box.rect, kFrameDouble);
  if (s.number() > 0) ui.host.Fail(s, kSaveLabel);
  for (int line = 1; line <= kErrBoxLines; ++line) WriteLine(ui, box, lines, line);
  const std::vector<std::string> help = HelpLines();
  PromptLines(ui, true, box.rect.bottom, help);

  int line = kErrBoxFirstChoiceLine;
  int choice = -1;
  // Esc answers 0, so only a negative choice keeps the loop going.
  while (choice < 0) {
    Highlight(ui, box, line);
    ui.terminal.FlushKeys();
    std::string key = ui.terminal.WaitKey();
    int old_line = line;
    choice = ActOnKey(key, line);
    if (line != old_line) WriteLine(ui, box, lines, old_line);
  }

  // The help box's top frame lies on the box's bottom row, so it is removed before the box's own
  // cells are restored.
  PromptLines(ui, false, box.rect.bottom, help);
  s = StackCall(ui, kStackRestore, box.rect, 0);
  if (s.number() > 0) ui.host.Fail(s, kRestoreLabel);
  --ui.screen.depth;
  return choice;
}

ErrorChoice ErrBoxChoice(UiContext& ui) {
  // Holds ui by reference, so the callback must not outlive it.
  return [&ui](ErrorBoxKind kind) {
    return ErrBox(ui, kind == ErrorBoxKind::kPrinting ? PrintingErrorLines() : DiskErrorLines());
  };
}

}  // namespace parvex
