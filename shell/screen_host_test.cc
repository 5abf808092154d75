// Tests of the full-screen host: status line, messages, progress, Esc and the fatal-error box.
#include "shell/screen_host.h"

#include <gtest/gtest.h>

#include "shell/dialogs.h"
#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {
namespace {

// Drives ScreenHost against a HeadlessTerminal and checks the cells, attributes, queued keys and
// present count that result. The fixture connects a UiContext to the host and prepares the screen
// stack, so that a message box can open and then restore what it covered. A key that a box waits
// for has to be queued before the call that opens the box. The last test leaves the UiContext out,
// and messages then land on row 25.
struct HostFixture {
  HostFixture() {
    // Set before PrepareScreen, which reports a failed stack start through this host.
    host.set_ui(&ui);
    PrepareScreen(terminal, screen, WindowContent{}, FitRules{}, host);
  }
  std::string Row(int row) const { return DumpText(terminal.cells(), {row, 1, row, 80}); }

  // Declaration order matters: host binds to terminal and screen, and ui to all three, so each
  // must be constructed before its user.
  HeadlessTerminal terminal;
  ShellScreen screen;
  ScreenHost host{terminal, screen};
  UiContext ui{terminal, screen, host};
};

// Brings an expected text to the 80 columns that Row reads; a longer text would be cut.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(ScreenHostTest, StatusTextsFillRowTwentyFiveInTheNormalColour) {
  HostFixture f;
  // Old characters in another colour make any column that ShowStatus fails to overwrite visible.
  PrintAt(f.terminal.cells(), std::string(80, 'x'), 0, 25, 1, 0x1E);
  f.host.ShowStatus("<< Loading alpha.txt >>");
  EXPECT_EQ(f.Row(25), Padded("<< Loading alpha.txt >>"));
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 1), 0x07);
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 80), 0x07);
  EXPECT_EQ(f.terminal.cells().Char(0, 24, 80), ' ');  // nothing above the row changed
  // This text is shorter than the one before it, so the tail of the first must be blanked.
  f.host.ShowStatus("<< Scanning b>>");
  EXPECT_EQ(f.Row(25), Padded("<< Scanning b>>"));
}

TEST(ScreenHostTest, AStatusTextLongerThanTheRowIsCut) {
  HostFixture f;
  // 81 characters: the b takes column 80, and the c must not run on into row 26.
  f.host.ShowStatus(std::string(79, 'a') + "bc");
  EXPECT_EQ(f.Row(25), std::string(79, 'a') + "b");
  EXPECT_EQ(f.terminal.cells().Char(0, 26, 1), 0x20);
}

TEST(ScreenHostTest, TheMonochromeStatusColourIsTheNormalOne) {
  HostFixture f;
  f.screen.display.attributes = ScreenAttributes{0x07, 0x0F, 0x07, 0x70, 0x0F};
  f.host.ShowStatus("text");
  EXPECT_EQ(f.terminal.cells().Attr(0, 25, 1), 0x07);
}

// The reset line ends in two dots at columns 11 and 12; the two steps add dots at columns 13 and
// 14, which makes four.
TEST(ScreenHostTest, ProgressIsTheWorkingLine) {
  HostFixture f;
  ResetWorkingLine(f.ui);
  f.host.ProgressStep();
  f.host.ProgressStep();
  EXPECT_EQ(f.Row(25), Padded("   WORKING...."));
}

// The terminal shows cells only when asked; long work waits for no key, so the host asks.
TEST(ScreenHostTest, StatusAndProgressAreShownWhileTheWorkGoesOn) {
  HostFixture f;
  int before = f.terminal.presents();
  f.host.ShowStatus("<< Loading alpha.txt >>");
  EXPECT_EQ(f.terminal.presents(), before + 1);
  f.host.ProgressStep();
  EXPECT_EQ(f.terminal.presents(), before + 2);
  // Two redraws are already counted, so these 1000 steps may add 97 at most.
  for (int step = 0; step < 1000; ++step) f.host.ProgressStep();
  EXPECT_LT(f.terminal.presents(), before + 100);  // a burst of steps is not a burst of redraws
}

TEST(ScreenHostTest, FailuresWaitInAMessageBoxAndGiveTheScreenBack) {
  HostFixture f;
  const std::string before = DumpScreen(f.terminal.cells(), 25);
  f.terminal.QueueLateKeys({"x"});
  f.host.ReportFailure(" << Unknown Error occured will fetching the file >>");
  // The box took the one queued key and did not ask for a second.
  EXPECT_EQ(f.terminal.keys_left(), 0);
  EXPECT_EQ(f.terminal.waits_past_script(), 0);
  EXPECT_EQ(DumpScreen(f.terminal.cells(), 25), before);
  EXPECT_EQ(f.screen.depth, 0);
}

TEST(ScreenHostTest, ConsoleLinesAlsoComeInAMessageBox) {
  HostFixture f;
  f.terminal.QueueLateKeys({"x"});
  f.host.PrintLine("    << WARNING >> Unknown problem occured at line 4 of file 1--skipped line.");
  EXPECT_EQ(f.terminal.keys_left(), 0);
  EXPECT_EQ(f.terminal.waits_past_script(), 0);
}

TEST(ScreenHostTest, EscIsNotAskedAboutAndStaysTyped) {
  HostFixture f;
  f.terminal.QueueKeys({PlainKey(kKeyEsc)});
  EXPECT_FALSE(f.host.CheckAbort());
  // CheckAbort leaves the key in the queue for whoever reads keys next.
  EXPECT_EQ(f.terminal.keys_left(), 1);
}

TEST(ScreenHostTest, AFatalErrorReleasesTheStoreAndShowsTheBox) {
  HostFixture f;
  FixedMemoryProbe memory(1 << 20);
  LineStore store(memory);
  ASSERT_EQ(store.Create(kRecordArray, 4096, 10), kOk);
  f.host.set_line_store(&store);
  // The r closes the box without asking to end the program, yet the run still counts as aborted.
  f.terminal.QueueLateKeys({"r"});
  f.host.Fail(kStoreBeyondCount, "IdBlock");
  EXPECT_FALSE(store.Exists(kRecordArray));
  // " Encountered a fatal error number 8" is 35 characters: the frame starts at column 21.
  EXPECT_EQ(DumpText(f.terminal.cells(), {6, 21, 6, 32}), "│ at IdBlock");
  EXPECT_TRUE(f.host.aborted());
  EXPECT_FALSE(f.host.end_program_requested());
}

TEST(ScreenHostTest, AnAToTheFatalErrorBoxAsksToEndTheProgram) {
  HostFixture f;
  f.terminal.QueueLateKeys({"a"});
  f.host.ShowFatalError(SystemError(ENOENT), "InputFile");
  EXPECT_TRUE(f.host.end_program_requested());
  // The request stays set until it is cleared here.
  f.host.ClearEndProgramRequest();
  EXPECT_FALSE(f.host.end_program_requested());
}

TEST(ScreenHostTest, WithoutTheDialogsMessagesGoToTheStatusLine) {
  HeadlessTerminal terminal;
  ShellScreen screen;
  ScreenHost host(terminal, screen);
  host.ReportFailure("Unable to set aside enough memory to work this file");
  // With no UiContext a progress step leaves the message on row 25 untouched.
  host.ProgressStep();
  EXPECT_EQ(DumpText(terminal.cells(), {25, 1, 25, 80}),
            Padded("Unable to set aside enough memory to work this file"));
}

}  // namespace
}  // namespace parvex
