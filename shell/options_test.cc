// Tests of ApplyOptions: what each record's value sets, and when OptionsChanged becomes true.
#include "shell/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/profile_for_test.h"
#include "shell/profile_reader.h"

namespace parvex {
namespace {

namespace layout = profile_layout;

// Writes the built profile to a scratch file and reads it back through ReadProfile, so the records
// and their loaded values come from the real loading path. The change function edits the raw bytes
// before the read, so what it sets counts as loaded and not as a change.
Profile LoadedProfile(const std::function<void(std::string&)>& change = {}) {
  ScratchDirectory dir;
  std::string bytes = BuiltProfileBytes();
  if (change) change(bytes);
  Profile profile;
  ProfileReading reading = ReadProfile(dir.Write("Parvex.prf", bytes), profile);
  // EXPECT and not ASSERT, because googletest's fatal checks can only stand in a function that
  // returns void.
  EXPECT_EQ(reading.outcome, ProfileOutcome::kLoaded) << reading.refusal;
  return profile;
}

// The name becomes part of the test's name, so it must be unique in its suite and hold no blanks.
// The setting function returns true when the result is as expected, which is why the "Off" cases
// negate the field.
struct SettingCase {
  const char* name;
  int record;
  std::string value;
  std::function<bool(const OptionSettings&)> setting;
};

class OptionSettingTest : public testing::TestWithParam<SettingCase> {};

// Lines can switch here; with false, ApplyOptions would turn record 12 back to "Off" and the
// LargeScreenOn case would fail.
TEST_P(OptionSettingTest, TheRecordsValueSetsItsSetting) {
  const SettingCase& c = GetParam();
  Profile profile = LoadedProfile();
  // SetValue can put in any text, such as "III" or "yes", where Toggle could only bring in the
  // record's other value.
  profile.SetValue(c.record, c.value);
  EXPECT_TRUE(c.setting(ApplyOptions(profile, true)));
}

INSTANTIATE_TEST_SUITE_P(
    Records, OptionSettingTest,
    testing::Values(
        SettingCase{"IgnoreLineNumbersOn", 3, "On ", [](auto& s) { return s.ignore_line_numbers; }},
        SettingCase{"IgnoreLineNumbersOff", 3, "Off", [](auto& s) { return !s.ignore_line_numbers; }},
        SettingCase{"ExpandTabsOn", 4, "On ", [](auto& s) { return s.expand_tabs; }},
        SettingCase{"BlankLinesOn", 5, "On ", [](auto& s) { return s.blank_lines_significant; }},
        SettingCase{"CaseSensitiveOff", 6, "Off", [](auto& s) { return !s.case_sensitive; }},
        // Only "On " counts as on: the value is tested as it stands, blanks included.
        SettingCase{"CaseSensitiveOnWithoutBlank", 6, "ON ", [](auto& s) { return !s.case_sensitive; }},
        SettingCase{"SplitII", 8, "II ", [](auto& s) { return s.split_option_ii; }},
        SettingCase{"SplitAnythingElseIsI", 8, "III", [](auto& s) { return !s.split_option_ii; }},
        SettingCase{"MessageBeepOff", 9, "Off", [](auto& s) { return !s.message_beep; }},
        SettingCase{"PromptBeepOn", 10, "On ", [](auto& s) { return s.prompt_beep; }},
        SettingCase{"SaveAtExitNo", 11, "No ", [](auto& s) { return !s.save_at_exit; }},
        SettingCase{"SaveAtExitAnythingButYes", 11, "yes", [](auto& s) { return !s.save_at_exit; }},
        SettingCase{"LargeScreenOn", 12, "On ", [](auto& s) { return s.large_screen; }}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The second call works on the same profile, which shows that the tab length is read from the
// record afresh each time.
TEST(OptionSettingsTest, TheTabStopOfRecord4IsTheTabLength) {
  Profile profile = LoadedProfile();
  EXPECT_EQ(ApplyOptions(profile, true).tab_length, 8);  // stored as 0
  profile.SetTabStop(3);
  EXPECT_EQ(ApplyOptions(profile, true).tab_length, 3);
}

// Each option is set to the opposite of its default in OptionSettings, or to another number, so a
// field that was not copied can show up. The block size is set in base alone and must come through
// unchanged.
TEST(OptionSettingsTest, CompareSettingsFollowTheOptions) {
  OptionSettings options;
  options.case_sensitive = false;
  options.ignore_line_numbers = true;
  options.expand_tabs = true;
  options.tab_length = 4;
  options.blank_lines_significant = true;
  CompareSettings base;
  base.block_size = 8;
  CompareSettings compare = CompareSettingsOf(options, base);
  EXPECT_FALSE(compare.case_sensitive);
  EXPECT_TRUE(compare.ignore_line_numbers);
  EXPECT_TRUE(compare.expand_tabs);
  EXPECT_EQ(compare.tab_length, 4);
  EXPECT_FALSE(compare.blank_lines_ignored);
  EXPECT_EQ(compare.block_size, 8);
}

// One visit of the option screen: the toggles it makes, then ApplyOptions.
struct Visit {
  std::vector<int> toggles;
  // 0 cannot mean "stays", because it is a real stored value; TabStopEnteredAsItWas enters it.
  int tab_stop = -1;  // -1: the tab stop stays
};

// The expected flag is the one left after the whole run, not after each visit.
struct ChangeCase {
  const char* name;
  std::function<void(std::string&)> profile;  // changes to the built profile
  bool can_switch_lines;
  std::vector<Visit> visits;
  bool changed;
};

class OptionsChangedTest : public testing::TestWithParam<ChangeCase> {};

// Plays the option screen without showing it: each visit makes its toggles, then enters its tab
// stop, then applies the options once. Applying once per visit is what lets a double toggle cancel
// out.
TEST_P(OptionsChangedTest, CountsOnlyRealChanges) {
  const ChangeCase& c = GetParam();
  Profile profile = LoadedProfile(c.profile);
  // This is the call made after the profile is read. In LargeScreenOnThatCannotSwitch, which has
  // no visits, it alone must set the flag.
  ApplyOptions(profile, c.can_switch_lines);
  for (const Visit& visit : c.visits) {
    for (int r : visit.toggles) profile.Toggle(r);
    if (visit.tab_stop >= 0) profile.SetTabStop(visit.tab_stop);
    ApplyOptions(profile, c.can_switch_lines);
  }
  EXPECT_EQ(profile.options_changed, c.changed);
}

// Gives record 7 two different values, so that a toggle really alters its text and the case shows
// that the record is left out of the count.
void Record7Toggles(std::string& b) { PutValues(b, 7, "On ", "Off"); }
void LargeScreenOn(std::string& b) { PutValues(b, 12, "On ", "Off"); }

// In ChangeAndBackInTwoVisits the first visit already sets the flag, so toggling back does not
// undo it. In NewTabStopAlone the toggles 4, 4 restore the record's value, but the stop 4 differs
// from the loaded 0.
INSTANTIATE_TEST_SUITE_P(
    Visits, OptionsChangedTest,
    testing::Values(
        ChangeCase{"NothingToggled", {}, true, {{}}, false},
        ChangeCase{"ToggleTwiceInOneVisit", {}, true, {{{3, 3}}}, false},
        ChangeCase{"ToggleTwiceInOneVisitBesideAnotherChange", {}, true, {{{3, 3, 5}}}, true},
        ChangeCase{"ChangeAndBackInTwoVisits", {}, true, {{{3}}, {{3}}}, true},
        ChangeCase{"Record7Alone", Record7Toggles, true, {{{7}}}, false},
        ChangeCase{"Record4", {}, true, {{{4}}}, true},
        ChangeCase{"Record8", {}, true, {{{8}}}, true},
        ChangeCase{"Record11", {}, true, {{{11}}}, true},
        ChangeCase{"Record12", {}, true, {{{12}}}, true},
        ChangeCase{"LargeScreenOnThatCanSwitch", LargeScreenOn, true, {{}}, false},
        ChangeCase{"LargeScreenOnThatCannotSwitch", LargeScreenOn, false, {}, true},
        // A new tab stop with expand tabs toggled twice must still be saved.
        ChangeCase{"NewTabStopAlone", {}, true, {{{4, 4}, 4}}, true},
        ChangeCase{"TabStopEnteredAsItWas", {}, true, {{{4, 4}, 0}}, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST(ApplyOptionsTest, LargeScreenThatCannotSwitchBecomesOffInTheRecord) {
  Profile profile = LoadedProfile(LargeScreenOn);
  OptionSettings settings = ApplyOptions(profile, false);
  EXPECT_FALSE(settings.large_screen);
  EXPECT_EQ(profile.Value(12), "Off");
  // Offset 39 is character 40 of the line, so the text shown on the option screen must have
  // changed along with the value.
  EXPECT_EQ(profile.Line(12).substr(39), "Off");
  EXPECT_TRUE(OptionsToSave(profile, settings));
}

// Toggling record 11 to "No" is itself a change, so the flag is true, yet that same "No" keeps
// OptionsToSave false.
TEST(ApplyOptionsTest, SaveAtExitNoMeansNothingToSave) {
  Profile profile = LoadedProfile();
  profile.Toggle(3);
  profile.Toggle(11);
  OptionSettings settings = ApplyOptions(profile, true);
  EXPECT_TRUE(profile.options_changed);
  EXPECT_FALSE(OptionsToSave(profile, settings));
}

}  // namespace
}  // namespace parvex
