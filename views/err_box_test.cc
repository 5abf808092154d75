// The error box of saving and printing: its picture, and the answer each key gives.
#include "views/err_box.h"

#include <gtest/gtest.h>

#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"

namespace parvex {
namespace {

// Runs ErrBox on the fixture's terminal with keys queued beforehand, and checks what it draws and
// what it returns. One test compares the picture recorded while the box waits, then the cells and
// depth after it closes. The parameterised test feeds key sequences to the disk box and compares
// the answer.
class ErrBoxTest : public ::testing::Test, protected UiFixture {};

TEST_F(ErrBoxTest, PrintingBoxWithItsHelpAndRetryHighlighted) {
  PaintBackground();
  std::vector<std::uint8_t> before = Cells();
  terminal.QueueLateKeys({PlainKey(kKeyEsc)});
  EXPECT_EQ(ErrBox(ui, PrintingErrorLines()), kChoiceEsc);
  ASSERT_EQ(terminal.sights.size(), 1u);
  const WatchedTerminal::Sight& shown = terminal.sights[0];
  // The text is 38 wide, so the frame runs from column 39 - 19 = 20 to 59. Row 10 already belongs
  // to the help box.
  EXPECT_EQ(shown.Text({5, 20, 10, 59}),
            "╔══════════════════════════════════════╗\n"
            "║ Error occured while trying to print. ║\n"
            "║ Check the printer status and         ║\n"
            "║              Retry                   ║\n"
            "║              Abort                   ║\n"
            "────────────────────────────────────────");  // the help box's top frame
  EXPECT_NE(shown.Screen().find(" Press 'Esc' to exit screen."), std::string::npos);
  // Retry in the bar, the hot key of Abort in the cursor colour.
  EXPECT_EQ(shown.Attributes({8, 21, 9, 58}, {{0x07, 'n'}, {0x70, 'B'}, {0x0E, 'C'}}),
            std::string(38, 'B') + "\n" + std::string(14, 'n') + "C" + std::string(23, 'n'));
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(screen.depth, 0);
}

// The name becomes part of the test's name, so it must be unique among the cases.
struct KeyCase {
  const char* name;
  std::vector<std::string> keys;
  int choice;
};

class ErrBoxKeysTest : public ErrBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ErrBoxKeysTest, AnswersTheChoice) {
  for (const std::string& key : GetParam().keys) terminal.QueueLateKeys({key});
  EXPECT_EQ(ErrBox(ui, DiskErrorLines()), GetParam().choice);
  // No key may be left over: the box has to go on past moves and ignored keys and end exactly at
  // the last one.
  EXPECT_EQ(terminal.keys_left(), 0);
}

const std::string kEnter = PlainKey(kKeyEnter);

INSTANTIATE_TEST_SUITE_P(
    Keys, ErrBoxKeysTest,
    ::testing::Values(KeyCase{"EnterOnRetry", {kEnter}, kChoiceRetry},
                      KeyCase{"DownThenEnter", {ExtendedKey(kScanDown), kEnter}, kChoiceAbort},
                      KeyCase{"UpFromRetryWrapsToAbort", {ExtendedKey(kScanUp), kEnter},
                              kChoiceAbort},
                      KeyCase{"RightTwiceBackToRetry",
                              {ExtendedKey(kScanRight), ExtendedKey(kScanRight), kEnter},
                              kChoiceRetry},
                      KeyCase{"EndThenHome",
                              {ExtendedKey(kScanEnd), ExtendedKey(kScanHome), kEnter},
                              kChoiceRetry},
                      KeyCase{"HotKeyA", {"a"}, kChoiceAbort},
                      KeyCase{"HotKeyR", {"R"}, kChoiceRetry},
                      KeyCase{"OtherKeysIgnored", {"x", ExtendedKey(kScanF3), "A"}, kChoiceAbort},
                      KeyCase{"Esc", {PlainKey(kKeyEsc)}, kChoiceEsc}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

}  // namespace
}  // namespace parvex
