// Tests of the command-line program's host: the progress display, the abort prompt and the
// fatal-error box.
#include "cli/cli_host.h"

#include <gtest/gtest.h>

#include "cli/fake_console.h"
#include "cli/progress_line.h"
#include "cli/scripted_keys.h"
#include <cerrno>
#include "toolbox/system/directory_listing.h"

namespace parvex {
namespace {

using Events = std::vector<std::string>;

// Drives the progress row and the host against a fake console and scripted keys, so that each
// output shows up as a tagged text in an event list. Whole lists are compared, which checks the
// order of the outputs as well as their content. Status rows are expected at the full 80 columns,
// hence the padding helper. Counters of waits and discards show how the keyboard was used.
std::string Padded(std::string text) {
  text.resize(80, ' ');
  return text;
}

TEST(ProgressLineTest, DotsFillColumnsThirteenToEightyThenStartAgain) {
  ProgressLine progress;
  EXPECT_EQ(progress.Step(), Padded("   Working..."));
  EXPECT_EQ(progress.Step(), Padded("   Working...."));
  // The label takes 10 columns and the first step draws three dots, up to column 13. The second
  // reaches 14, and these 65 steps reach 79, so the next one fills column 80.
  for (int column = 15; column < 80; ++column) progress.Step();
  EXPECT_EQ(progress.Step(), "   Working" + std::string(70, '.'));  // the dot at column 80
  EXPECT_EQ(progress.Step(), Padded("   Working..."));
}

class CliHostTest : public ::testing::Test {
 protected:
  FakeConsole console_;
  ScriptedKeys keys_;
  CliHost host_{console_, keys_};
};

TEST_F(CliHostTest, TextsGoToTheirPlaces) {
  host_.ShowStatus(" << Printing Deltas >> ");
  host_.ReportFailure("refused");
  host_.PrintLine("These files are not related.... ");
  // The count 6 covers four spaces, the digit and the mark byte; the text starts after them.
  host_.PrintListingLine("    1\xFBtext", 6);
  host_.ProgressStep();
  EXPECT_EQ(console_.events, (Events{"progress: << Printing Deltas >> ", "failure:refused",
                                     "line:These files are not related.... ",
                                     "line[6]:    1\xFBtext", "progress:" + Padded("   Working...")}));
}

TEST_F(CliHostTest, NoKeyOrAnotherKeyDoesNotAsk) {
  EXPECT_FALSE(host_.PollAbort());
  keys_.TypeAhead('x');
  EXPECT_FALSE(host_.PollAbort());
  // A key other than Esc leaves no trace: no tones, no question and no redrawn progress row.
  EXPECT_TRUE(console_.events.empty());
  EXPECT_EQ(keys_.waits, 0);
}

TEST_F(CliHostTest, EscAsksAndTheAnswerDecides) {
  struct Case {
    int answer;
    bool aborts;
  };
  const Case cases[] = {{'Y', true}, {'y', true}, {'N', false}, {'n', false},
                        {' ', false}, {kEscKey, false}, {kOtherKey, false}};
  // Each answer gets its own console, keys and host, so events, discards and progress dots start
  // from nothing.
  for (const Case& c : cases) {
    FakeConsole console;
    ScriptedKeys keys;
    CliHost host(console, keys);
    keys.TypeAhead(kEscKey);
    keys.Answer(c.answer);
    EXPECT_EQ(host.PollAbort(), c.aborts) << c.answer;
    Events asked = {"tone:660", "tone:440", "question: Do you wish to abort--Y)es or N)o"};
    if (!c.aborts) asked.push_back("progress:" + Padded("   Working..."));
    EXPECT_EQ(console.events, asked) << c.answer;
    EXPECT_EQ(keys.discards, 1);
  }
}

TEST_F(CliHostTest, KeysTypedBeforeThePromptAreDiscarded) {
  keys_.TypeAhead(kEscKey);
  keys_.TypeAhead('y');  // typed ahead: must not answer the question
  keys_.Answer('n');
  EXPECT_FALSE(host_.PollAbort());
}

TEST_F(CliHostTest, CheckAbortSetsTheAbortFlagOnYes) {
  keys_.TypeAhead(kEscKey);
  keys_.Answer('y');
  // Asks through CheckAbort instead of PollAbort, because the answer must also be kept in
  // aborted().
  EXPECT_TRUE(host_.CheckAbort());
  EXPECT_TRUE(host_.aborted());
}

TEST_F(CliHostTest, FatalErrorReleasesTheStoreShowsTheBoxAndWaitsOnAScreen) {
  FixedMemoryProbe memory(1 << 20);
  LineStore store(memory);
  ASSERT_EQ(store.Create(kRecordArray, 4096, 10), kOk);
  host_.AttachStore(&store);
  keys_.Answer('r');
  host_.Fail(SystemError(ENOENT), "InputFile");
  EXPECT_FALSE(store.Exists(kRecordArray));
  EXPECT_EQ(store.Granted(), 0);
  // ENOENT is 2 and the box shows 258, which is 256 more.
  EXPECT_EQ(console_.events,
            (Events{"box: Encountered a fatal error number 258| at InputFile|"
                    "    R)etry or A)bort?     "}));
  EXPECT_EQ(keys_.waits, 1);
  EXPECT_TRUE(host_.aborted());
}

TEST(CliHostPlainTest, FatalErrorWithoutAScreenDoesNotWait) {
  // Built without a screen, and no store is attached, so this also covers the null store.
  FakeConsole console(false);
  ScriptedKeys keys;
  CliHost host(console, keys);
  host.ShowFatalError(kListingFull, "IdBlock");
  EXPECT_EQ(console.events.size(), 1u);
  EXPECT_EQ(keys.waits, 0);
}

}  // namespace
}  // namespace parvex
