// Tests of the full-screen fatal-error box: its picture, its answers and the released store.
#include "shell/fatal_error_screen.h"

#include <gtest/gtest.h>

#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"
#include "toolbox/system/directory_listing.h"

namespace parvex {
namespace {

// Checks what FatalErrorBox paints, which answer a key gives and that the line store is released.
// Each test queues its key before the call, because the box waits for one. Keys from QueueLateKeys
// survive the flush that comes before that wait, while keys from QueueText are thrown away by it;
// the type-ahead test rests on this difference.
constexpr ScreenAttributes kColour{};

TEST(FatalErrorScreenTest, DrawsTheBoxOverTheScreen) {
  HeadlessTerminal terminal;
  // The dots in 0x17 make a cell painted outside the frame show up in the dumps.
  for (int row = 1; row <= 10; ++row) PrintAt(terminal.cells(), std::string(80, '.'), 0, row, 1, 0x17);
  terminal.QueueLateKeys({"x"});
  FatalErrorBox(terminal, kColour, nullptr, SystemError(ENOENT), "InputFile");
  // " Encountered a fatal error number 258" is 37 characters: the frame spans columns 20 to 59.
  EXPECT_EQ(DumpText(terminal.cells(), {3, 18, 9, 60}),
            "...........................................\n"
            "..┌──────────────────────────────────────┐.\n"
            "..│ Encountered a fatal error number 258 │.\n"
            "..│ at InputFile                         │.\n"
            "..│    R)etry or A)bort?                 │.\n"
            "..└──────────────────────────────────────┘.\n"
            "...........................................");
  // Column 19 keeps the background; row 4 from column 20 is frame, and in row 5 only column 20 is,
  // with normal text cells after it.
  EXPECT_EQ(DumpAttributes(terminal.cells(), {4, 19, 5, 23}, {{0x17, 'b'}, {0x1E, 'F'}, {0x07, '.'}}),
            "bFFFF\n"
            "bF...");
}

// The sign takes the place of the blank that stands before a positive number. The 35 characters
// plus one blank on the right make 36, and the two borders make 38 columns, 21 to 58.
TEST(FatalErrorScreenTest, ANegativeStatusShowsItsSign) {
  HeadlessTerminal terminal;
  terminal.QueueLateKeys({"x"});
  FatalErrorBox(terminal, kColour, nullptr, kListingFull, "GetDir");
  // " Encountered a fatal error number-2" is 35 characters: the frame spans columns 21 to 58.
  EXPECT_EQ(DumpText(terminal.cells(), {5, 21, 5, 58}),
            "│ Encountered a fatal error number-2 │");
}

struct AnswerCase {
  const char* name;
  std::string key;
  FatalBoxAnswer expected;
};

class FatalErrorAnswerTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(FatalErrorAnswerTest, AEndsTheProgramAnyOtherKeyTheActivity) {
  HeadlessTerminal terminal;
  terminal.QueueLateKeys({GetParam().key});
  EXPECT_EQ(FatalErrorBox(terminal, kColour, nullptr, kStoreBeyondCount, "IdBlock"), GetParam().expected);
  // The box must take the key it answers to, or that key would reach whatever reads the keyboard
  // next.
  EXPECT_EQ(terminal.keys_left(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, FatalErrorAnswerTest,
    testing::Values(AnswerCase{"CapitalA", "A", FatalBoxAnswer::kEndProgram},
                    AnswerCase{"SmallA", "a", FatalBoxAnswer::kEndProgram},
                    AnswerCase{"R", "R", FatalBoxAnswer::kEndActivity},
                    AnswerCase{"Esc", "\x1b", FatalBoxAnswer::kEndActivity},
                    // F7's scan code is the letter A; it is still not the key A.
                    AnswerCase{"F7", ExtendedKey(kScanF7), FatalBoxAnswer::kEndActivity}),
    [](const auto& case_info) { return case_info.param.name; });

// Were the typed A not flushed, it would be read first and give kEndProgram; the late r gives
// kEndActivity.
TEST(FatalErrorScreenTest, AKeyTypedAheadDoesNotAnswerTheBox) {
  HeadlessTerminal terminal;
  terminal.QueueText("A");
  terminal.QueueLateKeys({"r"});
  EXPECT_EQ(FatalErrorBox(terminal, kColour, nullptr, kStoreBeyondCount, "IdBlock"), FatalBoxAnswer::kEndActivity);
}

TEST(FatalErrorScreenTest, ReleasesTheLineStoreBeforeItShows) {
  FixedMemoryProbe memory(1 << 20);
  LineStore store(memory);
  // Two arrays are created so that releasing just one would fail the test.
  ASSERT_EQ(store.Create(kRecordArray, 4096, 10), kOk);
  ASSERT_EQ(store.Create(kScratchArray, 4096, 10), kOk);
  HeadlessTerminal terminal;
  terminal.QueueLateKeys({"x"});
  FatalErrorBox(terminal, kColour, &store, kStoreBeyondCount, "IdBlock");
  EXPECT_FALSE(store.Exists(kRecordArray));
  EXPECT_FALSE(store.Exists(kScratchArray));
  EXPECT_EQ(store.Granted(), 0);
}

TEST(FatalErrorScreenTest, AMonochromeBoxUsesTheMonochromeFrame) {
  HeadlessTerminal terminal;
  terminal.QueueLateKeys({"x"});
  FatalErrorBox(terminal, ScreenAttributes{0x07, 0x0F, 0x07, 0x70, 0x0F}, nullptr, kStoreBeyondCount, "IdBlock");
  // A top border cell and a cell inside the box: swapped attributes would fail here, and so would
  // the colour frame, 0x1E.
  EXPECT_EQ(terminal.cells().Attr(0, 4, 21), 0x0F);
  EXPECT_EQ(terminal.cells().Attr(0, 5, 22), 0x07);
}

}  // namespace
}  // namespace parvex
