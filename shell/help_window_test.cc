// Tests of the help window: the topic's lines in window 6, the bar, Esc, and a missing profile.
#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "shell/ui_fixture_for_test.h"
#include "toolbox/screen/keys.h"

namespace parvex {
namespace {

// Help lines of 66 characters, "line n" at the left of line n.
std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line = "line " + std::to_string(i);
    // 66 is the inner width of the window, columns 2 to 67, so the blanks reach the right frame.
    line.resize(66, ' ');
    lines.push_back(line);
  }
  return lines;
}

struct HelpFixture : UiFixture {
  // ui keeps a pointer to this fixture's own help member, so a copied fixture would still point
  // into the one it was copied from.
  HelpFixture() { ui.help = &help; }
  FixedHelpText help{NumberedLines(200)};
};

const std::string kEsc = PlainKey(kKeyEsc);

std::string Rule(const char* glyph, int n) {
  std::string s;
  // The glyphs take several bytes in UTF-8, so they are appended as strings; the count constructor
  // of std::string repeats single bytes only.
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

TEST(HelpWindowTest, AFiveLineTopicGivesSevenRowsFromRowOne) {
  HelpFixture f;
  f.terminal.QueueLateKeys({kEsc});
  // Five lines and two frame rows fill rows 1 to 7.
  HelpWindow(f.ui, HelpTopic{87, 5});
  EXPECT_EQ(f.help.last_read, (HelpTopic{87, 5}));
  ASSERT_EQ(f.terminal.sights.size(), 1u);
  const auto& seen = f.terminal.sights[0];
  // Window 6 spans columns 1 to 68; "< Help Screen >" starts at 33 / 1 - 15 / 2 + 1 = 27 and
  // the exit line (35 characters) at 33 - 17 + 1 = 17.
  EXPECT_EQ(seen.Screen(8),
            "╔" + Rule("═", 25) + "< Help Screen >" + Rule("═", 26) + "╗\n"
            "║line 87                                                           ║\n"
            "║line 88                                                           ║\n"
            "║line 89                                                           ║\n"
            "║line 90                                                           ║\n"
            "║line 91                                                           ║\n"
            "╚" + Rule("═", 15) + "< Press \"Esc\" to exit Help screen >" + Rule("═", 16) +
                "╝\n");
  // Frame and titles in AttrFrame, the text in 07h, the bar (70h) on the first text row.
  EXPECT_EQ(seen.Attributes({1, 1, 3, 4}, kColourLegend),
            "FFFF\n"
            "FBBB\n"
            "Fnnn");
  // The bar covers the text up to column 67 and leaves the frame in column 68 alone.
  EXPECT_EQ(seen.Attributes({2, 66, 2, 68}, kColourLegend), "BBF");
  EXPECT_EQ(f.screen.depth, 0);
}

TEST(HelpWindowTest, GivesTheScreenBack) {
  HelpFixture f;
  // A painted background makes any cell that is not restored show up in the comparison.
  f.PaintBackground();
  const auto before = f.Cells();
  // The bar has moved and an unused key has been read before Esc, so the restore is checked after
  // changes inside the window too.
  f.terminal.QueueLateKeys({ExtendedKey(kScanDown), "x", kEsc});
  HelpWindow(f.ui, HelpTopic{1, 14});
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.screen.depth, 0);
  EXPECT_TRUE(f.host.fatals.empty());
}

// The row of the bar (1 to 5) after the keys.
struct BarCase {
  const char* name;
  std::vector<std::string> keys;
  int row;
};

class HelpBarTest : public testing::TestWithParam<BarCase> {};

TEST_P(HelpBarTest, TheCursorKeysMoveTheBar) {
  HelpFixture f;
  for (const std::string& key : GetParam().keys) f.terminal.QueueLateKeys({key});
  f.terminal.QueueLateKeys({kEsc});
  HelpWindow(f.ui, HelpTopic{10, 5});
  // The last sight is the screen at the wait that receives Esc, when the keys before it have taken
  // effect.
  const auto& last = f.terminal.sights.back();
  std::string column;
  // The five lines stand on screen rows 2 to 6, and column 2 is their first character. A bar on
  // row 3 of the topic reads "nnBnn".
  for (int row = 2; row <= 6; ++row) column += last.Attributes({row, 2, row, 2}, kColourLegend);
  std::string expected(5, 'n');
  expected[static_cast<std::size_t>(GetParam().row - 1)] = 'B';
  EXPECT_EQ(column, expected);
}

const std::string kUp = ExtendedKey(kScanUp);
const std::string kDown = ExtendedKey(kScanDown);

// The wrapping cases rely on the five lines: Up from row 1 gives 5, and Down from there gives 1
// again. The Home and Left cases first move down, so that a key without effect would leave the bar
// on the wrong row.
INSTANTIATE_TEST_SUITE_P(
    Keys, HelpBarTest,
    testing::Values(BarCase{"StartsOnTheFirstRow", {}, 1}, BarCase{"Down", {kDown, kDown}, 3},
                    BarCase{"RightIsDown", {ExtendedKey(kScanRight)}, 2},
                    BarCase{"UpFromTheFirstGoesToTheLast", {kUp}, 5},
                    BarCase{"LeftIsUp", {kDown, ExtendedKey(kScanLeft)}, 1},
                    BarCase{"DownFromTheLastGoesToTheFirst", {kUp, kDown}, 1},
                    BarCase{"End", {ExtendedKey(kScanEnd)}, 5},
                    BarCase{"Home", {kDown, kDown, ExtendedKey(kScanHome)}, 1},
                    BarCase{"OtherKeysAreIgnored", {kDown, "q", PlainKey(kKeyEnter)}, 2}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(HelpWindowTest, KeysTypedAheadAreDropped) {
  HelpFixture f;
  f.terminal.QueueKeys({kEsc});  // typed before the window showed
  f.terminal.QueueLateKeys({kDown, kEsc});
  HelpWindow(f.ui, HelpTopic{10, 5});
  // One sight for Down and one for the late Esc. Had the early Esc survived the flush, the window
  // would have closed at its first wait.
  EXPECT_EQ(f.terminal.sights.size(), 2u);
}

TEST(HelpWindowTest, AtMostTwentyLinesAreShown) {
  HelpFixture f;
  f.terminal.QueueLateKeys({kEsc});
  HelpWindow(f.ui, HelpTopic{0, 30});
  // The count is cut from 30 to 20 before the read, not after it. The bottom frame is then on row
  // 1 + 20 + 1 = 22.
  EXPECT_EQ(f.help.last_read, (HelpTopic{0, 20}));
  EXPECT_EQ(f.terminal.sights[0].Text({22, 1, 22, 1}), "╚");
}

TEST(HelpWindowTest, ATopicPastTheEndShowsTheLinesThatExist) {
  HelpFixture f;
  f.terminal.QueueLateKeys({kEsc});
  HelpWindow(f.ui, HelpTopic{198, 4});  // lines 198 and 199 exist
  // The window shrinks to the two lines received, which puts the bottom frame on row 1 + 2 + 1 =
  // 4.
  EXPECT_EQ(f.terminal.sights[0].Text({4, 1, 4, 1}), "╚");
  EXPECT_TRUE(f.host.fatals.empty());
}

TEST(HelpWindowTest, AReadFailureGoesToTheFatalErrorBoxAndTheLinesReadAreShown) {
  HelpFixture f;
  f.help.read_failure = Status(Module::kSystem, 262);
  f.terminal.QueueLateKeys({kEsc});
  HelpWindow(f.ui, HelpTopic{199, 3});
  // The failure is reported once, and the window still opens and waits for Esc.
  ASSERT_EQ(f.host.fatals.size(), 1u);
  EXPECT_EQ(f.host.fatals[0], (RecordingHost::Fatal{Status(Module::kSystem, 262), "HelpWindow"}));
  EXPECT_EQ(f.terminal.sights[0].Text({2, 2, 3, 9}), "line 199\n════════");
  EXPECT_EQ(f.screen.depth, 0);
}

TEST(HelpWindowTest, WithoutTheProfileSaysSoAndAborts) {
  // Covers both ways to have no help: a null pointer, and a help text that reports itself
  // unavailable.
  for (bool have_help_text : {false, true}) {
    HelpFixture f;
    f.help.available = false;
    if (!have_help_text) f.ui.help = nullptr;
    f.PaintBackground();
    const auto before = f.Cells();
    // A single key closes the message; no help window follows that would wait for another.
    f.terminal.QueueLateKeys({"x"});
    HelpWindow(f.ui, HelpTopic{1, 14});
    ASSERT_EQ(f.terminal.sights.size(), 1u);
    // "Unable to locate the profile  " at row 1, wrapped at 30: the line ends before the blank
    // in position 30, so the box is 29 wide, columns 26 to 56.
    EXPECT_EQ(f.terminal.sights[0].Text({2, 26, 2, 56}), "│Unable to locate the profile │");
    EXPECT_TRUE(f.host.aborted());
    // Availability is asked first, so no read is tried.
    EXPECT_EQ(f.help.reads, 0);
    EXPECT_EQ(f.Cells(), before);
    EXPECT_EQ(f.screen.depth, 0);
  }
}

TEST(HelpWindowTest, TakesWindowSixWhereverItStands) {
  HelpFixture f;
  // The stored height of ten rows differs from what two lines need, so the test can tell the two
  // apart.
  f.screen.windows.rect(kHelpWindow) = ScreenRect{5, 1, 14, 68};
  f.terminal.QueueLateKeys({kEsc});
  HelpWindow(f.ui, HelpTopic{3, 2});
  // Four empty rows give four newlines, and the corner glyph takes three bytes, seven in all.
  EXPECT_EQ(f.terminal.sights[0].Screen(9).substr(0, 7), "\n\n\n\n╔");
  // The bottom is 5 + 2 + 1 = 8, not the 14 in the table.
  EXPECT_EQ(f.terminal.sights[0].Text({8, 1, 8, 1}), "╚");
  // The window is resized in a copy; the table entry must stay as it was for the next use.
  EXPECT_EQ(f.screen.windows.rect(kHelpWindow), (ScreenRect{5, 1, 14, 68}));
}

}  // namespace
}  // namespace parvex
