// The settings the option records stand for, as the comparison, the loading and the screens
// read them. ApplyOptions makes them from the records after the profile is read and after
// every visit of the option screen, and keeps OptionsChanged up to date.
#pragma once

#include "input/compare_settings.h"
#include "shell/profile.h"
#include "shell/ui_context.h"

namespace parvex {

struct OptionSettings {
  bool ignore_line_numbers = false;      // record 3 "On "
  bool expand_tabs = false;              // record 4 "On "
  int tab_length = 8;                    // record 4's tab stop, 0 meaning 8
  bool blank_lines_significant = false;  // record 5 "On "
  bool case_sensitive = true;            // record 6 "On "
  bool split_option_ii = false;          // record 8 "II ": split views one above the other
  bool message_beep = true;              // record 9 "On "
  bool prompt_beep = false;              // record 10 "On "
  bool save_at_exit = true;              // record 11 "Yes"
  bool large_screen = false;             // record 12 "On ", only when the lines can switch
  bool operator==(const OptionSettings&) const = default;
};

// Sets the settings from records 3 to N. Record 12 "On " without can_switch_lines becomes
// "Off" in the record. OptionsChanged becomes true when a counted record (all but 7) or the
// tab stop differs from its loaded value; it is never cleared.
OptionSettings ApplyOptions(Profile& profile, bool can_switch_lines);

// The comparison settings of these options; block size and marks stay as in base.
CompareSettings CompareSettingsOf(const OptionSettings& options, CompareSettings base = {});

// Hands the beep options to the dialogs and the large-screen wish to the display.
void UseOptionSettings(const OptionSettings& options, UiContext& ui);

// SaveOptions is due at the normal end: the options changed and save at exit is "Yes".
bool OptionsToSave(const Profile& profile, const OptionSettings& options);

}  // namespace parvex
