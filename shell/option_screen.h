// TagBox, the option screen: the option records in the profile's option box, a bar the cursor
// keys move over the options, Space to toggle the option under it (switching "Expand tabs" on
// asks for the tab stop), F1 for its help, Enter or Esc to leave. It changes the records in
// memory only; ApplyOptions after it makes the changes take effect.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shell/profile.h"
#include "shell/ui_context.h"

namespace parvex {

// The key help shown below the option box, its top row on the box's bottom row.
inline const std::array<std::string, 3> kOptionScreenHelp = {
    " Use the arrow keys to move around the list of ",
    " options.  The space bar toggles the option.    ",
    "         Press <Enter> or 'Esc' to Exit        ",
};

constexpr std::string_view kOptionBoxSaveLabel = "TagBox1";
constexpr std::string_view kOptionBoxRestoreLabel = "TagBox2";
constexpr std::string_view kTabStopAllowed = "12345678";

void TagBox(UiContext& ui, Profile& profile);

// The tab-stop entry after "Expand tabs" was switched on: a prompt with the stop in force, one
// digit 1 to 8; Esc keeps the stop, an empty entry or 8 stores 0 (meaning 8).
void EnterTabStop(UiContext& ui, Profile& profile);

// " Enter the Tab Stop Boundry  (1 thru 8) it's currently 8...Esc to cancel. "
std::string TabStopPrompt(int stored_stop);

}  // namespace parvex
