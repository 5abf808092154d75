// Tests of MsgWait: the box, its tones, its key, and the screen it gives back.
#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_stack.h"

namespace parvex {
namespace {

// Runs MsgWait against a fake terminal and checks what was on the screen while it waited, and what
// is left after it returns. Late keys arrive once the box waits, so a test must queue one for each
// box it opens. The tests compare the cells, the save depth and the fatal errors from before and
// after the call.
constexpr const char* kHundred =
    "Name not in current Directory--Change Directories or Retry, or press Esc to leave the "
    "file selection";

TEST(MsgWaitTest, HundredCharactersAtWidthThirtyFromRowOne) {
  UiFixture f;
  f.terminal.QueueLateKeys({"x"});
  // Width 30 does not split a word: the one that crosses it stays whole, so the first line runs to
  // 37 and the shorter lines are padded to match.
  MsgWait(f.ui, kHundred, 0, 30);
  ASSERT_EQ(f.terminal.sights.size(), 1u);
  const auto& seen = f.terminal.sights[0];
  // 37 characters wide: columns 40 - 18 = 22 to 22 + 37 + 1 = 60.
  EXPECT_EQ(seen.Screen(6),
            "                     ┌─────────────────────────────────────┐\n"
            "                     │Name not in current Directory--Change│\n"
            "                     │Directories or Retry, or press       │\n"
            "                     │Esc to leave the file selection      │\n"
            "                     └─────────────────────────────────────┘\n");
  // Column 21 lies just outside the box and keeps the plain attribute; column 22 is the frame, and
  // 23 and 24 are text.
  EXPECT_EQ(seen.Attributes({1, 21, 3, 24}, kColourLegend),
            "nFFF\n"
            "nFBB\n"
            "nFBB");
  EXPECT_FALSE(seen.cursor.visible);
}

TEST(MsgWaitTest, ReturnsTheKeyAsReadAndGivesTheScreenBack) {
  for (const std::string& key : {std::string("x"), ExtendedKey(kScanF3), PlainKey(kKeyEsc)}) {
    UiFixture f;
    f.PaintBackground();
    const auto before = f.Cells();
    f.terminal.QueueLateKeys({key});
    EXPECT_EQ(MsgWait(f.ui, kHundred, 5, 40), key);
    EXPECT_EQ(f.Cells(), before);
    EXPECT_EQ(f.screen.depth, 0);
    EXPECT_TRUE(f.host.fatals.empty());
  }
}

TEST(MsgWaitTest, KeysTypedBeforeTheBoxDoNotCloseIt) {
  UiFixture f;
  // This key is ready before the box opens, so the flush in MsgWait has to drop it.
  f.terminal.QueueText("q");
  f.terminal.QueueLateKeys({"z"});
  EXPECT_EQ(MsgWait(f.ui, "Character not allowed"), "z");
}

TEST(MsgWaitTest, SoundsTwoTonesOnlyWithTheMessageBeep) {
  UiFixture f;
  f.terminal.QueueLateKeys({"x", "x"});
  MsgWait(f.ui, "one");
  EXPECT_EQ(f.terminal.tones(), (std::vector<Tone>{{660, 0.7}, {440, 0.7}}));
  f.ui.message_beep = false;
  MsgWait(f.ui, "two");
  // Still the two tones of the first message: the second added none.
  EXPECT_EQ(f.terminal.tones().size(), 2u);
}

TEST(MsgWaitTest, InsideAnotherBoxUsesTheNextSlot) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  std::string prompts[] = {"first prompt", "second prompt", "third prompt"};
  for (int i = 0; i < 3; ++i) PromptBoxNew(f.ui, false, 8 + i, prompts[i]);
  const auto with_prompts = f.Cells();
  f.terminal.QueueLateKeys({"x"});
  MsgWait(f.ui, "over the prompts", 9);
  EXPECT_EQ(f.screen.depth, 3);
  EXPECT_EQ(f.Cells(), with_prompts);
  std::string empty;
  // An empty text takes away the latest prompt, so three calls undo the three boxes.
  for (int i = 0; i < 3; ++i) PromptBoxNew(f.ui, false, 0, empty);
  EXPECT_EQ(f.Cells(), before);
  EXPECT_TRUE(f.host.fatals.empty());
}

TEST(MsgWaitTest, AFullStackGoesToTheFatalErrorBoxAsMsgWait) {
  UiFixture f;
  f.ui.screen.depth = 15;  // every slot in use: the box would need slot 16
  f.terminal.QueueLateKeys({"x"});
  // The box could not be saved, yet the key is still waited for and returned.
  EXPECT_EQ(MsgWait(f.ui, "text"), "x");
  EXPECT_EQ(f.screen.depth, 15);
  ASSERT_EQ(f.host.fatals.size(), 2u);  // the save and the restore
  EXPECT_EQ(f.host.fatals[0], (RecordingHost::Fatal{kStackBadSlot, "MsgWait"}));
  EXPECT_EQ(f.host.fatals[1], (RecordingHost::Fatal{kStackBadSlot, "MsgWait"}));
  EXPECT_TRUE(f.host.aborted());
}

TEST(MsgWaitTest, TheCursorComesBackAsItWas) {
  UiFixture f;
  f.terminal.QueueLateKeys({"x", "x"});
  // Both starting states are tried, since a cursor simply switched on at the end would pass the
  // first half.
  f.terminal.cursor().visible = true;
  MsgWait(f.ui, "shown");
  EXPECT_TRUE(f.terminal.cursor().visible);
  f.terminal.cursor().visible = false;
  MsgWait(f.ui, "hidden");
  EXPECT_FALSE(f.terminal.cursor().visible);
}

TEST(MsgWaitTest, AnUnbrokenTextWiderThanTheScreenIsCutToFit) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  f.terminal.QueueLateKeys({"x"});
  MsgWait(f.ui, std::string(100, 'w'), 3);
  const auto& seen = f.terminal.sights[0];
  // Of the 100 letters 78 are shown: 80 columns less the two sides.
  EXPECT_EQ(seen.Text({4, 1, 4, 80}), "│" + std::string(78, 'w') + "│");
  EXPECT_EQ(seen.Text({5, 1, 6, 1}), "└\nh");  // the row below the box keeps its pattern
  EXPECT_EQ(f.Cells(), before);
}

}  // namespace
}  // namespace parvex
