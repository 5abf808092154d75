// Tests of the headless terminal: the key script, recorded tones and the screen dump.
#include "toolbox/screen/headless_terminal.h"

#include <gtest/gtest.h>

#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

// Checks the scripted terminal through its public calls: keys are queued, read back with WaitKey
// or PollKey, and the counters compared. The tests cover the order of typed-ahead and late keys,
// the Esc answer, presents, tones and the dump in two line modes.
TEST(HeadlessTerminalTest, KeysComeInScriptOrder) {
  HeadlessTerminal terminal;
  terminal.QueueKeys({ExtendedKey(kScanF1), PlainKey(kKeyEnter)});
  terminal.QueueText("ab");
  // The length is given because the text starts with a character 0, which would otherwise end the
  // literal at once.
  EXPECT_EQ(terminal.WaitKey(), std::string("\0;", 2));
  EXPECT_EQ(terminal.PollKey(), std::optional<std::string>("\r"));
  EXPECT_EQ(terminal.WaitKey(), "a");
  EXPECT_EQ(terminal.WaitKey(), "b");
  // PollKey reports the empty script as no key, so the counter below stays at 0.
  EXPECT_EQ(terminal.PollKey(), std::nullopt);
  EXPECT_EQ(terminal.waits_past_script(), 0);
}

TEST(HeadlessTerminalTest, AnEmptyScriptAnswersEscAndCountsIt) {
  HeadlessTerminal terminal;
  EXPECT_EQ(terminal.WaitKey(), "\x1b");
  EXPECT_EQ(terminal.waits_past_script(), 1);
}

TEST(HeadlessTerminalTest, FlushEmptiesTheTypeAhead) {
  HeadlessTerminal terminal;
  terminal.QueueText("xyz");
  terminal.FlushKeys();
  EXPECT_EQ(terminal.PollKey(), std::nullopt);
}

TEST(HeadlessTerminalTest, LateKeysSurviveTheFlushAndComeLast) {
  HeadlessTerminal terminal;
  // Queued first yet read last: the order between the two queues does not depend on when they were
  // filled.
  terminal.QueueLateKeys({"L"});
  terminal.QueueText("e");
  EXPECT_EQ(terminal.WaitKey(), "e");
  EXPECT_EQ(terminal.WaitKey(), "L");
  terminal.QueueLateKeys({"M"});
  terminal.QueueText("xy");
  terminal.FlushKeys();
  EXPECT_EQ(terminal.keys_left(), 1);
  EXPECT_EQ(terminal.WaitKey(), "M");
}

TEST(HeadlessTerminalTest, ReadingKeysPresentsTheScreen) {
  HeadlessTerminal terminal;
  terminal.QueueText("x");
  terminal.WaitKey();
  terminal.PollKey();
  // One present per read, including the poll that found no key.
  EXPECT_EQ(terminal.presents(), 2);
}

TEST(HeadlessTerminalTest, RecordsTones) {
  HeadlessTerminal terminal;
  terminal.Sound({880, 0.7});
  terminal.Sound({440, 0.7});
  EXPECT_EQ(terminal.tones(), (std::vector<Tone>{{880, 0.7}, {440, 0.7}}));
}

TEST(HeadlessTerminalTest, DumpShowsTheLineModeRowsOfPageZero) {
  HeadlessTerminal terminal({80, 50, 16});
  PrintAt(terminal.cells(), "top", 0, 1, 1, 0x07);
  PrintAt(terminal.cells(), std::string("\xFB\xFE\xE6\x11\xB3", 5), 0, 3, 2, 0x07);
  PrintAt(terminal.cells(), "row 26", 0, 26, 1, 0x07);
  // 25 rows need 24 line ends: two before row 3 and 22 after it. Row 26 is in the cells but not
  // shown.
  EXPECT_EQ(terminal.Dump(), "top\n\n √■µ◄│" + std::string(22, '\n'));
  terminal.set_line_mode(kLines43);
  // With 43 rows there are 42 line ends: 2 + 23 + 17.
  EXPECT_EQ(terminal.Dump(), "top\n\n √■µ◄│" + std::string(23, '\n') + "row 26" +
                                 std::string(17, '\n'));
}

}  // namespace
}  // namespace parvex
