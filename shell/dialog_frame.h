// What the dialogs share: where a centred box goes, opening and closing its rectangle on the
// screen stack (the slot of the depth counter), writing its content lines, the cursor, and the
// tones the dialogs sound.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "shell/ui_context.h"
#include "toolbox/screen/draw_box.h"

namespace parvex {

// Two tones that call attention to a box (message box, prompt box).
constexpr Tone kAttentionTones[] = {{660, 0.7}, {440, 0.7}};
// One tone for a prompt of several lines.
constexpr Tone kPromptTone{660, 0.7};
// Two tones for a key the entry box refuses.
constexpr Tone kEntryRefusalTones[] = {{660, 0.8}, {440, 0.5}};

constexpr int kCentreColumn = 40;
// The widest content a centred box can hold inside 80 columns.
constexpr int kWidestContent = 78;

// The box around content_lines lines of content_width characters (cut to 78) with its top
// frame row at top: left column 40 - width / 2 (at least 1), right column left + width + 1.
ScreenRect CentredBox(int top, int content_width, int content_lines);

// Saves rect into the slot of the current depth and frames it in AttrFrame; a failure goes to
// the fatal-error box under label.
void SaveRect(UiContext& ui, const ScreenRect& rect, int frame_style, std::string_view label);
// Adds one to the depth, then SaveRect.
void OpenRect(UiContext& ui, const ScreenRect& rect, int frame_style, std::string_view label);
// Restores rect from the slot of the current depth and takes one off the depth; a failure goes
// to the fatal-error box under label.
void CloseRect(UiContext& ui, const ScreenRect& rect, std::string_view label);

// Writes lines inside rect from its second row and column, each set to the interior's width.
void WriteInside(UiContext& ui, const ScreenRect& rect, std::span<const std::string> lines,
                 Attribute attribute);

// Column at which text is centred between left and right: (right - left) / 2 - length / 2 + left.
int CentredColumn(const ScreenRect& rect, std::string_view text);

void PlayTones(UiContext& ui, std::span<const Tone> tones);

// The hardware cursor, shown in the shape CheckScreen chose.
void ShowCursorAt(UiContext& ui, int row, int column);
void HideCursor(UiContext& ui);

// A plain key with its letter upper-cased; extended keys stay as they are (their scan codes
// are letters too: Ctrl+Left is 's' and Delete 'S').
std::string UpperCaseKey(std::string key);

}  // namespace parvex
