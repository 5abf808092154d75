// The small dialogs every full-screen screen uses: the message box, the prompt boxes, the
// one-line entry box, the help window, the position line and the working line. Each dialog
// that draws saves the rectangle it covers on the screen stack (one more depth) and restores
// it when it closes; a screen-stack failure goes to the fatal-error box under the dialog's
// label and the dialog goes on.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ui_context.h"

namespace parvex {

constexpr int kDefaultWrapWidth = 30;
constexpr int kPromptTextLimit = 78;

// Splits text into lines for a box of width w (0 means 30): each line runs to the character
// before the first blank at or after its start + w; all lines padded to the longest.
std::vector<std::string> WrapText(std::string_view text, int width);

// Shows text wrapped at wrap_width (0: 30) in a box from top_row (0: 1) and waits for one key,
// which it returns as read (one character, or two for an extended key).
std::string MsgWait(UiContext& ui, std::string_view text, int top_row = 0, int wrap_width = 0);

// A one-line prompt box at row; text longer than 78 characters is cut to 78 (in the caller's
// variable too). An empty text removes the box opened last.
void PromptBoxNew(UiContext& ui, bool beep, int row, std::string& text);

// A prompt box of several lines (the first line's length is the box's width) from top_row;
// show false removes the box opened last.
void PromptLines(UiContext& ui, bool show, int top_row, std::span<const std::string> lines);

// Text wrapped as MsgWait wraps it, shown with PromptLines; an empty text removes.
void PromptWrap(UiContext& ui, std::string_view text, int top_row = 0, int wrap_width = 0);

struct EntryResult {
  std::string text;  // blanks at the right removed; empty when cancelled
  bool cancelled = false;
};

// The one-line entry box of length characters at row. edit_keys names the editing actions by
// position (1 left, 2 right, 3 and 4 sound, 5 blank the character, 6 backspace); allowed
// empty takes any character.
EntryResult EnterDataNew(UiContext& ui, int row, int length, std::string_view edit_keys,
                         std::string_view allowed);

// The help window (window 6) with the topic's lines from the profile; Esc closes it.
void HelpWindow(UiContext& ui, HelpTopic topic);

// "    At Line n of m    " centred on the window's bottom frame row; for window 2 both
// numbers counted from first_of_range.
void ShowPosition(UiContext& ui, int window, int current, int last, int first_of_range);

// The working line on row 25: one more dot; past column 80 it starts again as "   Working..".
void ShowWorking(UiContext& ui);
// Back to "   WORKING.." with the fill position 13 (at every pass of the main menu).
void ResetWorkingLine(UiContext& ui);

}  // namespace parvex
