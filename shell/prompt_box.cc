// The prompt boxes: PromptBoxNew (one line), PromptLines (several) and PromptWrap (a wrapped
// text). Each box stays open between its show and its remove; its rectangle is kept in the
// table of the depth it was opened at.
#include <algorithm>

#include "shell/dialog_frame.h"
#include "shell/dialogs.h"

namespace parvex {

namespace {

constexpr std::string_view kRemoveLabel = "PromptBoxNew1";
constexpr std::string_view kShowLabel = "PromptBoxNew2";

using PromptTable = std::array<PromptBoxRecord, kPromptDepths>;

PromptBoxRecord* RecordAt(PromptTable& table, int depth) {
  if (depth < 0 || depth >= kPromptDepths) return nullptr;
  return &table[static_cast<std::size_t>(depth)];
}

void ShowBox(UiContext& ui, PromptTable& table, int row, std::span<const std::string> lines) {
  const int top = row > 0 ? row : 1;
  const ScreenRect box =
      CentredBox(top, static_cast<int>(lines.front().size()), static_cast<int>(lines.size()));
  OpenRect(ui, box, kFrameSingle, kShowLabel);
  if (PromptBoxRecord* record = RecordAt(table, ui.screen.depth)) {
    *record = PromptBoxRecord{box, ui.screen.depth};
  }
  WriteInside(ui, box, lines, ui.attributes().bar);
}

// Closes the box opened at the current depth; without one there is nothing to close.
bool RemoveBox(UiContext& ui, PromptTable& table) {
  PromptBoxRecord* record = RecordAt(table, ui.screen.depth);
  if (record == nullptr || record->slot == 0) return false;
  CloseRect(ui, record->rect, kRemoveLabel);
  *record = PromptBoxRecord{};
  return true;
}

}  // namespace

void PromptBoxNew(UiContext& ui, bool beep, int row, std::string& text) {
  if (text.empty()) {
    if (RemoveBox(ui, ui.dialogs.prompt_boxes)) ui.dialogs.prompt_shown = false;
    return;
  }
  if (beep && ui.message_beep) PlayTones(ui, kAttentionTones);
  if (text.size() > static_cast<std::size_t>(kPromptTextLimit)) text.resize(kPromptTextLimit);
  const std::string lines[] = {text};
  ShowBox(ui, ui.dialogs.prompt_boxes, row, lines);
  ui.dialogs.prompt_shown = true;
}

void PromptLines(UiContext& ui, bool show, int top_row, std::span<const std::string> lines) {
  if (!show) {
    RemoveBox(ui, ui.dialogs.prompt_lines);
    return;
  }
  if (lines.empty()) return;
  if (ui.prompt_beep) ui.terminal.Sound(kPromptTone);
  ShowBox(ui, ui.dialogs.prompt_lines, top_row, lines);
}

void PromptWrap(UiContext& ui, std::string_view text, int top_row, int wrap_width) {
  if (text.empty()) {
    PromptLines(ui, false, top_row, {});
    return;
  }
  const std::vector<std::string> lines = WrapText(text, wrap_width);
  PromptLines(ui, true, top_row, lines);
}

}  // namespace parvex
