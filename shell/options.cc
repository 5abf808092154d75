// ApplyOptions: the option records turned into settings.
#include "shell/options.h"

namespace parvex {

namespace layout = profile_layout;

namespace {

// A record past the profile's count matches nothing, so its setting comes out false. The compare
// takes in all three characters, padding included: "ON " does not match "On ".
bool Is(const Profile& profile, int record, std::string_view value) {
  return profile.record_count() >= record && profile.Value(record) == value;
}

// Toggling the inert record alone must not cause a save, so the change check passes over it.
bool Counted(int record) { return record != layout::kInertRecord; }

}  // namespace

OptionSettings ApplyOptions(Profile& profile, bool can_switch_lines) {
  const int n = profile.record_count();
  // This correction comes first so that large_screen below reads "Off", and so that the change
  // check finds the record different from its loaded "On ".
  if (Is(profile, layout::kLargeScreenRecord, layout::kOn) && !can_switch_lines) {
    profile.SetValue(layout::kLargeScreenRecord, layout::kOff);
  }
  OptionSettings s;
  s.ignore_line_numbers = Is(profile, layout::kIgnoreLineNumbersRecord, layout::kOn);
  s.expand_tabs = Is(profile, layout::kExpandTabsRecord, layout::kOn);
  if (n >= layout::kExpandTabsRecord) {
    // A stop outside 1 to kMaxTabStop falls back to the default: a stored 0 gives 8, a stored 3
    // stays 3. With fewer than 4 records the word is not read.
    int stop = profile.TabStop();
    s.tab_length = stop >= 1 && stop <= layout::kMaxTabStop ? stop : layout::kDefaultTabStop;
  }
  s.blank_lines_significant = Is(profile, layout::kBlankLinesRecord, layout::kOn);
  s.case_sensitive = Is(profile, layout::kCaseSensitiveRecord, layout::kOn);
  s.split_option_ii = Is(profile, layout::kSplitOptionRecord, layout::kSplitII);
  s.message_beep = Is(profile, layout::kMessageBeepRecord, layout::kOn);
  s.prompt_beep = Is(profile, layout::kPromptBeepRecord, layout::kOn);
  s.save_at_exit = Is(profile, layout::kSaveAtExitRecord, layout::kYes);
  s.large_screen = Is(profile, layout::kLargeScreenRecord, layout::kOn);

  // The compare is with the loaded values, not with the last visit: two toggles in one visit
  // cancel out, while a change seen by an earlier call keeps the flag set.
  for (int r = layout::kFirstOption; r <= n; ++r) {
    if (Counted(r) && profile.Value(r) != profile.loaded[r]) profile.options_changed = true;
  }
  // A new tab stop is a change of its own: without it, a stop entered while record 4 ends
  // where it started would never be saved.
  if (n >= layout::kExpandTabsRecord && profile.TabStop() != profile.loaded_tab_stop) {
    profile.options_changed = true;
  }
  return s;
}

// Works on its own copy of base. The blank-line option turns round here: significant true gives
// ignored false.
CompareSettings CompareSettingsOf(const OptionSettings& options, CompareSettings base) {
  base.case_sensitive = options.case_sensitive;
  base.ignore_line_numbers = options.ignore_line_numbers;
  base.expand_tabs = options.expand_tabs;
  base.tab_length = options.tab_length;
  base.blank_lines_ignored = !options.blank_lines_significant;
  return base;
}

void UseOptionSettings(const OptionSettings& options, UiContext& ui) {
  ui.message_beep = options.message_beep;
  ui.prompt_beep = options.prompt_beep;
  ui.screen.display.SetLargeScreen(options.large_screen);
}

bool OptionsToSave(const Profile& profile, const OptionSettings& options) {
  return profile.options_changed && options.save_at_exit;
}

}  // namespace parvex
