// Tests of the option screen: its picture with the key help, the bar's moves, toggling, the
// tab-stop entry, and the screen put back as it was.
#include "shell/option_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/options.h"
#include "shell/profile_for_test.h"
#include "shell/profile_reader.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"

namespace parvex {
namespace {

namespace layout = profile_layout;

// Drives TagBox with queued keys and compares the recorded sights of the screen, the profile's
// records and the restored cells. A sight is taken at each wait for a key, so sights[0] is the
// opening picture and the last one is what the user saw when pressing the final key.
// OptionScreenTest loads the built profile through a real file; the fixtures derived from it add
// tables of key moves, whole visits with ApplyOptions around them, and a box of four rows. A test
// that needs other settings patches the profile bytes and calls Load again before Run.
const std::string kUp = ExtendedKey(kScanUp);
const std::string kDown = ExtendedKey(kScanDown);
const std::string kLeft = ExtendedKey(kScanLeft);
const std::string kRight = ExtendedKey(kScanRight);
const std::string kPgUp = ExtendedKey(kScanPgUp);
const std::string kPgDn = ExtendedKey(kScanPgDn);
const std::string kHome = ExtendedKey(kScanHome);
const std::string kEnd = ExtendedKey(kScanEnd);
const std::string kF1 = ExtendedKey(kScanF1);
const std::string kEsc = PlainKey(kKeyEsc);
const std::string kEnter = PlainKey(kKeyEnter);
const std::string kSpace = " ";

// The built profile's option box: rows 5 to 18, columns 17 to 63.
constexpr int kBoxTop = 5;
constexpr int kBoxLeft = 17;

class OptionScreenTest : public testing::Test {
 protected:
  void SetUp() override { Load(BuiltProfileBytes()); }
  // Starts from a blank Profile, so a second call after SetUp keeps nothing of the first one. The
  // assertion stops a test whose patched bytes no longer load.
  void Load(const std::string& bytes) {
    profile = Profile{};
    ASSERT_EQ(ReadProfile(dir.Write("Parvex.prf", bytes), profile).outcome,
              ProfileOutcome::kLoaded);
  }
  // Adds its keys behind those a test has already queued, which lets the table tests queue their
  // own first and pass only the closing Esc here.
  void Run(std::initializer_list<std::string> keys, bool can_switch_lines = true) {
    // Must be set before TagBox, which builds its list of items from it at the start.
    ui.screen.display.can_switch_lines = can_switch_lines;
    ui.help = &help;
    f.terminal.QueueLateKeys(keys);
    TagBox(ui, profile);
  }
  // The record under the bar when the user pressed the last key: the bar's row, less the top.
  int BarRecord() const {
    // Looks for the bar's attribute 0x70 in the bar's first column: row 8 gives 8 - 5 = record 3.
    // This works only while the list fits on one page and no record before the bar is left out. A
    // result of 0 means that no bar was found.
    const WatchedTerminal::Sight& sight = f.terminal.sights.back();
    for (int row = kBoxTop + 1; row < kBoxTop + 13; ++row) {
      if (sight.cells.Attr(0, row, kBoxLeft + 2) == 0x70) return row - kBoxTop;
    }
    return 0;
  }

  ScratchDirectory dir;
  UiFixture f;
  UiContext& ui = f.ui;
  FixedHelpText help{std::vector<std::string>(300, std::string(66, 'h'))};
  Profile profile;
};

TEST_F(OptionScreenTest, ShowsTheOptionsAKeyHelpAndAToggledOption) {
  Run({kSpace, kEsc});
  // One sight for each key: the first before the Space, the second before the Esc.
  ASSERT_EQ(f.terminal.sights.size(), 2u);
  EXPECT_EQ(f.terminal.sights[1].Screen(),
            "\n"
            "\n"
            "\n"
            "\n"
            "                ┌─────────────────────────────────────────────┐\n"
            "                │              Parvex  Options                │\n"
            "                │  Option                              Value  │\n"
            "                │  Ignore line numbers .................. On  │\n"
            "                │  Expand tabs when files are read ...... Off │\n"
            "                │  Blank lines are significant .......... Off │\n"
            "                │  Case-sensitive comparison ............ On  │\n"
            "                │    -- Screen and sound --                   │\n"
            "                │  Split option (I or II) ............... I   │\n"
            "                │  Beep for message and entry boxes ..... On  │\n"
            "                │  Beep for multi-line prompts .......... Off │\n"
            "                │  Save options at exit ................. Yes │\n"
            "                │  Large screen (43 or 50 lines) ........ Off │\n"
            // The key help opens first; the option box's bottom row lies over its top row.
            "                └─────────────────────────────────────────────┘─┐\n"
            "                │ Use the arrow keys to move around the list of │\n"
            "                │ options.  The space bar toggles the option.   │\n"
            "                │         Press <Enter> or 'Esc' to Exit        │\n"
            "                └───────────────────────────────────────────────┘\n"
            "\n"
            "\n");
  // The bar stays on the toggled option: 43 cells from column 19; the rest is box text.
  EXPECT_EQ(f.terminal.sights[1].Attributes({8, 17, 9, 63}, kColourLegend),
            "FbBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBbF\n"
            "FbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbF");
  // Values are three characters wide, hence the blank after On.
  EXPECT_EQ(profile.Value(3), "On ");
  // A toggle swaps the two values, so the old one is kept as the other value.
  EXPECT_EQ(profile.OtherValue(3), "Off");
  EXPECT_EQ(profile.records[3][45], 'O');
  EXPECT_EQ(profile.records[3][46], 'n');
}

TEST_F(OptionScreenTest, PutsTheScreenBackAsItWas) {
  f.PaintBackground();
  const std::vector<std::uint8_t> before = f.Cells();
  const int depth = ui.screen.depth;
  // Space on record 4 switches the tabs on and opens the tab-stop entry, so the boxes nested in
  // the option screen have to be undone as well.
  Run({kDown, kSpace, kF1, kEsc, kEnter});
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(ui.screen.depth, depth);
  EXPECT_TRUE(f.host.fatals.empty());
}

TEST_F(OptionScreenTest, F1ShowsTheHelpOfTheOptionUnderTheBar) {
  // The first Esc closes the help window, the second leaves the option screen.
  Run({kDown, kF1, kEsc, kEsc});
  EXPECT_EQ(help.last_read, profile.Topic(4));
}

TEST_F(OptionScreenTest, ALargeScreenIsNotOfferedWhenTheLinesCannotSwitch) {
  Run({kEnd, kEsc}, false);
  EXPECT_EQ(BarRecord(), 11);
  // Row 17 is where record 12 would stand, 5 + 12; the 45 cells between the frame lines must be
  // blank.
  EXPECT_EQ(f.terminal.sights.back().Text({17, 18, 17, 62}), std::string(45, ' '));
}

// One row of the key table. The bar starts on record 3, and the record is read from the screen,
// not from the class under test.
struct MoveCase {
  const char* name;
  std::vector<std::string> keys;  // Esc follows
  int record;                     // under the bar at the Esc
};

class OptionScreenMoveTest : public OptionScreenTest,
                             public testing::WithParamInterface<MoveCase> {};

TEST_P(OptionScreenMoveTest, PutsTheBarOnTheOption) {
  // Queued before Run, so these keys come ahead of its Esc.
  for (const std::string& key : GetParam().keys) f.terminal.QueueLateKeys({key});
  Run({kEsc});
  EXPECT_EQ(BarRecord(), GetParam().record);
}

// The page holds 12 rows here. Right from record 3 would reach 15 and stops at 12; Left from 11
// would reach -1 and stops at 3. Four times Down goes 4, 5, 6 and then over 7 to 8; after End,
// five times Up goes 11, 10, 9, 8 and then over 7 to 6.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionScreenMoveTest,
    testing::Values(MoveCase{"StartsOnTheFirstOption", {}, 3},
                    MoveCase{"HomeGoesToTheFirstOptionNotAHeading", {kEnd, kHome}, 3},
                    MoveCase{"End", {kEnd}, 12},
                    MoveCase{"UpFromTheFirstOptionWrapsToTheLast", {kUp}, 12},
                    MoveCase{"DownFromTheLastWrapsToTheFirstOption", {kEnd, kDown}, 3},
                    MoveCase{"DownPassesOverALineBeginningWithABlank", {kDown, kDown, kDown, kDown}, 8},
                    MoveCase{"UpPassesOverItToo", {kEnd, kUp, kUp, kUp, kUp, kUp}, 6},
                    MoveCase{"RightStopsAtTheLast", {kRight}, 12},
                    MoveCase{"RightOnTheLastWrapsToTheFirstOption", {kEnd, kRight}, 3},
                    MoveCase{"LeftStopsAtTheFirstOption", {kEnd, kUp, kLeft}, 3},
                    MoveCase{"PgDnOnTheLastWraps", {kPgDn, kPgDn}, 3},
                    MoveCase{"PgUpStopsAtTheFirstOption", {kEnd, kPgUp}, 3},
                    MoveCase{"OtherKeysAreIgnored", {kDown, "x", ExtendedKey(kScanF5)}, 4}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A visit of the option screen, then ApplyOptions: what the records and OptionsChanged say.
struct VisitCase {
  const char* name;
  // Patches the profile bytes before they are loaded; an unset function leaves the built profile
  // as it is.
  std::function<void(std::string&)> profile;
  std::vector<std::string> keys;  // Esc follows
  bool can_switch_lines;
  std::function<bool(const Profile&)> check;
  // What options_changed must say after the second ApplyOptions.
  bool changed;
};

class OptionScreenVisitTest : public OptionScreenTest,
                              public testing::WithParamInterface<VisitCase> {};

TEST_P(OptionScreenVisitTest, ChangesTheRecordsAsTheKeysSay) {
  const VisitCase& c = GetParam();
  std::string bytes = BuiltProfileBytes();
  if (c.profile) c.profile(bytes);
  Load(bytes);
  // Run before the visit as well as after it, with the same can_switch_lines, so the visit starts
  // from options already in effect.
  ApplyOptions(profile, c.can_switch_lines);
  for (const std::string& key : c.keys) f.terminal.QueueLateKeys({key});
  Run({kEsc}, c.can_switch_lines);
  ApplyOptions(profile, c.can_switch_lines);
  EXPECT_TRUE(c.check(profile));
  // The flag does not simply follow the keys: toggling an option twice leaves it false, and so
  // does a change of record 7 alone.
  EXPECT_EQ(profile.options_changed, c.changed);
}

// Record 7 as an option that toggles, with a line that the arrow keys do not pass over.
void Record7Toggles(std::string& b) {
  PutValues(b, 7, "On ", "Off");
  // A first character other than a blank stops the arrow keys from passing over the line, so the
  // fourth Down lands on record 7 and Space can toggle it.
  b[RecordOffset(7)] = 'X';
}
// Stores the large screen as On, a value that has to become Off on a display that cannot switch
// its lines.
void LargeScreenOn(std::string& b) { PutValues(b, 12, "On ", "Off"); }
void TabsOnWithStop4(std::string& b) {
  PutValues(b, 4, "On ", "Off");
  // The stop is a word inside record 4 itself, at position 52, apart from the On and Off values.
  PutWord(b, RecordOffset(4, 52), 4);
}

// With the tabs already on, the first Space switches them off without a question and the second
// switches them on and opens the entry; that is why those cases press it twice. After the refused
// 9, the 3 closes the refusal box and also goes into the field. In the last case no entry is open,
// so the option screen itself gets the 3 and ignores it.
INSTANTIATE_TEST_SUITE_P(
    Visits, OptionScreenVisitTest,
    testing::Values(
        VisitCase{"ToggleTwice", {}, {kSpace, kSpace}, true,
                  [](const Profile& p) { return p.Value(3) == "Off"; }, false},
        VisitCase{"Record7Alone", Record7Toggles, {kDown, kDown, kDown, kDown, kSpace}, true,
                  [](const Profile& p) { return p.Value(7) == "Off"; }, false},
        VisitCase{"Record12WithoutLineSwitchingIsWrittenOff", LargeScreenOn, {}, false,
                  [](const Profile& p) { return p.Value(12) == "Off"; }, true},
        VisitCase{"TabStopEntered", {}, {kDown, kSpace, "3", kEnter}, true,
                  [](const Profile& p) { return p.Value(4) == "On " && p.TabStop() == 3; }, true},
        VisitCase{"TabStopNineRefusedThenThree", {}, {kDown, kSpace, "9", "3", kEnter}, true,
                  [](const Profile& p) { return p.TabStop() == 3; }, true},
        VisitCase{"TabStopEightKeptAsZero", TabsOnWithStop4, {kDown, kSpace, kSpace, "8", kEnter}, true,
                  [](const Profile& p) { return p.TabStop() == 0; }, true},
        VisitCase{"TabStopEmptyEntryIsZero", TabsOnWithStop4, {kDown, kSpace, kSpace, kEnter}, true,
                  [](const Profile& p) { return p.TabStop() == 0; }, true},
        VisitCase{"EscKeepsTheOldTabStop", TabsOnWithStop4, {kDown, kSpace, kSpace, kEsc}, true,
                  [](const Profile& p) { return p.TabStop() == 4 && p.Value(4) == "On "; }, false},
        VisitCase{"SwitchingTabsOffAsksNothing", TabsOnWithStop4, {kDown, kSpace, "3"}, true,
                  [](const Profile& p) { return p.TabStop() == 4 && p.Value(4) == "Off"; }, true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(OptionScreenTest, TheTabStopPromptShowsTheStopInForce) {
  Run({kDown, kSpace, "9", "3", kEnter, kEsc});
  // Sights: the bar on record 3, on record 4, the entry waiting, the refusal box (closed by the
  // "3" that goes into the field), the entry with the 3, the bar again.
  ASSERT_EQ(f.terminal.sights.size(), 6u);
  const std::string prompt = " Enter the Tab Stop Boundry  (1 thru 8) it's currently 8...Esc to cancel. ";
  // A stored 0 is shown as 8, the stop it stands for.
  EXPECT_EQ(TabStopPrompt(0), prompt);
  EXPECT_EQ(f.terminal.sights[2].Text({3, 1, 7, 80}),
            "  ┌──────────────────────────────────────────────────────────────────────────┐  \n"
            "  │ Enter the Tab Stop Boundry  (1 thru 8) it's currently 8...Esc to cancel. │  \n"
            "  └────────────────────────────────────┌─┐───────────────────────────────────┘  \n"
            "                │              Parvex  │ │ions                │                 \n"
            "                │  Option              └─┘             Value  │                 ");
  EXPECT_NE(f.terminal.sights[3].Screen().find("Character not allowed"), std::string::npos);
  EXPECT_EQ(f.terminal.sights[4].Text({6, 41, 6, 41}), "3");
  // Row 9 is record 4 and column 59 the start of its value, both free again once the entry and its
  // prompt are gone.
  EXPECT_EQ(f.terminal.sights[5].Text({9, 59, 9, 61}), "On ");
  EXPECT_EQ(profile.TabStop(), 3);
}

TEST_F(OptionScreenTest, TheTabStopPromptGoesBelowABoxAtTheTopRows) {
  std::string bytes = BuiltProfileBytes();
  // With top 2 there is no room for a prompt two rows higher, as that would be row 0.
  PutWord(bytes, layout::kWordBoxTop, 2);
  Load(bytes);
  Run({kDown, kSpace, kEsc, kEsc});
  // The prompt opens on row 4 (top + 2), the entry box on row 2 (the box's top row).
  EXPECT_EQ(f.terminal.sights[2].Text({5, 4, 5, 16}), " Enter the Ta");
  EXPECT_EQ(f.terminal.sights[2].Text({3, 40, 3, 42}), "│ │");
}

}  // namespace
}  // namespace parvex

namespace parvex {
namespace {

// A box of four rows per page: page 1 holds the headings and records 3 and 4, page 2 records
// 5 to 8, page 3 records 9 to 12.
class OptionScreenPagesTest : public OptionScreenTest {
 protected:
  void SetUp() override {
    std::string bytes = BuiltProfileBytes();
    // Bottom 10 and top 5 leave 10 - 5 - 1 = 4 rows, 6 to 9.
    PutWord(bytes, profile_layout::kWordBoxBottom, 10);
    Load(bytes);
  }
  // Columns 20 to 61 hold the 42 characters of an option line, without the bar's extra cell in
  // column 19.
  std::string Rows(int sight) const { return f.terminal.sights[sight].Text({6, 20, 9, 61}); }
  // Gives the screen row and not the record, because the record on a row depends on the page
  // shown.
  int BarRow(int sight) const {
    for (int row = 6; row <= 9; ++row) {
      if (f.terminal.sights[sight].cells.Attr(0, row, 19) == 0x70) return row;
    }
    return 0;
  }
};

TEST_F(OptionScreenPagesTest, PgDnMovesThePageWithTheBar) {
  Run({kPgDn, kPgDn, kPgUp, kEsc});
  // Record 3 on page 1; PgDn: record 7 on page 2; PgDn: record 11 on page 3; PgUp: record 7.
  EXPECT_EQ(BarRow(0), 8);
  EXPECT_EQ(Rows(1),
            "Blank lines are significant .......... Off\n"
            "Case-sensitive comparison ............ On \n"
            "  -- Screen and sound --                  \n"
            "Split option (I or II) ............... I  ");
  EXPECT_EQ(BarRow(1), 8);
  // Still row 8: the page and the bar both moved by four items, so the bar keeps its place.
  EXPECT_EQ(BarRow(2), 8);
  EXPECT_EQ(f.terminal.sights[2].Text({8, 20, 8, 39}), "Save options at exit");
  EXPECT_EQ(BarRow(3), 8);
  // The bar is now on the subheading, record 7: paging does not pass over it as Up and Down do.
  EXPECT_EQ(f.terminal.sights[3].Text({8, 20, 8, 32}), "  -- Screen a");
}

TEST_F(OptionScreenPagesTest, TheHeadingsComeBackWithTheFirstPage) {
  // Item 5 lies past page 1, which ends at item 4, so the second Down turns the page.
  Run({kDown, kDown, kHome, kEsc});
  // Down from record 4 turns to page 2; Home comes back to page 1 and its headings.
  EXPECT_EQ(f.terminal.sights[2].Text({6, 20, 6, 40}), "Blank lines are signi");
  // Read from column 19, since the headings are printed one column further left than the options.
  EXPECT_EQ(f.terminal.sights[3].Text({6, 19, 7, 44}),
            "             Parvex  Optio\n"
            " Option                   ");
  EXPECT_EQ(BarRow(3), 8);
}

TEST_F(OptionScreenPagesTest, RowsPastTheLastItemAreCleared) {
  // End goes to item 11, and the page moves from 1 to 5 to 9 to show it.
  Run({kEnd, kEsc}, false);
  // Without record 12 the last page holds records 9 to 11 and one empty row.
  EXPECT_EQ(f.terminal.sights[1].Text({9, 18, 9, 62}), std::string(45, ' '));
  // Item 11 is the third on a page that starts at 9: 5 + 1 + 11 - 9 = 8.
  EXPECT_EQ(BarRow(1), 8);
}

}  // namespace
}  // namespace parvex

namespace parvex {
namespace {

TEST_F(OptionScreenTest, ABoxOfOneRowShowsTheFirstOptionFirst) {
  std::string bytes = BuiltProfileBytes();
  // Leaves 7 - 5 - 1 = 1 row. Page 1 would then show only the first heading, so the screen has to
  // turn to item 3 before it paints the first bar.
  PutWord(bytes, profile_layout::kWordBoxBottom, 7);
  Load(bytes);
  Run({kDown, kEsc});
  // One row per page: the bar stays inside the box, on record 3 and then on record 4.
  for (int sight = 0; sight < 2; ++sight) {
    EXPECT_EQ(f.terminal.sights[sight].cells.Attr(0, 6, 19), 0x70) << "sight " << sight;
    // Row 7 is the bottom frame. If Down went to item 4 with the page still at 3, the bar would
    // land here, at 5 + 1 + 4 - 3 = 7.
    EXPECT_EQ(f.terminal.sights[sight].cells.Attr(0, 7, 19), 0x1E) << "sight " << sight;
  }
  EXPECT_EQ(f.terminal.sights[0].Text({6, 20, 6, 38}), "Ignore line numbers");
  EXPECT_EQ(f.terminal.sights[1].Text({6, 20, 6, 38}), "Expand tabs when fi");
}

}  // namespace
}  // namespace parvex
