// Tests of the screen stack: save and restore, nested rectangles, slot growth, statuses.
#include "toolbox/screen/screen_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

// Runs the screen stack on a patterned screen and checks both the cells and the raw bookkeeping
// words in the buffer. The fixture initialises the buffer before each test, and its helpers
// shorten the long argument list of ScreenStack. Tests that save and restore usually write over
// the cells in between, so that an equal screen proves the data came back from the buffer. Two
// tables of cases cover the statuses of failed calls and the limits on initialising.
constexpr int kProgramStackBytes = 32767;
constexpr int kProgramSlots = 15;

// Compares characters and attributes across the whole store, not just the rectangle in use, so
// stray writes elsewhere are noticed too.
bool SameCells(const CellStore& a, const CellStore& b) {
  return std::equal(a.bytes().begin(), a.bytes().end(), b.bytes().begin());
}

// A screen with a different character and attribute in each of its first rows.
CellStore Patterned() {
  CellStore cells;
  for (int row = 1; row <= 25; ++row) {
    // Row 4 is filled with 'E' and row 10 with 'K'. Rows 1 to 25 give 'B' to 'Z' without a repeat,
    // so a row restored to the wrong place is visible.
    std::string text(80, static_cast<char>('A' + row % 26));
    PrintAt(cells, text, 0, row, 1, static_cast<Attribute>(row));
  }
  return cells;
}

class ScreenStackTest : public testing::Test {
 protected:
  ScreenStackTest() : buffer(kProgramStackBytes) {
    // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
    // constructor does not permit.
    EXPECT_EQ(Init(kProgramStackBytes, kProgramSlots), kOk);
  }
  Status Init(int size, int slots) {
    // Initialising takes the slot count in the slot argument and the buffer size in the frame
    // style argument, hence the order at the end.
    return ScreenStack(cells, 0x1E, buffer, kStackInitialise, 0, 0, 0, 0, 0, slots, size);
  }
  Status Save(int slot, ScreenRect r, int frame = 0) {
    return ScreenStack(cells, 0x1E, buffer, kStackSave, 0, r.top, r.left, r.bottom, r.right, slot,
                       frame);
  }
  Status Restore(int slot, ScreenRect r) {
    return ScreenStack(cells, 0x1E, buffer, kStackRestore, 0, r.top, r.left, r.bottom, r.right,
                       slot, 0);
  }
  // Reads the little-endian words straight from the buffer, so the tests pin down the stored
  // layout independently of the code that writes it.
  int Word(int at) const { return buffer[at] | (buffer[at + 1] << 8); }
  // Each table entry is four bytes after a four-byte header, the offset first and the length two
  // bytes later: slot 2 has them at 8 and 10.
  int SlotOffset(int slot) const { return Word(4 + (slot - 1) * 4); }
  int SlotLength(int slot) const { return Word(6 + (slot - 1) * 4); }

  CellStore cells = Patterned();
  std::vector<std::uint8_t> buffer;
};

TEST_F(ScreenStackTest, InitialisingWritesSizeCountAndTheFirstOffset) {
  EXPECT_EQ(Word(0), kProgramStackBytes);
  EXPECT_EQ(Word(2), kProgramSlots);
  EXPECT_EQ(SlotOffset(1), 4 + 15 * 4);
  EXPECT_EQ(SlotOffset(2), 0);
}

TEST_F(ScreenStackTest, SaveThenRestoreGivesBackTheScreenIncludingTheFrame) {
  CellStore before = cells;
  ScreenRect r{3, 10, 8, 40};
  ASSERT_EQ(Save(1, r, 1), kOk);
  // Only the top left corner is dumped: the frame's top edge on row 3, then its left edge and the
  // untouched 'E' cells of row 4.
  EXPECT_EQ(DumpText(cells, {3, 10, 4, 14}), "┌────\n│EEEE");
  EXPECT_EQ(cells.Attr(0, 3, 10), 0x1E);
  ASSERT_EQ(Restore(1, r), kOk);
  EXPECT_TRUE(SameCells(cells, before));
}

TEST_F(ScreenStackTest, AFrameStyleOtherThanOneDrawsADoubleLine) {
  // Style 7 is neither 0 nor 1, so it is drawn as a double line.
  ASSERT_EQ(Save(1, {3, 10, 5, 14}, 7), kOk);
  EXPECT_EQ(DumpText(cells, {3, 10, 5, 14}), "╔═══╗\n║EEE║\n╚═══╝");
}

TEST_F(ScreenStackTest, NestedRectanglesComeBackInReverseOrder) {
  CellStore before = cells;
  ScreenRect outer{2, 5, 20, 70};
  ScreenRect inner{6, 20, 10, 50};
  ASSERT_EQ(Save(1, outer, 2), kOk);
  PrintAt(cells, "outer dialog", 0, 4, 8, 0x70);
  // The inner rectangle lies within the outer one, so slot 2 saves cells that already show the
  // outer dialog. Restoring slot 2 must lead back to this state, and only then does slot 1 lead
  // back to the first one; the reverse order would leave outer dialog cells on the screen.
  CellStore with_outer = cells;
  ASSERT_EQ(Save(2, inner, 1), kOk);
  PrintAt(cells, "inner dialog", 0, 8, 22, 0x70);
  ASSERT_EQ(Restore(2, inner), kOk);
  EXPECT_TRUE(SameCells(cells, with_outer));
  ASSERT_EQ(Restore(1, outer), kOk);
  EXPECT_TRUE(SameCells(cells, before));
}

TEST_F(ScreenStackTest, SavingASlotAgainLargerMovesTheHigherSlotsUp) {
  ScreenRect small{1, 1, 1, 2};    // 4 bytes
  ScreenRect second{10, 30, 12, 35};
  ScreenRect large{1, 1, 5, 10};   // 100 bytes
  ASSERT_EQ(Save(1, small), kOk);
  ASSERT_EQ(Save(2, second), kOk);
  int second_offset = SlotOffset(2);
  EXPECT_EQ(second_offset, SlotOffset(1) + 4);
  // The second rectangle is 6 columns by 3 rows, 36 bytes, and slot 3 starts right behind it
  // although nothing has been saved there.
  EXPECT_EQ(SlotOffset(3), second_offset + 36);
  CellStore with_second = cells;

  ASSERT_EQ(Save(1, large), kOk);
  EXPECT_EQ(SlotLength(1), 100);
  // Slot 1 grows from 4 to 100 bytes, so everything above it moves by 96, including the offset of
  // the still empty slot 3.
  EXPECT_EQ(SlotOffset(2), second_offset + 96);
  EXPECT_EQ(SlotOffset(3), second_offset + 96 + 36);

  // Overwrites the middle row of the second rectangle, so the restore has to bring back real data
  // from the place it was moved to.
  PrintAt(cells, std::string(80, '#'), 0, 11, 1, 0x4F);
  ASSERT_EQ(Restore(2, second), kOk);
  EXPECT_EQ(DumpText(cells, {10, 30, 12, 35}), "KKKKKK\nLLLLLL\nMMMMMM");
  EXPECT_EQ(cells.Attr(0, 11, 30), with_second.Attr(0, 11, 30));
}

TEST_F(ScreenStackTest, ASmallerRectangleKeepsTheSlotsLength) {
  ASSERT_EQ(Save(1, {1, 1, 5, 10}), kOk);
  ASSERT_EQ(Save(1, {1, 1, 1, 1}), kOk);
  // The second save needs only 2 bytes, but a slot never shrinks, so the slot above stays where it
  // is.
  EXPECT_EQ(SlotLength(1), 100);
  EXPECT_EQ(SlotOffset(2), SlotOffset(1) + 100);
}

TEST_F(ScreenStackTest, NoRoomFor80By50AfterFourOfThem) {
  cells = CellStore();
  ScreenRect full{1, 1, 50, 80};  // 8,000 bytes
  for (int slot = 1; slot <= 4; ++slot) ASSERT_EQ(Save(slot, full), kOk) << slot;
  // The table ends at 64 and four full screens bring the data to 32,064. A fifth would end at
  // 40,064, beyond 32,767.
  EXPECT_EQ(Save(5, full), kStackNoRoom);
  EXPECT_EQ(SlotLength(5), 0);
}

TEST_F(ScreenStackTest, AFailedGrowthLeavesTheHigherSlotsIntact) {
  ScreenRect full{1, 1, 50, 80};
  // One cell takes 2 bytes, so slot 2 starts at 66 and four full screens still fit, ending at
  // 32,066.
  ASSERT_EQ(Save(1, {1, 1, 1, 1}), kOk);
  ASSERT_EQ(Save(2, full), kOk);
  ASSERT_EQ(Save(3, full), kOk);
  ASSERT_EQ(Save(4, full), kOk);
  ASSERT_EQ(Save(5, full), kOk);
  CellStore saved = cells;
  // 25 rows of 80 cells need 4,000 bytes. Growing slot 1 by 3,998 would push the end to 36,064, so
  // it is refused before any data moves.
  EXPECT_EQ(Save(1, {1, 1, 25, 80}), kStackNoRoom);
  // Blanks the screen so that the comparison can succeed only with the data of slot 5, the highest
  // one a faulty move would have shifted.
  cells = CellStore();
  ASSERT_EQ(Restore(5, full), kOk);
  EXPECT_TRUE(SameCells(cells, saved));
}

TEST_F(ScreenStackTest, APageOutsideTheScreenIsIgnored) {
  // The call reports success although nothing is done, so the slot's length is what shows that no
  // save took place.
  EXPECT_EQ(ScreenStack(cells, 0x1E, buffer, kStackSave, 4, 1, 1, 5, 5, 1, 1), kOk);
  EXPECT_EQ(SlotLength(1), 0);
}

struct StatusCase {
  const char* name;
  int operation;
  ScreenRect rect;
  int slot;
  Status expected;
};

// Combines the initialised fixture with a parameter, which lets TEST_P use the same helpers as the
// TEST_F tests.
class ScreenStackStatusTest : public ScreenStackTest,
                              public testing::WithParamInterface<StatusCase> {};

TEST_P(ScreenStackStatusTest, ReportsTheStatus) {
  ASSERT_EQ(Save(1, {1, 1, 2, 10}), kOk);  // slot 1 holds 40 bytes; slot 2 is reached
  CellStore before = cells;
  const StatusCase& c = GetParam();
  EXPECT_EQ(ScreenStack(cells, 0x1E, buffer, c.operation, 0, c.rect.top, c.rect.left,
                        c.rect.bottom, c.rect.right, c.slot, 1),
            c.expected);
  // The calls ask for a frame, so this also shows that a failed save draws nothing.
  EXPECT_TRUE(SameCells(cells, before));
}

// With slot 1 saved, slot 2 has an offset but length 0 and slot 3 has no offset, which separates
// the two statuses for them. Restoring 10 by 3 cells needs 60 bytes against the 40 held. Left 5
// with right 4, and top 3 with bottom 2, give a width and a height of 0, as both edges belong to
// the rectangle.
INSTANTIATE_TEST_SUITE_P(
    Statuses, ScreenStackStatusTest,
    testing::Values(StatusCase{"SlotAboveCount", kStackSave, {1, 1, 2, 2}, 16, kStackBadSlot},
                    StatusCase{"SlotZero", kStackRestore, {1, 1, 2, 2}, 0, kStackBadSlot},
                    StatusCase{"RestoreLargerThanSaved", kStackRestore, {1, 1, 3, 10}, 1,
                               kStackSlotTooSmall},
                    StatusCase{"RestoreNeverSaved", kStackRestore, {1, 1, 1, 1}, 2,
                               kStackSlotTooSmall},
                    StatusCase{"SaveAboveAnUnusedSlot", kStackSave, {1, 1, 2, 2}, 3,
                               kStackLowerSlotUnused},
                    StatusCase{"UnknownOperation", 7, {1, 1, 2, 2}, 1, kStackBadOperation},
                    StatusCase{"NoWidth", kStackSave, {1, 5, 2, 4}, 1, kStackEmptyRectangle},
                    StatusCase{"NoHeight", kStackRestore, {3, 1, 2, 4}, 1,
                               kStackEmptyRectangle}),
    [](const auto& case_info) { return case_info.param.name; });

struct InitCase {
  const char* name;
  int size;
  int slots;
  Status expected;
};

class ScreenStackInitTest : public testing::TestWithParam<InitCase> {};

TEST_P(ScreenStackInitTest, ChecksSizeAndSlotCount) {
  CellStore cells;
  // Each case has its own zeroed buffer, larger than the smallest sizes asked for, so those sizes
  // are judged by the argument and not by the buffer's length.
  std::vector<std::uint8_t> buffer(kProgramStackBytes);
  EXPECT_EQ(ScreenStack(cells, 0x1E, buffer, kStackInitialise, 0, 0, 0, 0, 0, GetParam().slots,
                        GetParam().size),
            GetParam().expected);
}

// 300 slots need a table of 4 + 300 * 4 = 1,204 bytes, more than the 1,024 given, while 15 slots
// need just 64.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenStackInitTest,
                         testing::Values(InitCase{"TooSmall", 1000, 15, kStackNoRoom},
                                         InitCase{"Smallest", 1024, 15, kOk},
                                         InitCase{"NoSlots", 32767, 0, kStackBadSlot},
                                         InitCase{"TableFillsTheBuffer", 1024, 300, kStackNoRoom},
                                         InitCase{"Program", 32767, 15, kOk}),
                         [](const auto& case_info) { return case_info.param.name; });

TEST(ScreenStackBufferTest, NoBufferGivesStatusOne) {
  CellStore cells;
  // An empty span cannot hold the four header bytes, and that is reported before the slot number
  // is looked at.
  EXPECT_EQ(ScreenStack(cells, 0x1E, {}, kStackSave, 0, 1, 1, 2, 2, 1, 0), kStackNoBuffer);
}

}  // namespace
}  // namespace parvex
