// Tests of the prompt boxes: one line, several lines and wrapped text, kept open per depth.
#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "shell/ui_fixture_for_test.h"

namespace parvex {
namespace {

// The rule character takes three bytes in UTF-8, so std::string(n, c) cannot build it and it is
// appended n times.
std::string Rule(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "─";
  return s;
}

TEST(PromptBoxNewTest, NinetyCharactersAreShownAsTheirFirstSeventyEight) {
  UiFixture f;
  std::string text;
  // Nine groups of nine characters make 81, and the eight x and the y make 90. Each group starts
  // with its own number, so the cut shows: 78 is eight whole groups (72) and the "823456" of the
  // ninth.
  for (int i = 0; i < 9; ++i) text += std::to_string(i) + "23456789";
  text += std::string(8, 'x') + "y";
  ASSERT_EQ(text.size(), 90u);
  PromptBoxNew(f.ui, false, 5, text);
  EXPECT_EQ(text.size(), 78u);  // the caller's text too
  EXPECT_EQ(f.terminal.cells().Char(0, 6, 2), '0');
  // 78 characters and two frame columns fill the 80 columns exactly, so the box starts at column 1
  // and its text at column 2.
  EXPECT_EQ(DumpText(f.terminal.cells(), {5, 1, 7, 80}),
            "┌" + Rule(78) + "┐\n"
            "│023456789123456789223456789323456789423456789523456789623456789723456789823456│\n"
            "└" + Rule(78) + "┘");
  EXPECT_TRUE(f.ui.dialogs.prompt_shown);
  EXPECT_EQ(f.screen.depth, 1);
}

TEST(PromptBoxNewTest, ShowThenRemoveGivesTheScreenBack) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  std::string text = "  << Select or type in File1 >>  ";
  PromptBoxNew(f.ui, true, 20, text);
  // 33 characters: columns 24 to 58, rows 20 to 22, the text in the bar colour.
  EXPECT_EQ(DumpText(f.terminal.cells(), {21, 24, 21, 58}),
            "│  << Select or type in File1 >>  │");
  // Column 23 lies just left of the box and keeps its background; the frame starts at column 24
  // and the bar colour at column 25.
  EXPECT_EQ(DumpAttributes(f.terminal.cells(), {20, 23, 21, 26}, kColourLegend),
            ".FFF\n"
            ".FBB");
  EXPECT_EQ(f.terminal.tones(), (std::vector<Tone>{{660, 0.7}, {440, 0.7}}));
  // The text is taken by non-const reference, so even the empty text that removes the box must be
  // a named string.
  std::string empty;
  PromptBoxNew(f.ui, false, 0, empty);
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.screen.depth, 0);
  EXPECT_FALSE(f.ui.dialogs.prompt_shown);
  EXPECT_TRUE(f.host.fatals.empty());
}

TEST(PromptBoxNewTest, BeepsOnlyWhenAskedAndTheMessageBeepIsOn) {
  struct Case {
    bool request;
    bool option;
    std::size_t tones;
  };
  // Each case gets a new fixture, so tones of an earlier case are not counted again.
  for (Case c : {Case{true, true, 2}, Case{true, false, 0}, Case{false, true, 0}}) {
    UiFixture f;
    f.ui.message_beep = c.option;
    std::string text = "prompt";
    PromptBoxNew(f.ui, c.request, 3, text);
    EXPECT_EQ(f.terminal.tones().size(), c.tones);
  }
}

// Boxes are recorded by depth and a remove takes the one at the current depth: first the inner at
// 2, then, with the depth back at 1, the outer.
TEST(PromptBoxNewTest, NestedBoxesAreRemovedInReverseOrder) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  std::string outer = "outer prompt box text";
  std::string inner = "inner";
  PromptBoxNew(f.ui, false, 4, outer);
  const auto with_outer = f.Cells();
  // The outer box covers rows 4 to 6 and this one rows 5 to 7, so closing it must bring back part
  // of the outer box, not the background.
  PromptBoxNew(f.ui, false, 5, inner);  // overlaps the outer box
  EXPECT_EQ(f.screen.depth, 2);
  std::string empty;
  PromptBoxNew(f.ui, false, 0, empty);
  EXPECT_EQ(f.Cells(), with_outer);
  PromptBoxNew(f.ui, false, 0, empty);
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.screen.depth, 0);
}

TEST(PromptBoxNewTest, RemovingWithNoBoxOpenChangesNothing) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  std::string empty;
  // The record at depth 0 has slot 0, which marks it as empty, so RemoveBox returns before it
  // closes a rectangle.
  PromptBoxNew(f.ui, false, 0, empty);
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.screen.depth, 0);
  EXPECT_TRUE(f.host.fatals.empty());
}

TEST(PromptLinesTest, TheFirstLineSetsTheWidth) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  const std::vector<std::string> lines = {"first line", "second, a longer line", "3"};
  PromptLines(f.ui, true, 10, lines);
  // Ten characters: columns 35 to 46, rows 10 to 14; later lines are cut or padded to ten.
  EXPECT_EQ(DumpText(f.terminal.cells(), {10, 35, 14, 46}),
            "┌──────────┐\n"
            "│first line│\n"
            "│second, a │\n"
            "│3         │\n"
            "└──────────┘");
  // Column 47 is the first one right of the frame, and row 12 holds the longest line, so text
  // written past the box would show here.
  EXPECT_EQ(f.terminal.cells().Char(0, 12, 47), before[CellStore::CellOffset(0, 12, 47)]);
  // Only PromptBoxNew sets this flag; a box of PromptLines leaves it as it was.
  EXPECT_FALSE(f.ui.dialogs.prompt_shown);
  PromptLines(f.ui, false, 0, {});
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.screen.depth, 0);
}

TEST(PromptLinesTest, SoundsOneToneWithThePromptBeep) {
  UiFixture f;
  const std::vector<std::string> lines = {"a line"};
  PromptLines(f.ui, true, 1, lines);
  EXPECT_TRUE(f.terminal.tones().empty());
  // The first box is still open, so the second opens one depth further in; the single tone
  // recorded is its own.
  f.ui.prompt_beep = true;
  PromptLines(f.ui, true, 5, lines);
  EXPECT_EQ(f.terminal.tones(), (std::vector<Tone>{{660, 0.7}}));
}

// The two kinds keep their records in separate tables. Here the one-line box is opened at depth 1
// and the several lines at depth 2, so they must be removed in reverse order.
TEST(PromptLinesTest, ABoxOfEachKindAtOneDepthIsRemovedByItsOwnKind) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  std::string one = "one-line prompt";
  PromptBoxNew(f.ui, false, 2, one);
  const auto with_one = f.Cells();
  const std::vector<std::string> lines = {"several", "lines"};
  PromptLines(f.ui, true, 8, lines);
  PromptLines(f.ui, false, 0, {});
  EXPECT_EQ(f.Cells(), with_one);
  EXPECT_TRUE(f.ui.dialogs.prompt_shown);
  std::string empty;
  PromptBoxNew(f.ui, false, 0, empty);
  EXPECT_EQ(f.Cells(), before);
}

TEST(PromptWrapTest, WrapsAsTheMessageBoxDoesAndRemovesWithAnEmptyText) {
  UiFixture f;
  f.PaintBackground();
  const auto before = f.Cells();
  // Row 0 is raised to 1 by ShowBox. The expected lines run past the width of 20 to the end of the
  // word that crosses it: "file to save the" has 16 characters, and "listings" takes it to 25. The
  // first line comes padded to 25, since it alone sets the box width.
  PromptWrap(f.ui, "Enter the name of the file to save the listings in", 0, 20);
  // Lines of 25 characters from row 1: columns 28 to 54.
  EXPECT_EQ(DumpText(f.terminal.cells(), {1, 28, 5, 54}),
            "┌─────────────────────────┐\n"
            "│Enter the name of the    │\n"
            "│file to save the listings│\n"
            "│in                       │\n"
            "└─────────────────────────┘");
  PromptWrap(f.ui, "", 0, 0);
  EXPECT_EQ(f.Cells(), before);
  EXPECT_EQ(f.screen.depth, 0);
}

}  // namespace
}  // namespace parvex
