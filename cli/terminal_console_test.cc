// Tests of the terminal console: the bytes it writes, and what a terminal shows after them
// (rendered by VtScreen).
#include "cli/terminal_console.h"

#include <gtest/gtest.h>

#include "cli/usage.h"
#include "cli/vt_screen.h"
#include "toolbox/system/fatal_box.h"
#include "input/line_store.h"

namespace parvex {
namespace {

// Drives a TerminalConsole into a string and checks that string in one of two ways: as exact
// bytes, where the order of control sequences matters, or replayed through a VtScreen, where only
// the resulting picture does. The sink gathers the output of a whole test, so a test that clears
// it midway compares bytes from then on, because a replay would lack the scroll region set by
// Start. Tests of the closing state end the console's scope before rendering, which adds the
// destructor's Finish bytes to the sink.
class TerminalConsoleTest : public ::testing::Test {
 protected:
  // The returned console is built directly in the caller's variable. A separate temporary would
  // run Finish from its destructor and could add closing bytes to the sink. The pause callback
  // notes the seconds instead of waiting.
  TerminalConsole MakeConsole(ScreenSize size, bool utf8 = true) {
    return TerminalConsole(out_, size, utf8, [this](double seconds) { pauses_.push_back(seconds); });
  }
  // Replays all the gathered bytes on a new, blank screen, so size must be the one the console was
  // made with.
  VtScreen Render(ScreenSize size) const {
    VtScreen screen(size.rows, size.columns);
    screen.Feed(out_.text);
    return screen;
  }
  StringSink out_;
  std::vector<double> pauses_;
  ScreenSize standard_;  // 25 by 80
};

TEST_F(TerminalConsoleTest, StartClearsSetsTheScrollRegionAndHidesTheCursor) {
  TerminalConsole console = MakeConsole(standard_);
  console.Start();
  // The region ends at row 24 of 25, which keeps the status row out of it. The cursor is placed
  // last because setting a region moves it home by itself.
  EXPECT_EQ(out_.text, "\x1b[0m\x1b[H\x1b[2J\x1b[1;24r\x1b[?25l\x1b[1;1H");
  EXPECT_EQ(out_.flushes, 1);
}

TEST_F(TerminalConsoleTest, StatusIsAnEightyColumnFieldOnTheLastRowInGreyOnBlack) {
  TerminalConsole console = MakeConsole(standard_);
  console.Start();
  out_.text.clear();
  console.ShowStatus(" << Printing Composite >>", StatusKind::kProgress);
  std::string field = " << Printing Composite >>";
  // The text has 25 characters, so 55 blanks follow it; they wipe whatever a longer earlier status
  // left on the row.
  field.resize(80, ' ');
  // The literal is split after \x1b because a hex escape takes in every hex digit that follows:
  // unsplit, the 7 or 8 would become part of the escape.
  EXPECT_EQ(out_.text, "\x1b" "7\x1b[25;1H\x1b[0;37;40m" + field + "\x1b[0m\x1b" "8");
  EXPECT_EQ(out_.flushes, 2);  // shown at once
}

TEST_F(TerminalConsoleTest, StatusLineStaysOnTheLastRowWhileConsoleLinesScroll) {
  TerminalConsole console = MakeConsole(standard_);
  console.Start();
  console.ShowStatus("   Working..", StatusKind::kProgress);
  for (int i = 1; i <= 30; ++i) console.PrintLine("line " + std::to_string(i));
  console.ShowStatus("   Working...", StatusKind::kProgress);
  VtScreen screen = Render(standard_);
  EXPECT_EQ(screen.Row(1), "line 7");
  EXPECT_EQ(screen.Row(24), "line 30");
  EXPECT_EQ(screen.Row(25), "   Working...");
  EXPECT_FALSE(screen.cursor_visible());
}

TEST_F(TerminalConsoleTest, TallerTerminalKeepsItsStatusLineOnItsLastRow) {
  ScreenSize tall{50, 100};
  TerminalConsole console = MakeConsole(tall);
  console.Start();
  EXPECT_NE(out_.text.find("\x1b[1;49r"), std::string::npos);
  for (int i = 1; i <= 60; ++i) console.PrintLine("line " + std::to_string(i));
  console.ShowStatus("status", StatusKind::kProgress);
  VtScreen screen = Render(tall);
  // The region has 49 rows, so 60 lines push out 11.
  EXPECT_EQ(screen.Row(1), "line 12");
  EXPECT_EQ(screen.Row(49), "line 60");
  EXPECT_EQ(screen.Row(50), "status");
}

TEST_F(TerminalConsoleTest, StatusFieldIsCutToANarrowTerminal) {
  ScreenSize narrow{25, 40};
  TerminalConsole console = MakeConsole(narrow);
  console.Start();
  console.PrintLine("first");
  console.ShowStatus(std::string(50, 'x'), StatusKind::kProgress);
  VtScreen screen = Render(narrow);
  // The 40th character fills the last column and leaves only a pending wrap, which restoring the
  // cursor drops.
  EXPECT_EQ(screen.Row(25), std::string(40, 'x'));
  EXPECT_EQ(screen.Row(1), "first");
  EXPECT_EQ(screen.Row(2), "");  // the long status did not wrap and scroll the screen
}

TEST_F(TerminalConsoleTest, FinishLeavesTheCursorBelowTheLastLine) {
  {
    TerminalConsole console = MakeConsole(standard_);
    console.Start();
    console.PrintLine("one");
    console.PrintLine("two");
    console.ClearStatus();
  }
  VtScreen screen = Render(standard_);
  EXPECT_TRUE(screen.whole_screen_scrolls());
  EXPECT_TRUE(screen.cursor_visible());
  // "two" stands on row 2 with its line still open; Finish ends it, which gives row 3.
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(out_.text.substr(out_.text.size() - 6), "\x1b[?25h");
}

TEST_F(TerminalConsoleTest, FinishWithAFullConsoleKeepsTheLastLineInView) {
  {
    TerminalConsole console = MakeConsole(standard_);
    console.Start();
    for (int i = 1; i <= 30; ++i) console.PrintLine("line " + std::to_string(i));
  }
  VtScreen screen = Render(standard_);
  EXPECT_EQ(screen.Row(23), "line 30");
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_TRUE(screen.whole_screen_scrolls());
}

// With room left below the console lines, the prompt comes right after them: the lines and
// the status text both stay in view.
TEST_F(TerminalConsoleTest, FinishBelowShortConsoleKeepsLinesAndStatusInView) {
  {
    TerminalConsole console = MakeConsole(standard_);
    console.Start();
    console.PrintLine("listing");
    console.ShowStatus("File not found", StatusKind::kFailure);
    console.PrintLine(" Aborted Process....");
  }
  VtScreen screen = Render(standard_);
  EXPECT_EQ(screen.Row(1), "listing");
  EXPECT_EQ(screen.Row(2), " Aborted Process....");
  EXPECT_EQ(screen.Row(25), "File not found");
  // Two console lines are in use, so the prompt goes to row 3 and nothing has to scroll.
  EXPECT_EQ(screen.cursor_row(), 3);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_TRUE(screen.whole_screen_scrolls());
  EXPECT_TRUE(screen.cursor_visible());
}

// A full console leaves the cursor below the status text, which scrolls up with the screen.
TEST_F(TerminalConsoleTest, FinishBelowAStatusTextThatIsStillShown) {
  {
    TerminalConsole console = MakeConsole(standard_);
    console.Start();
    for (int i = 1; i <= 30; ++i) console.PrintLine("listing " + std::to_string(i));
    console.ShowStatus("File not found", StatusKind::kFailure);
    console.PrintLine(" Aborted Process....");
  }
  VtScreen screen = Render(standard_);
  // Before Finish this line is on row 24 and the status text on row 25. A line feed on the last
  // row, with the whole screen scrolling, lifts both by one and frees row 25.
  EXPECT_EQ(screen.Row(23), " Aborted Process....");
  EXPECT_EQ(screen.Row(24), "File not found");  // scrolled up by one with the whole screen
  EXPECT_EQ(screen.cursor_row(), 25);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_TRUE(screen.whole_screen_scrolls());
  EXPECT_TRUE(screen.cursor_visible());
}

TEST_F(TerminalConsoleTest, FinishRunsOnceAndNotBeforeStart) {
  TerminalConsole console = MakeConsole(standard_);
  console.Finish();
  EXPECT_EQ(out_.text, "");
  console.Start();
  console.Finish();
  std::string after_first = out_.text;
  // An explicit Finish is followed by the destructor's call in normal use, so a repeated call must
  // write nothing.
  console.Finish();
  EXPECT_EQ(out_.text, after_first);
}

TEST_F(TerminalConsoleTest, UsagePageAtItsRowsAndThePromptBelowIt) {
  {
    TerminalConsole console = MakeConsole(standard_);
    console.Start();
    ShowUsageScreen(console, "No file name included on the COMMAND LINE.");
  }
  VtScreen screen = Render(standard_);
  EXPECT_EQ(screen.Row(3), "");
  EXPECT_EQ(screen.Row(4), " No file name included on the COMMAND LINE.");
  EXPECT_EQ(screen.Row(5), "");
  EXPECT_EQ(screen.Row(8),
            " Proper COMMAND line format is parvexcl Filespec Filespec [/option]...[/option]");
  EXPECT_EQ(screen.Row(21), " Or use response file as \"parvexcl @ResponseFileName\"");
  EXPECT_EQ(screen.bells(), 2);
  // Tones are given in ticks and pauses in seconds: 0.7 / 18.2 is about 0.038 seconds for each of
  // the two tones.
  EXPECT_EQ(pauses_, (std::vector<double>{0.7 / 18.2, 0.7 / 18.2}));
  EXPECT_EQ(screen.cursor_row(), 22);
  EXPECT_TRUE(screen.whole_screen_scrolls());
}

TEST_F(TerminalConsoleTest, FatalBoxIsFramedAtRowsFourToEight) {
  TerminalConsole console = MakeConsole(standard_);
  console.Start();
  console.PrintLine("before");
  console.ShowFatalBox(MakeFatalBox(kStoreBeyondCount, "IdBlock"));  // columns 21 to 58
  console.PrintLine("after");
  VtScreen screen = Render(standard_);
  std::string pad(20, ' ');
  std::string bar;
  // Each frame glyph takes three bytes in UTF-8 but one cell on the screen, so the bar is appended
  // glyph by glyph. With its two corners it is 38 columns wide, from 21 to 58.
  for (int i = 0; i < 36; ++i) bar += "─";
  EXPECT_EQ(screen.Row(4), pad + "┌" + bar + "┐");
  EXPECT_EQ(screen.Row(5), pad + "│ Encountered a fatal error number 8 │");
  EXPECT_EQ(screen.Row(6), pad + "│ at IdBlock                         │");
  EXPECT_EQ(screen.Row(7), pad + "│    R)etry or A)bort?               │");
  EXPECT_EQ(screen.Row(8), pad + "└" + bar + "┘");
  EXPECT_EQ(screen.Row(1), "before");  // the console's cursor came back
  EXPECT_EQ(screen.Row(2), "after");
}

TEST_F(TerminalConsoleTest, FatalBoxFrameInPlainCharactersWithoutUtf8) {
  TerminalConsole console = MakeConsole(standard_, false);
  console.Start();
  console.ShowFatalBox(MakeFatalBox(kStoreBeyondCount, "IdBlock"));
  VtScreen screen = Render(standard_);
  EXPECT_EQ(screen.Row(4), std::string(20, ' ') + "+" + std::string(36, '-') + "+");
  EXPECT_EQ(screen.Row(6), std::string(20, ' ') + "| at IdBlock                         |");
}

TEST_F(TerminalConsoleTest, MarksAreShownInUtf8AndTheFileTextUnchanged) {
  TerminalConsole console = MakeConsole(standard_);
  console.Start();
  out_.text.clear();
  // The count of 6 covers four blanks, the digit and the mark 0xFB, which is the square root sign
  // in code page 437. The byte 0xE9 lies beyond it and must pass through unconverted.
  console.PrintListingLine("    7\xFB" "caf\xE9", 6);
  EXPECT_EQ(out_.text, "    7\xE2\x88\x9A" "caf\xE9");
}

TEST_F(TerminalConsoleTest, ToneRingsTheBellAndWaitsItsLength) {
  TerminalConsole console = MakeConsole(standard_);
  console.Start();
  out_.text.clear();
  console.Tone(660, 0.7);
  // The pitch leaves no trace in the output, since the bell character carries none; only the
  // length has an effect.
  EXPECT_EQ(out_.text, "\a");
  EXPECT_EQ(pauses_, (std::vector<double>{0.7 / 18.2}));
}

TEST_F(TerminalConsoleTest, SignalBytesPutTheTerminalBackAndSetItUpAgain) {
  TerminalConsole console = MakeConsole(standard_);
  EXPECT_EQ(console.SignalResetBytes(), "\x1b[r\x1b[0m\x1b[?25h\x1b[25;1H\r\n");
  // The line feed on row 25 must precede the region: once rows 1 to 24 are set, it would no longer
  // scroll the shell's lines. No status has been shown, so no status text appears among these
  // bytes.
  EXPECT_EQ(console.SignalResumeBytes(), "\x1b[25;1H\r\n\x1b[1;24r\x1b[?25l\x1b[24;1H");
}

// Ctrl+Z, the shell's lines, fg: the shell's text stays above, the status line is drawn
// again on the last row, and console lines go on scrolling above it.
TEST_F(TerminalConsoleTest, AfterAStopAndAContinueTheStatusLineIsBackOnTheLastRow) {
  TerminalConsole console = MakeConsole(standard_);
  std::vector<std::string> registered;
  console.OnResumeBytesChanged([&](const std::string& resume) { registered.push_back(resume); });
  console.Start();
  for (int i = 1; i <= 30; ++i) console.PrintLine("line " + std::to_string(i));
  console.ShowStatus("<< Loading b.txt >>", StatusKind::kProgress);
  // Stops the test here on failure, because back() on an empty vector is undefined.
  ASSERT_FALSE(registered.empty());
  EXPECT_EQ(registered.back(), console.SignalResumeBytes());
  // These three writes play the stop, the shell's output and the continue, using the registered
  // copy of the resume bytes as a signal handler would.
  out_.Write(console.SignalResetBytes());
  out_.Write("[1]+  Stopped    parvexcl a.txt b.txt\r\n$ fg\r\nparvexcl a.txt b.txt\r\n");
  out_.Write(registered.back());
  console.PrintLine("line 31");
  VtScreen screen = Render(standard_);
  EXPECT_EQ(screen.Row(25), "<< Loading b.txt >>");
  EXPECT_EQ(screen.Row(24), "line 31");
  EXPECT_EQ(screen.Row(23), "");
  EXPECT_EQ(screen.Row(22), "parvexcl a.txt b.txt");
  EXPECT_EQ(screen.Row(21), "$ fg");
  EXPECT_EQ(screen.Row(20), "[1]+  Stopped    parvexcl a.txt b.txt");
  EXPECT_FALSE(screen.whole_screen_scrolls());
  EXPECT_FALSE(screen.cursor_visible());
}

}  // namespace
}  // namespace parvex
