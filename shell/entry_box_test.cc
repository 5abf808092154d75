// Tests of the one-line entry box: typing, refusals, the editing keys and the result.
#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"

namespace parvex {
namespace {

// The edit keys of the change of directory: Left, Right, Down, Up, blank, backspace.
const std::string kDirectoryEditKeys = {kScanLeft, kScanRight, kScanDown, kScanUp, ' ',
                                        kKeyBackspace};
const std::string kBackspace = PlainKey(kKeyBackspace);
const std::string kEnter = PlainKey(kKeyEnter);
const std::string kEsc = PlainKey(kKeyEsc);

TEST(EnterDataNewTest, RefusesANineAndTakesTheThreeThatClosesTheMessage) {
  UiFixture f;
  f.terminal.QueueLateKeys({"9", "3", kEnter});
  EntryResult result = EnterDataNew(f.ui, 10, 1, "", "12345678");
  EXPECT_EQ(result.text, "3");
  EXPECT_FALSE(result.cancelled);
  ASSERT_EQ(f.terminal.sights.size(), 3u);
  // The field: one character at row 11, column 41, in a box from row 10 to 12.
  EXPECT_EQ(f.terminal.sights[0].Text({10, 40, 12, 42}),
            "┌─┐\n"
            "│ │\n"
            "└─┘");
  EXPECT_EQ(f.terminal.sights[0].cursor.row, 11);
  EXPECT_EQ(f.terminal.sights[0].cursor.column, 41);
  EXPECT_TRUE(f.terminal.sights[0].cursor.visible);
  // The message box stands on the entry box's bottom row.
  EXPECT_EQ(f.terminal.sights[1].Text({12, 30, 14, 52}),
            "┌─────────────────────┐\n"
            "│Character not allowed│\n"
            "└─────────────────────┘");
  EXPECT_EQ(f.terminal.sights[2].Text({11, 41, 11, 41}), "3");
  EXPECT_EQ(f.screen.depth, 0);
}

TEST(EnterDataNewTest, BackspaceOnTheLastPositionOfAFullFieldBlanksTwoCharacters) {
  UiFixture f;
  f.terminal.QueueLateKeys({"A", "B", "C", "D", kBackspace, kEnter});
  EXPECT_EQ(EnterDataNew(f.ui, 4, 4, kDirectoryEditKeys, "").text, "AB");
  // Before the backspace the cursor stood on the last position (column 38 + 4).
  EXPECT_EQ(f.terminal.sights[4].cursor.column, 42);
  EXPECT_EQ(f.terminal.sights[5].cursor.column, 41);
}

struct EditCase {
  const char* name;
  std::vector<std::string> keys;  // Enter follows
  std::string text;
  std::size_t tones;
};

class EnterDataNewEditTest : public testing::TestWithParam<EditCase> {};

TEST_P(EnterDataNewEditTest, EditsTheFieldAsTheKeysSay) {
  UiFixture f;
  f.ui.message_beep = false;
  for (const std::string& key : GetParam().keys) f.terminal.QueueKey(key);
  f.terminal.QueueKey(kEnter);
  EntryResult result = EnterDataNew(f.ui, 4, 5, kDirectoryEditKeys, "");
  EXPECT_EQ(result.text, GetParam().text);
  EXPECT_EQ(f.terminal.tones().size(), GetParam().tones);
}

const std::string kLeft = ExtendedKey(kScanLeft);
const std::string kRight = ExtendedKey(kScanRight);
const std::string kDown = ExtendedKey(kScanDown);

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterDataNewEditTest,
    testing::Values(
        EditCase{"LettersAreUpperCased", {"a", "b", "1"}, "AB1", 0},
        EditCase{"TrailingBlanksAreRemoved", {"x", " ", " "}, "X", 0},
        EditCase{"InnerBlanksStay", {"x", " ", "y"}, "X Y", 0},
        EditCase{"LeftThenOverwrite", {"a", "b", kLeft, "c"}, "AC", 0},
        EditCase{"LeftStopsAtTheFirstPosition", {kLeft, kLeft, "z"}, "Z", 0},
        EditCase{"RightMovesOverTheField", {kRight, kRight, "q"}, "  Q", 0},
        EditCase{"RightStopsAtTheLastPosition",
                 {kRight, kRight, kRight, kRight, kRight, kRight, "e"}, "    E", 0},
        EditCase{"TypingStaysOnTheLastPosition", {"1", "2", "3", "4", "5", "6"}, "12346", 0},
        EditCase{"BackspaceInsideTheField", {"a", "b", "c", kBackspace}, "AB", 0},
        EditCase{"BackspaceAtTheFirstPositionBlanksIt", {"a", kLeft, kBackspace}, "", 0},
        // Down and Up are in the edit keys at positions 3 and 4: two tones each.
        EditCase{"DownSounds", {"a", kDown}, "A", 2},
        EditCase{"AKeyNotInTheEditKeysSounds", {ExtendedKey(kScanDelete), "b"}, "B", 2},
        // Ctrl+Left's scan code is a small s; upper-cased it would be Delete.
        EditCase{"ExtendedKeysAreNotUpperCased", {ExtendedKey(kScanCtrlLeft), "k"}, "K", 2}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(EnterDataNewTest, EscCancelsWithAnEmptyText) {
  UiFixture f;
  f.terminal.QueueKeys({"a", "b", kEsc});
  EntryResult result = EnterDataNew(f.ui, 4, 5, "", "");
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.text, "");
}

TEST(EnterDataNewTest, WithoutEditKeysBackspaceOnlySounds) {
  UiFixture f;
  f.ui.message_beep = false;
  f.terminal.QueueKeys({"4", kBackspace, kEnter});
  EXPECT_EQ(EnterDataNew(f.ui, 4, 1, "", "12345678").text, "4");
  EXPECT_EQ(f.terminal.tones(), (std::vector<Tone>{{660, 0.8}, {440, 0.5}}));
}

TEST(EnterDataNewTest, FOneListsTheAllowedCharacters) {
  UiFixture f;
  f.terminal.QueueLateKeys({ExtendedKey(kScanF1), "5", kEnter});
  EXPECT_EQ(EnterDataNew(f.ui, 10, 1, "", "12345678").text, "5");
  // "Allowable characters to be entered are: "12345678"" wrapped at 40, from row 12: the
  // first line breaks at the blank in position 40.
  EXPECT_EQ(f.terminal.sights[1].Text({12, 21, 15, 61}),
            "┌───────────────────────────────────────┐\n"
            "│Allowable characters to be entered are:│\n"
            "│\"12345678\"                             │\n"
            "└───────────────────────────────────────┘");
}

// A field that takes every character says so, rather than list no characters in quotes.
TEST(EnterDataNewTest, FOneInAFieldOfEveryCharacterSaysSo) {
  UiFixture f;
  f.terminal.QueueLateKeys({ExtendedKey(kScanF1), "5", kEnter});
  EXPECT_EQ(EnterDataNew(f.ui, 10, 4, "", "").text, "5");
  EXPECT_NE(f.terminal.sights[1].Text({12, 0, 14, 79}).find("│Any character may be entered.│"), std::string::npos)
      << f.terminal.sights[1].Text({12, 0, 14, 79});
}

TEST(EnterDataNewTest, GivesTheScreenBackAndHidesTheCursor) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  f.terminal.QueueLateKeys({"9", "x", kEnter});
  EnterDataNew(f.ui, 6, 8, "", "12345678");
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.screen.depth, 0);
  EXPECT_FALSE(f.terminal.cursor().visible);
  EXPECT_TRUE(f.host.fatals.empty());
}

TEST(EnterDataNewTest, TheFieldIsWrittenInTheBarColour) {
  UiFixture f;
  f.terminal.QueueLateKeys({"7", kEnter});
  EnterDataNew(f.ui, 6, 3, "", "");
  // Three characters: the box spans columns 39 to 43.
  EXPECT_EQ(f.terminal.sights[1].Text({7, 39, 7, 43}), "│7  │");
  EXPECT_EQ(f.terminal.sights[1].Attributes({7, 39, 7, 43}, kColourLegend), "FBBBF");
}

}  // namespace
}  // namespace parvex
