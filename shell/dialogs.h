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

// Splits text into lines for a box of width w (0 means 30): the first line runs to the
// character before the first blank at or after position w, every later line (starting at the
// first non-blank after the previous break) to the character before the first blank at or
// after its start + w; a line without such a blank runs to the end of the text. All lines are
// padded to the longest.
std::vector<std::string> WrapText(std::string_view text, int width);

// Shows text wrapped at wrap_width (0: 30) in a box from top_row (0: 1) and waits for one key,
// which it returns as read (one character, or two for an extended key). The message beep sounds
// first; keys typed before the box showed are dropped; the cursor is hidden while the box
// stands and comes back as it was. Lines are cut to the 78 columns a box can hold.
std::string MsgWait(UiContext& ui, std::string_view text, int top_row = 0, int wrap_width = 0);

// A one-line prompt box at row; text longer than 78 characters is cut to 78 (in the caller's
// variable too). With beep and the message beep on, two tones sound first. An empty text
// removes the box opened at the current depth (nothing when none is open there).
void PromptBoxNew(UiContext& ui, bool beep, int row, std::string& text);

// A prompt box of several lines from top_row: the first line's length is the box's width, and
// the other lines are cut or padded to it. With the prompt beep on, one tone sounds first.
// show false removes the box opened at the current depth.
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

// How the entry box takes letters: in upper case (as EnterDataNew above), or as typed (names
// of files and folders, which keep their case).
enum class EntryLetters { kUpperCase, kAsTyped };
EntryResult EnterDataNew(UiContext& ui, int row, int length, std::string_view edit_keys,
                         std::string_view allowed, EntryLetters letters);

// The help window (window 6) with the topic's lines (at most 20) from ui.help; the cursor
// keys move a bar over them and Esc closes it. Without help text the user is told that the
// profile cannot be found and the abort is requested.
void HelpWindow(UiContext& ui, HelpTopic topic);

// "    At Line n of m    " centred on the window's bottom frame row; for window 2 both
// numbers counted from first_of_range.
void ShowPosition(UiContext& ui, int window, int current, int last, int first_of_range);

// The working line on row 25: one more dot; past column 80 it starts again as "   Working..".
void ShowWorking(UiContext& ui);
// Back to "   WORKING.." with the fill position 13 (at every pass of the main menu).
void ResetWorkingLine(UiContext& ui);

}  // namespace parvex
