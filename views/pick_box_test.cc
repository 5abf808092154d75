// Tests of the pick boxes: every menu as drawn, the layout, and the keys of the menus.
#include "views/pick_box.h"

#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_stack.h"
#include "views/pick_menus.h"
#include "views/view_layer.h"

namespace parvex {
namespace {

// Drives PickBox with scripted keys and checks the screens it drew, the item and exit key it
// returned and the help topic it read. PickFixture queues the keys and makes the call; the
// terminal keeps a sight of the screen as it waits for a key, so sights[0] is the menu as first
// shown and sights[1] the screen after one key. Tables feed three parameterised suites: drawing,
// key handling and column layout, the last calling LayOutPickBox without a screen. Between them,
// single tests cover colours, paging, giving the screen back, a full screen stack and an unknown
// menu. Rectangles are {top, left, bottom, right}, counted from 1.
const std::string kEsc = PlainKey(kKeyEsc);
const std::string kEnter = PlainKey(kKeyEnter);
// The keys from here on are built from scan codes, not characters, so they must go through
// ExtendedKey; a scan code can have the same value as a letter.
const std::string kUp = ExtendedKey(kScanUp);
const std::string kDown = ExtendedKey(kScanDown);
const std::string kLeft = ExtendedKey(kScanLeft);
const std::string kRight = ExtendedKey(kScanRight);
const std::string kPgUp = ExtendedKey(kScanPgUp);
const std::string kPgDn = ExtendedKey(kScanPgDn);
const std::string kHome = ExtendedKey(kScanHome);
const std::string kEnd = ExtendedKey(kScanEnd);
const std::string kF1 = ExtendedKey(kScanF1);

// Help lines numbered from 0, each "help n" padded to 66 characters.
std::vector<std::string> HelpLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 240; ++i) {
    std::string line = "help " + std::to_string(i);
    line.resize(66, ' ');
    lines.push_back(line);
  }
  return lines;
}

// The fixture for one PickBox call: the scripted terminal, screen stack and recording host come
// from UiFixture, and the numbered help text is added here. Make a new one for each run, since
// sights, fatals and help reads add up in it.
struct PickFixture : UiFixture {
  // Members are built before the constructor body runs, so help already exists when its address is
  // taken. Without this, menus opened here would not read the numbered lines.
  PickFixture() { ui.help = &help; }
  PickResult Run(int menu, int item, int first, const std::vector<std::string>& keys) {
    // Queues the keys one by one, so that each gets its own wait and its own sight. Queued
    // together they could not be matched to sights[1], sights[2] and so on.
    for (const std::string& key : keys) terminal.QueueLateKeys({key});
    return PickBox(ui, menu, item, first);
  }
  FixedHelpText help{HelpLines()};
};

// Each menu as it first shows: the box, its items with the highlight on the given item, and
// its help lines in a box whose top row is the box's bottom row.
struct DrawCase {
  const char* name;
  // Given as a plain number, not a named constant, so the table also pins which number shows which
  // menu.
  int menu;
  int item;  // also the first selectable item
  // Screen rows to compare, down to the bottom of the help box: the menu's bottom row, plus its
  // help lines, plus 1. The main menu gives 10 + 4 + 1 = 15, the assumptions box 12 + 1 + 1 = 14.
  int rows;
  std::string screen;
};

class PickBoxDrawTest : public testing::TestWithParam<DrawCase> {};

// Opens the menu and leaves it at once with Esc, then compares the one screen seen in between.
// Only characters are compared here; the colours have their own test.
TEST_P(PickBoxDrawTest, DrawsTheMenuAndItsHelpLines) {
  PickFixture f;
  const DrawCase& c = GetParam();
  f.Run(c.menu, c.item, c.item, {kEsc});
  // One key means one wait, hence one sight. This is an ASSERT because the next line indexes
  // sights[0].
  ASSERT_EQ(f.terminal.sights.size(), 1u);
  EXPECT_EQ(f.terminal.sights[0].Screen(c.rows), c.screen);
  // Both the help lines and the menu box were pushed on the screen stack, so a depth of 0 shows
  // that both were popped.
  EXPECT_EQ(f.screen.depth, 0);
}

// The expected screens show the drawing order: the menu's bottom corners cut into the top edge of
// the help box, so the menu is drawn after it. The help box is centred on 80 columns: 46
// characters and 2 frame columns make 48, leaving (80 - 48) / 2 = 16 blanks. The assumptions line
// makes an odd 45, which leaves 18 blanks on the left and 17 on the right.
INSTANTIATE_TEST_SUITE_P(
    Menus, PickBoxDrawTest,
    testing::Values(
        DrawCase{"MainMenu", 0, 1, 15,
            "\n"
            "\n"
            "\n"
            "                         ┌────<< Function Select >>────┐\n"
            "                         │ F1  Help                    │\n"
            "                         │  2  Browse File             │\n"
            "                         │  3  Compare File            │\n"
            "                         │  4  Select Options          │\n"
            "                         │  5  Read Assumptions        │\n"
            "                ┌────────└─────────────────────────────┘───────┐\n"
            "                │ Use the up/down arrows to select an item and │\n"
            "                │ then press <Enter>, OR press the key for the │\n"
            "                │ highlited character.  Press 'Esc' to exit    │\n"
            "                │ Parvex and return to DOS.                    │\n"
            "                └──────────────────────────────────────────────┘"},
        DrawCase{"PrintOrSave", 1, 1, 9,
            "                                                  ┌────────────────────────────┐\n"
            "                                                  │          Print             │\n"
            "                                                  │       Save Files           │\n"
            "                ┌─────────────────────────────────└────────────────────────────┘\n"
            "                │ Use the up/down arrows to select an item and │\n"
            "                │ then press <Enter>, OR press the key for the │\n"
            "                │ highlited character.                         │\n"
            "                │ Press 'Esc' to exit screen.                  │\n"
            "                └──────────────────────────────────────────────┘"},
        DrawCase{"Assumptions", 4, 1, 14,
            "\n"
            "\n"
            "\n"
            "                      ┌───────────────────────────────────┐\n"
            "                      │         List of Assumptions       │\n"
            "                      │                                   │\n"
            "                      │   1) There are no Line Numbers    │\n"
            "                      │   2) The Files are relative       │\n"
            "                      │      i.e., one is a decendent of  │\n"
            "                      │      the other.                   │\n"
            "                      │   3) The Files are ASCII (TEXT)   │\n"
            "                  ┌───└───────────────────────────────────┘───┐\n"
            "                  │ The Cursor Arrows are active--Esc to Quit │\n"
            "                  └───────────────────────────────────────────┘"},
        DrawCase{"FunctionBar", 5, 3, 18,
            "\n"
            "\n"
            "\n"
            "                       ┌────────────────────────────────┐\n"
            "                       │          Function Bar          │\n"
            "                       │                                │\n"
            "                       │      F1   < Help >             │\n"
            "                       │      F2   < File1/Composite >  │\n"
            "                       │      F3   < File2/Delta >      │\n"
            "                       │      F4   < Option >           │\n"
            "                       │      F5   < Split >            │\n"
            "                       │      F6   < Files >            │\n"
            "             ┌─────────└────────────────────────────────┘─────────┐\n"
            "             │ Press the Function key of the desired function or  │\n"
            "             │ use the up/down keys to select an item and then    │\n"
            "             │ press <Enter>, OR press the key for the highlited  │\n"
            "             │ Character.  Press 'Esc' to Quit.                   │\n"
            "             └────────────────────────────────────────────────────┘"},
        DrawCase{"BrowseFunctionBar", 6, 3, 18,
            "\n"
            "\n"
            "\n"
            "                       ┌────────────────────────────────┐\n"
            "                       │          Function Bar          │\n"
            "                       │                                │\n"
            "                       │      F1   < Help >             │\n"
            "                       │      F2   < File1/Composite >  │\n"
            "                       │      F3   < File2/Delta >      │\n"
            "                       │      F4   < Option >           │\n"
            "                       │      F5   < Split >            │\n"
            "                       │                                │\n"
            "             ┌─────────└────────────────────────────────┘─────────┐\n"
            "             │ Press the Function key of the desired function or  │\n"
            "             │ use the up/down keys to select an item and then    │\n"
            "             │ press <Enter>, OR press the key for the highlited  │\n"
            "             │ Character.  Press 'Esc' to Quit.                   │\n"
            "             └────────────────────────────────────────────────────┘"},
        DrawCase{"Printer", 7, 4, 13,
            "                                             ┌─────────────────────────────────┐\n"
            "                                             │  1) Ensure printer is on        │\n"
            "                                             │  2) Set printer to Top Of Page  │\n"
            "                                             │  3) Select printer address      │\n"
            "                                             │           Lpt1:                 │\n"
            "                                             │           Lpt2:                 │\n"
            "                                             │           Lpt3:                 │\n"
            "                ┌────────────────────────────└─────────────────────────────────┘\n"
            "                │ Use the up/down arrows to select an item and │\n"
            "                │ then press <Enter>, OR press the key for the │\n"
            "                │ highlited character.                         │\n"
            "                │ Press 'Esc' to exit screen.                  │\n"
            "                └──────────────────────────────────────────────┘"},
        DrawCase{"WhichListing", 8, 2, 11,
            "                                         ┌─────────────────────────────────────┐\n"
            "                                         │  Select the file to print or save:  │\n"
            "                                         │                Composite            │\n"
            "                                         │                Delta                │\n"
            "                                         │                Both                 │\n"
            "                ┌────────────────────────└─────────────────────────────────────┘\n"
            "                │ Use the up/down arrows to select an item and │\n"
            "                │ then press <Enter>, OR press the key for the │\n"
            "                │ highlited character.                         │\n"
            "                │ Press 'Esc' to exit screen.                  │\n"
            "                └──────────────────────────────────────────────┘"}),
    [](const auto& case_info) { return case_info.param.name; });

// Reads the colours as letters: F for the frame, b for box text, B for the bar and n for the
// background. Item 2 is highlighted so that a hot key under the bar can be told from hot keys
// outside it.
TEST(PickBoxTest, TheMainMenuColours) {
  PickFixture f;
  // Items start at left + 2 = 28 and the hot key is their second character, so it falls in column
  // 29, the fourth letter of a row. In the highlighted row that column reads B: the bar covers the
  // hot key's colour too.
  f.Run(kMainMenu, 2, 1, {kEsc});
  const auto& seen = f.terminal.sights[0];
  // Title and frame in AttrFrame; items in AttrBoxText with their hot keys in AttrFrame; the
  // highlighted item in AttrBar over its 27 characters.
  EXPECT_EQ(seen.Attributes({4, 26, 7, 56}, kColourLegend),
            "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"
            "FbbFbbbbbbbbbbbbbbbbbbbbbbbbbbF\n"
            "FbBBBBBBBBBBBBBBBBBBBBBBBBBBBbF\n"
            "FbbFbbbbbbbbbbbbbbbbbbbbbbbbbbF");
  // The help lines in AttrBar.
  EXPECT_EQ(seen.Attributes({11, 16, 11, 19}, kColourLegend), "nFBB");
  EXPECT_FALSE(seen.cursor.visible);
}

// F1 opens help without ending the menu. Two Esc keys are needed: the first closes the help
// window, the second leaves the menu, which still answers the item that was highlighted.
TEST(PickBoxTest, FOneInTheMainMenuShowsTheGeneralHelpOverIt) {
  PickFixture f;
  PickResult result = f.Run(kMainMenu, 1, 1, {kF1, kEsc, kEsc});
  EXPECT_EQ(result.item, 1);
  EXPECT_EQ(result.exit_key, kExitEsc);
  EXPECT_EQ(f.help.last_read, (HelpTopic{1, 14}));
  ASSERT_EQ(f.terminal.sights.size(), 3u);
  // The help window (14 lines from row 1) stands over the menu; when it closes the menu is
  // back with its highlight.
  EXPECT_EQ(f.terminal.sights[1].Text({1, 1, 3, 12}),
            "╔═══════════\n"
            "║help 1     \n"
            "║help 2     ");
  // Compares 16 rows, one more than the menu and its help lines fill, so anything left behind by
  // the help window in those rows shows up.
  EXPECT_EQ(f.terminal.sights[2].Screen(16), f.terminal.sights[0].Screen(16));
  EXPECT_EQ(f.screen.depth, 0);
}

// With first_selectable 1 the heading and the blank line below it can be highlighted like any
// other item; Down twice from item 1 passes the blank item 2 and stops on 3.
TEST(PickBoxTest, TheAssumptionsBoxMovesOverAllItsLines) {
  PickFixture f;
  PickResult result = f.Run(kAssumptionsMenu, 1, 1, {kDown, kDown, kEsc});
  EXPECT_EQ(result.item, 3);
  // Item 3 is on row 4 + 3 = 7. The bar covers the 33 characters of the item from column 25 and
  // leaves the padding columns 24 and 58 in the text colour.
  EXPECT_EQ(f.terminal.sights[2].Attributes({7, 24, 7, 58}, kColourLegend),
            "b" + std::string(33, 'B') + "b");
  // Item 1, on row 5, must be back in the text colour once the highlight has moved on.
  EXPECT_EQ(f.terminal.sights[2].Attributes({5, 25, 5, 25}, kColourLegend), "b");
}

// The box {1, 46, 8, 80} has 8 - 1 - 1 = 6 rows for seven items, so item 7 falls on a second page.
// Starting on item 6, Down has to turn the page and Up has to turn it back.
TEST(PickBoxTest, ThePrinterMenuShowsLptFourAloneOnItsSecondPage) {
  PickFixture f;
  PickResult result = f.Run(kPrinterMenu, 6, 4, {kDown, kUp, kEsc});
  EXPECT_EQ(result.item, 6);
  ASSERT_EQ(f.terminal.sights.size(), 3u);
  // The five rows under Lpt4 must be blank: text of the first page must not stay there.
  EXPECT_EQ(f.terminal.sights[1].Text({1, 46, 8, 80}),
            "┌─────────────────────────────────┐\n"
            "│           Lpt4:                 │\n"
            "│                                 │\n"
            "│                                 │\n"
            "│                                 │\n"
            "│                                 │\n"
            "│                                 │\n"
            "└─────────────────────────────────┘");
  // Item 7 is the first on its page, so its bar is on row 2, from column 48. Row 3 is in the plain
  // text colour because the page has no second item.
  EXPECT_EQ(f.terminal.sights[1].Attributes({2, 47, 3, 49}, kColourLegend),
            "bBB\n"
            "bbb");
  // Up from Lpt4 brings the first page back.
  EXPECT_EQ(f.terminal.sights[2].Text({7, 46, 7, 80}), "│           Lpt3:                 │");
}

// Runs the menus over a painted background and compares the cells before and after. A blank screen
// would not tell a proper restore from a mere clearing.
TEST(PickBoxTest, GivesTheScreenBackAfterEveryMenu) {
  for (int menu : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
    PickFixture f;
    f.PaintBackground();
    const auto before = f.Cells();
    // Moves, pages, opens and closes help, jumps to the end and leaves. The printer items have no
    // help, so there F1 does nothing, the first Esc already ends the menu and the last two keys
    // stay unread.
    f.Run(menu, 1, 1, {kDown, kPgDn, kF1, kEsc, kEnd, kEsc});
    EXPECT_EQ(f.Cells(), before) << "menu " << menu;
    EXPECT_EQ(f.screen.depth, 0) << "menu " << menu;
    EXPECT_TRUE(f.host.fatals.empty()) << "menu " << menu;
  }
}

// Opens a menu while another window is up, as a nested call would. The menu must push and pop
// above the window's slot and leave that slot alone.
TEST(PickBoxTest, InsideAnOpenWindowUsesTheSlotsAboveIt) {
  PickFixture f;
  f.PaintBackground();
  std::string prompt = "a prompt box under the menu";
  PromptBoxNew(f.ui, false, 20, prompt);
  // Taken after the prompt box is drawn, so the comparison includes the box itself and not just
  // the background.
  const auto before = f.Cells();
  f.Run(kFunctionBarMenu, 3, 3, {kF1, kEsc, kEsc});
  EXPECT_EQ(f.Cells(), before);
  // The prompt box is still open and keeps its one slot, so the depth to come back to is 1, not 0.
  EXPECT_EQ(f.screen.depth, 1);
  EXPECT_TRUE(f.host.fatals.empty());
}

// Fills the stack until one slot is left, so that the help lines can be saved but the menu box
// cannot. The recording host notes a fatal error and returns, which lets the call run on to its
// restore.
TEST(PickBoxTest, AFailedSaveAndRestoreGoToTheFatalErrorBox) {
  PickFixture f;
  std::vector<std::string> prompts(14, "p");
  for (std::string& prompt : prompts) PromptBoxNew(f.ui, false, 1, prompt);
  // The help lines take slot 15, the last; the box finds no slot 16.
  f.Run(kPrintOrSaveMenu, 1, 1, {kEsc});
  // Order matters here: "PickBox1" comes from the failed save, "PickBox2" from the restore that
  // then has nothing of its own to give back.
  EXPECT_EQ(f.host.fatals, (std::vector<RecordingHost::Fatal>{{kStackBadSlot, "PickBox1"},
                                                               {kStackBadSlot, "PickBox2"}}));
  // The help lines' slot was given back and the 14 prompt boxes kept theirs; the failed restore
  // must not pop one of them instead.
  EXPECT_EQ(f.screen.depth, 14);
}

// A number without a menu answers as if the user had pressed Esc, so callers need no separate
// error case.
TEST(PickBoxTest, AnUnknownMenuShowsNothing) {
  PickFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  // No keys are queued: the call has to return without waiting for one, which the empty sights
  // below confirm.
  PickResult result = f.Run(9, 2, 1, {});
  EXPECT_EQ(result.exit_key, kExitEsc);
  EXPECT_EQ(f.Cells(), before);
  EXPECT_TRUE(f.terminal.sights.empty());
}

// Calls through the ViewPort interface, the way code that does not know the view classes would,
// and checks that ViewLayer passes the menu, the item and the result through.
TEST(PickBoxTest, TheViewLayerAnswersWithThePickBox) {
  PickFixture f;
  ViewLayer views;
  ViewPort& port = views;
  f.terminal.QueueLateKeys({"s"});
  PickResult result = port.PickBox(f.ui, kPrintOrSaveMenu, 1, 1);
  // "PS" has S in second place, which answers item 2. The exit key comes back in upper case
  // although a small s was typed.
  EXPECT_EQ(result.item, 2);
  EXPECT_EQ(result.exit_key, 'S');
}

// The keys of the menus: the item and exit key they end with, and the help topic shown.
struct KeyCase {
  const char* name;
  int menu;
  int item;
  int first;
  std::vector<std::string> keys;
  // The expected {item, exit_key}. The exit key is 13 for Enter, 27 for Esc, the upper-cased
  // character for a hot key and 0 for a function key, so an answer by F3 can be told from one by
  // the key 3.
  PickResult result;
  HelpTopic help;  // {0, 0}: no help window
};

class PickBoxKeyTest : public testing::TestWithParam<KeyCase> {};

// Runs one script of keys and checks the answer, the help topic and that the script was used up
// exactly.
TEST_P(PickBoxKeyTest, EndsWithTheItemAndKey) {
  PickFixture f;
  const KeyCase& c = GetParam();
  PickResult result = f.Run(c.menu, c.item, c.first, c.keys);
  EXPECT_EQ(result.item, c.result.item);
  EXPECT_EQ(result.exit_key, c.result.exit_key);
  // A count above 0 marks a case that opens help, and then exactly one read is expected; otherwise
  // even a single read fails the case.
  EXPECT_EQ(f.help.reads, c.help.count > 0 ? 1 : 0);
  if (c.help.count > 0) {
    EXPECT_EQ(f.help.last_read, c.help);
  }
  // No key left over means the menu did not end early; no wait past the script means it did not
  // ask for more. This gives the cases with an ignored key their force: the key after it must be
  // the one that ends the menu.
  EXPECT_EQ(f.terminal.keys_left(), 0);
  EXPECT_EQ(f.terminal.waits_past_script(), 0);
}

constexpr HelpTopic kNone{0, 0};

// Moves past an end are held or wrap. On the printer menu PgDn from 4 aims at 4 + 6 = 10 and is
// held to 7, while from 7 it wraps to 4; PgUp from 7 aims at 1 and is raised to 4. On the Function
// Bar the item answered depends on the key: the F3 line is item 5, so Enter there gives {5, 13},
// but F3 gives {3, 0} and the key 3 gives {3, '3'}. Code that reads the result must look at
// exit_key before item.
INSTANTIATE_TEST_SUITE_P(
    Keys, PickBoxKeyTest,
    testing::Values(
        // The printer menu: seven items on pages of six, the ports from item 4.
        KeyCase{"PrinterDownFromLpt3GoesToLpt4", kPrinterMenu, 6, 4, {kDown, kEnter}, {7, 13}, kNone},
        KeyCase{"PrinterUpFromLpt1WrapsToLpt4", kPrinterMenu, 4, 4, {kUp, kEnter}, {7, 13}, kNone},
        KeyCase{"PrinterDownFromLpt4WrapsToLpt1", kPrinterMenu, 7, 4, {kDown, kEnter}, {4, 13}, kNone},
        KeyCase{"PrinterHomeIsLpt1", kPrinterMenu, 7, 4, {kHome, kEnter}, {4, 13}, kNone},
        KeyCase{"PrinterHighlightStartsAtTheFirstPort", kPrinterMenu, 1, 4, {kEnter}, {4, 13}, kNone},
        KeyCase{"PrinterPgDnMovesAWholePage", kPrinterMenu, 4, 4, {kPgDn, kEnter}, {7, 13}, kNone},
        KeyCase{"PrinterPgDnFromTheLastWraps", kPrinterMenu, 7, 4, {kPgDn, kEnter}, {4, 13}, kNone},
        KeyCase{"PrinterPgUpFromTheFirstGoesToTheLast", kPrinterMenu, 4, 4, {kPgUp, kEnter}, {7, 13}, kNone},
        KeyCase{"PrinterPgUpStopsAtTheFirstPort", kPrinterMenu, 7, 4, {kPgUp, kEnter}, {4, 13}, kNone},
        KeyCase{"PrinterRightMovesAColumnOfRows", kPrinterMenu, 5, 4, {kRight, kEnter}, {7, 13}, kNone},
        KeyCase{"PrinterLeftFromTheFirstGoesToTheLast", kPrinterMenu, 4, 4, {kLeft, kEnter}, {7, 13}, kNone},
        KeyCase{"PrinterKeyThreeIsLpt3", kPrinterMenu, 4, 4, {"3"}, {6, '3'}, kNone},
        KeyCase{"PrinterKeyOneIsLpt1NotHelp", kPrinterMenu, 5, 4, {"1"}, {4, '1'}, kNone},
        KeyCase{"PrinterBlankIsNoKey", kPrinterMenu, 5, 4, {" ", kEsc}, {5, 27}, kNone},
        KeyCase{"PrinterItemsHaveNoHelp", kPrinterMenu, 5, 4, {kF1, kEsc}, {5, 27}, kNone},
        KeyCase{"PrinterFunctionKeyOnAnInstructionIsIgnored", kPrinterMenu, 5, 4,
                {ExtendedKey(kScanF2), kEsc}, {5, 27}, kNone},
        // The Function Bar: help, hot keys and function keys.
        KeyCase{"BarOneShowsHelpForTheHighlightedItem", kFunctionBarMenu, 4, 3, {"1", kEsc, kEsc},
                {4, 27}, {194, 14}},
        KeyCase{"BarFOneShowsHelpForTheHighlightedItem", kFunctionBarMenu, 6, 3, {kF1, kEsc, kEsc},
                {6, 27}, {214, 5}},
        KeyCase{"BarEnterOnTheHelpLineShowsHelp", kFunctionBarMenu, 3, 3, {kEnter, kEsc, kEsc},
                {3, 27}, {1, 7}},
        KeyCase{"BarThreeEndsWithItemThree", kFunctionBarMenu, 6, 3, {"3"}, {3, '3'}, kNone},
        KeyCase{"BarEnterOnTheFThreeLineEndsWithItemFive", kFunctionBarMenu, 5, 3, {kEnter},
                {5, 13}, kNone},
        KeyCase{"BarFThreeEndsWithItemThree", kFunctionBarMenu, 4, 3, {ExtendedKey(kScanF3)},
                {3, 0}, kNone},
        KeyCase{"BarFTwoIsAFunctionBelowTheFirstLine", kFunctionBarMenu, 4, 3,
                {ExtendedKey(kScanF2)}, {2, 0}, kNone},
        KeyCase{"BarFSixEndsWithItemSix", kFunctionBarMenu, 3, 3, {ExtendedKey(kScanF6)}, {6, 0},
                kNone},
        KeyCase{"BarFSevenIsIgnored", kFunctionBarMenu, 3, 3, {ExtendedKey(kScanF7), kEsc},
                {3, 27}, kNone},
        KeyCase{"BarSixEndsWithItemSix", kFunctionBarMenu, 3, 3, {"6"}, {6, '6'}, kNone},
        KeyCase{"BarUpFromTheHelpLineWrapsToFiles", kFunctionBarMenu, 3, 3, {kUp, kEnter},
                {8, 13}, kNone},
        // Browsing: no Files line, and neither 6 nor F6 is taken.
        KeyCase{"BrowseBarIgnoresSix", kBrowseFunctionBarMenu, 3, 3, {"6", kEsc}, {3, 27}, kNone},
        KeyCase{"BrowseBarIgnoresFSix", kBrowseFunctionBarMenu, 3, 3, {ExtendedKey(kScanF6), kEsc},
                {3, 27}, kNone},
        KeyCase{"BrowseBarFiveEndsWithItemFive", kBrowseFunctionBarMenu, 3, 3, {"5"}, {5, '5'},
                kNone},
        KeyCase{"BrowseBarFFiveEndsWithItemFive", kBrowseFunctionBarMenu, 3, 3,
                {ExtendedKey(kScanF5)}, {5, 0}, kNone},
        KeyCase{"BrowseBarEndIsTheSplitLine", kBrowseFunctionBarMenu, 3, 3, {kEnd, kEnter},
                {7, 13}, kNone},
        // Hot keys in either case.
        KeyCase{"SmallSPicksSaveFiles", kPrintOrSaveMenu, 1, 1, {"s"}, {2, 'S'}, kNone},
        KeyCase{"SmallPPicksPrint", kPrintOrSaveMenu, 2, 1, {"p"}, {1, 'P'}, kNone},
        KeyCase{"SmallCPicksComposite", kWhichListingMenu, 4, 2, {"c"}, {2, 'C'}, kNone},
        KeyCase{"CapitalBPicksBoth", kWhichListingMenu, 2, 2, {"B"}, {4, 'B'}, kNone},
        KeyCase{"ListingBlankIsNoKey", kWhichListingMenu, 2, 2, {" ", kEnter}, {2, 13}, kNone},
        KeyCase{"ListingUpFromCompositeWrapsToBoth", kWhichListingMenu, 2, 2, {kUp, kEnter},
                {4, 13}, kNone},
        KeyCase{"ListingHighlightNeverOnTheQuestion", kWhichListingMenu, 1, 2, {kEnter}, {2, 13},
                kNone},
        KeyCase{"ListingHelp", kWhichListingMenu, 3, 2, {kF1, kEsc, kEsc}, {3, 27}, {219, 6}},
        // The main menu.
        KeyCase{"MainTwoIsBrowse", kMainMenu, 1, 1, {"2"}, {2, '2'}, kNone},
        KeyCase{"MainOneIsHelpForTheHighlightedItem", kMainMenu, 3, 1, {"1", kEsc, kEsc}, {3, 27},
                {91, 7}},
        KeyCase{"MainEnterOnHelpShowsTheGeneralHelp", kMainMenu, 1, 1, {kEnter, kEsc, kEsc},
                {1, 27}, {1, 14}},
        KeyCase{"MainEnterOnCompare", kMainMenu, 1, 1, {kDown, kDown, kEnter}, {3, 13}, kNone},
        KeyCase{"MainEscAnswersTheHighlightedItem", kMainMenu, 1, 1, {kEnd, kEsc}, {5, 27}, kNone},
        KeyCase{"MainFFiveIsAssumptions", kMainMenu, 1, 1, {ExtendedKey(kScanF5)}, {5, 0}, kNone},
        KeyCase{"MainFunctionKeysPastTheItemsAreIgnored", kMainMenu, 2, 1,
                {ExtendedKey(kScanF9), kEsc}, {2, 27}, kNone},
        KeyCase{"OnePagePgDnFromTheLastWraps", kAssumptionsMenu, 7, 1, {kPgDn, kEnter}, {1, 13},
                kNone},
        KeyCase{"OnePagePgUpFromTheFirstWraps", kAssumptionsMenu, 1, 1, {kPgUp, kEnter}, {7, 13},
                kNone},
        KeyCase{"MainOtherKeysAreIgnored", kMainMenu, 2, 1, {"x", "9", ExtendedKey(kScanDelete), kEnter},
                {2, 13}, kNone},
        // Ctrl+End's scan code is a small u; read upper-cased it would be another key.
        KeyCase{"ExtendedKeysAreNotUpperCased", kMainMenu, 2, 1,
                {ExtendedKey(kScanCtrlEnd), kEnter}, {2, 13}, kNone},
        KeyCase{"TheMainMenuUnderItsOtherNumbers", 3, 1, 1, {"4"}, {4, '4'}, kNone},
        KeyCase{"ItemPastTheLastIsHeldToIt", kAssumptionsMenu, 12, 1, {kEnter}, {7, 13}, kNone}),
    [](const auto& case_info) { return case_info.param.name; });

// A box, the number and width of its items, and the rows, columns and column starts expected from
// them.
struct LayoutCase {
  const char* name;
  ScreenRect box;
  int items;
  int width;
  int rows;
  int columns;
  std::vector<int> starts;
};

class PickLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(PickLayoutTest, PlacesTheColumns) {
  const LayoutCase& c = GetParam();
  PickLayout layout = LayOutPickBox(c.box, c.items, c.width);
  EXPECT_EQ(layout.rows, c.rows);
  EXPECT_EQ(layout.columns, c.columns);
  // The starts also show the gap: with items 10 wide, columns at 3 and 16 leave 16 - 3 - 10 = 3
  // blanks between them.
  EXPECT_EQ(layout.column_starts, c.starts);
}

// The main menu has w = 56 - 26 - 3 = 27, and 27 / 28 = 0 columns is raised to 1. In the third
// case 10 items on 4 rows need 3 columns. In the last, 9 items on 2 rows would need 5 columns but
// only 3 fit, so a page holds 6 and the rest go to a second one.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PickLayoutTest,
    testing::Values(
        LayoutCase{"MainMenu", {4, 26, 10, 56}, 5, 27, 5, 1, {28}},
        LayoutCase{"PrinterPagesOnOneColumn", {1, 46, 8, 80}, 7, 31, 6, 1, {48}},
        // w = 76: 6 columns of 11 would fit, 3 are needed; gap (76 mod 33) / 3 = 3.
        LayoutCase{"ColumnsLoweredToTheNeed", {1, 1, 6, 80}, 10, 10, 4, 3, {3, 16, 29}},
        // w = 36, 3 columns of 12; gap (36 mod 36) / 3 = 0, raised to 1.
        LayoutCase{"GapRaisedToOne", {1, 1, 4, 40}, 9, 11, 2, 3, {3, 15, 27}}),
    [](const auto& case_info) { return case_info.param.name; });

}  // namespace
}  // namespace parvex
