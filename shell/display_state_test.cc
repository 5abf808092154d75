// Tests of the display check: refusal of unusable screens, line-mode abilities and colours.
#include "shell/display_state.h"

#include <gtest/gtest.h>

#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/screen_dump.h"

namespace parvex {
namespace {

// Runs CheckScreen on headless terminals of different sizes and compares the whole outcome.
// Refused screens must give the tones, the two lines and the cursor position; accepted ones must
// fill the display state and make no sound. Further tests cover a start in a large mode, the
// colour pairs and the two small mapping functions.
class RefusedScreenTest : public testing::TestWithParam<DisplaySize> {};

TEST_P(RefusedScreenTest, SoundsTwoTonesAndShowsTheRefusal) {
  HeadlessTerminal terminal(GetParam());
  DisplayState display;
  EXPECT_FALSE(CheckScreen(terminal, display));
  EXPECT_FALSE(display.valid);
  EXPECT_EQ(terminal.tones(), (std::vector<Tone>{{880, 0.7}, {440, 0.7}}));
  // The dump takes in one row above and one below the message, so stray output next to it would
  // fail the test as well.
  EXPECT_EQ(DumpText(terminal.cells(), {11, 1, 14, 40}),
            std::string(40, ' ') + "\n" +
                "<< Not a valid screen mode for Parvex>> \n"
                "<< Change modes and try again >>        \n" +
                std::string(40, ' '));
  EXPECT_EQ(terminal.cursor().row, 12);
  EXPECT_EQ(terminal.cursor().column, 1);
}

// The first two are narrower than 80 columns. The third is wide enough, so it is the video mode
// that refuses it.
INSTANTIATE_TEST_SUITE_P(Displays, RefusedScreenTest,
                         testing::Values(DisplaySize{40, 25, 16}, DisplaySize{79, 50, 16},
                                         DisplaySize{80, 24, 0}));

struct AcceptedCase {
  const char* name;
  DisplaySize size;
  int adapter_class;
  bool colour;
  bool can_switch;
  int max_lines;
  int cursor_start, cursor_stop;
  ScreenAttributes attributes;
};

// The values follow the field order normal, frame, box_text, bar, cursor. Without colour only the
// frame, the box text and the cursor bar differ.
constexpr ScreenAttributes kColour{0x07, 0x1E, 0x17, 0x70, 0x0E};
constexpr ScreenAttributes kMonochrome{0x07, 0x0F, 0x07, 0x70, 0x0F};

class AcceptedScreenTest : public testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedScreenTest, SetsTheDisplayState) {
  const AcceptedCase& c = GetParam();
  HeadlessTerminal terminal(c.size);
  DisplayState display;
  ASSERT_TRUE(CheckScreen(terminal, display));
  EXPECT_TRUE(display.valid);
  EXPECT_EQ(display.adapter_class, c.adapter_class);
  EXPECT_EQ(display.colour_display, c.colour);
  EXPECT_EQ(display.can_switch_lines, c.can_switch);
  EXPECT_EQ(display.max_lines, c.max_lines);
  // 25 in every case, even for the taller sizes: the size shows up in what the screen can switch
  // to, not in the rows it starts with.
  EXPECT_EQ(display.start_lines, 25);
  EXPECT_EQ(display.line_mode, 25);
  EXPECT_EQ(display.cursor_start, c.cursor_start);
  EXPECT_EQ(display.cursor_stop, c.cursor_stop);
  EXPECT_EQ(display.attributes, c.attributes);
  EXPECT_TRUE(terminal.tones().empty());
}

// The 120 by 60 case shows that a larger display is accepted and that the large mode still ends at
// 50 rows. The first case is the only one with the short cursor, being in colour but neither EGA
// nor VGA.
INSTANTIATE_TEST_SUITE_P(
    Adapters, AcceptedScreenTest,
    testing::Values(
        AcceptedCase{"ColourCga", {80, 25, 16}, 0x01, true, false, 25, 7, 8, kColour},
        AcceptedCase{"ColourEga", {80, 43, 16}, 0x04, true, true, 43, 10, 11, kColour},
        AcceptedCase{"ColourVga", {120, 60, 256}, 0x10, true, true, 50, 10, 11, kColour},
        AcceptedCase{"MonochromeEga", {80, 43, 0}, 0x08, false, true, 43, 10, 11, kMonochrome},
        AcceptedCase{"MonochromeVga", {80, 50, 0}, 0x20, false, true, 50, 10, 11, kMonochrome},
        // Monochrome memory alone (02h) gives no adapter class and no large mode.
        AcceptedCase{"MonochromeText", {80, 25, 0}, 0, false, false, 25, 10, 11, kMonochrome}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(CheckScreenTest, AScreenStartedInALargeModeKeepsIt) {
  for (int rows : {43, 50}) {
    HeadlessTerminal terminal({80, 50, 16});
    // The mode is set before the check, since CheckScreen takes start_lines from the rows it
    // finds. At 43 rows this display, which could otherwise reach 50, must keep 43 as its maximum.
    terminal.set_line_mode(rows);
    DisplayState display;
    // A wish made beforehand must be cleared by the check itself, not just refused when made
    // later.
    display.large_screen = true;
    ASSERT_TRUE(CheckScreen(terminal, display));
    EXPECT_EQ(display.start_lines, rows);
    EXPECT_EQ(display.line_mode, rows);
    EXPECT_EQ(display.max_lines, rows);
    EXPECT_FALSE(display.can_switch_lines);
    EXPECT_FALSE(display.large_screen);
    display.SetLargeScreen(true);
    EXPECT_FALSE(display.large_screen);
  }
}

TEST(CheckScreenTest, TheColourPairs) {
  HeadlessTerminal colour({80, 25, 16});
  DisplayState display;
  ASSERT_TRUE(CheckScreen(colour, display));
  EXPECT_EQ(display.normal_pair, (ColourPair{7, 0}));
  EXPECT_EQ(display.frame_pair, (ColourPair{14, 1}));
  HeadlessTerminal mono({80, 25, 0});
  // The same display state is checked a second time, so the monochrome pair has to replace the
  // colour pair left by the first check.
  ASSERT_TRUE(CheckScreen(mono, display));
  EXPECT_EQ(display.frame_pair, (ColourPair{15, 0}));
}

TEST(LineModeFromRowsTest, OnlyFiftyAndFortyThreeAreLargeModes) {
  EXPECT_EQ(LineModeFromRows(50), 50);
  EXPECT_EQ(LineModeFromRows(43), 43);
  EXPECT_EQ(LineModeFromRows(25), 25);
  EXPECT_EQ(LineModeFromRows(28), 25);
  EXPECT_EQ(LineModeFromRows(0), 25);
}

// 80h and 02h are not class flags, so 81h gives 01h, 42h gives 40h and 02h alone gives 0. 14h
// holds two class flags, and the earlier in the order wins.
TEST(AdapterClassTest, TheFirstFlagInClassOrder) {
  EXPECT_EQ(AdapterClassOf(0x81), 0x01);
  EXPECT_EQ(AdapterClassOf(0x90), 0x10);
  EXPECT_EQ(AdapterClassOf(0x14), 0x04);
  EXPECT_EQ(AdapterClassOf(0x02), 0);
  EXPECT_EQ(AdapterClassOf(0x42), 0x40);
}

}  // namespace
}  // namespace parvex
