// The size rule, its notice, and the headless layer resized between keys as a user resizes
// the terminal window: the cells untouched, the keys of the small time put aside.
#include "toolbox/screen/resize.h"

#include <gtest/gtest.h>

#include "toolbox/screen/headless_terminal.h"
#include "toolbox/screen/keys.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

// Checks the size rule and the notice as plain functions over tables of sizes, then checks a
// headless terminal whose keys and resizes are queued in advance. WaitKey works through that queue
// in order, so where a resize stands among the keys decides which keys are put aside. The terminal
// tests compare the returned keys, the notices and the counters, and the longer one also compares
// the screen before and after.
struct SizeCase {
  const char* name;
  DisplaySize size;
  bool enough;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SizeRuleTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeRuleTest, EnoughFromEightyByTwentyFive) {
  EXPECT_EQ(SizeIsEnough(GetParam().size), GetParam().enough);
}

// Both limits have to hold: 79 x 25 and 80 x 24 each miss just one of them by one and are refused,
// while 80 x 25 itself is accepted.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeRuleTest,
                         testing::Values(SizeCase{"Exactly80x25", {80, 25, 16}, true},
                                         SizeCase{"Larger", {100, 30, 16}, true},
                                         SizeCase{"OneColumnShort", {79, 25, 16}, false},
                                         SizeCase{"OneRowShort", {80, 24, 16}, false},
                                         SizeCase{"Both", {70, 20, 16}, false}),
                         [](const testing::TestParamInfo<SizeCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The columns of size serve twice: they are part of the text in the longer forms and the width
// that the notice must fit.
struct NoticeCase {
  const char* name;
  DisplaySize size;
  const char* notice;
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class SizeNoticeTest : public testing::TestWithParam<NoticeCase> {};

// A narrow terminal gets a shorter sentence, never one cut inside its numbers ("this one is
// 60" on a terminal of 60 x 20).
TEST_P(SizeNoticeTest, SaysWhatIsNeededAndFitsTheWidth) {
  std::string notice = SizeNotice(GetParam().size);
  EXPECT_EQ(notice, GetParam().notice);
  EXPECT_LE(notice.size(), static_cast<std::size_t>(GetParam().size.columns));
}

// Each width picks a different form. The full sentence for 70 x 20 has 65 characters, so it fits
// 70 columns but not 60; the second form has 38, the third 25 and the last 13. Eight columns hold
// none of them, so the last form is cut to its first eight characters, "Needs 80".
INSTANTIATE_TEST_SUITE_P(
    Widths, SizeNoticeTest,
    testing::Values(
        NoticeCase{"Wide", {70, 20, 16},
                   "Parvex needs a terminal of at least 80 x 25; this one is 70 x 20."},
        NoticeCase{"SixtyColumns", {60, 20, 16}, "Parvex needs 80 x 25; this is 60 x 20."},
        NoticeCase{"ThirtyColumns", {30, 10, 16}, "Needs 80 x 25; is 30 x 10"},
        NoticeCase{"TwentyColumns", {20, 5, 16}, "Needs 80 x 25"},
        NoticeCase{"EightColumns", {8, 5, 16}, "Needs 80"}),
    [](const testing::TestParamInfo<NoticeCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(HeadlessResize, SmallPutsKeysAsideAndLargeEnoughShowsTheSameCells) {
  HeadlessTerminal terminal;
  PrintAt(terminal.cells(), "a view at line 40", 0, 3, 2, 0x07);
  std::string before = terminal.Dump();
  terminal.QueueKeys({"a"});
  // The resize is queued behind "a", so the first WaitKey still returns that key at full size. The
  // second one meets both small sizes, drops "b" and the extended key, and returns "c" only after
  // 100 x 30 has arrived.
  terminal.QueueResize({70, 20, 16});
  terminal.QueueKeys({"b", ExtendedKey('P')});
  terminal.QueueResize({75, 24, 16});
  terminal.QueueResize({100, 30, 16});
  terminal.QueueKeys({"c"});

  EXPECT_EQ(terminal.WaitKey(), "a");
  // Taken between the two waits, so that the later comparison shows the cells were presented again
  // during the second wait.
  int presents = terminal.presents();
  EXPECT_EQ(terminal.WaitKey(), "c");
  EXPECT_EQ(terminal.keys_put_aside(), 2);
  // 75 x 24 is still too small, so the second resize gives a second notice with the new numbers
  // instead of ending the wait.
  EXPECT_EQ(terminal.size_notices(),
            (std::vector<std::string>{
                "Parvex needs a terminal of at least 80 x 25; this one is 70 x 20.",
                "Parvex needs a terminal of at least 80 x 25; this one is 75 x 24."}));
  EXPECT_GT(terminal.presents(), presents);
  EXPECT_EQ(terminal.Size().columns, 100);
  EXPECT_EQ(terminal.Size().rows, 30);
  EXPECT_EQ(terminal.Dump(), before);
}

TEST(HeadlessResize, LargeEnoughStraightAwayPutsNothingAside) {
  HeadlessTerminal terminal;
  terminal.QueueResize({90, 40, 16});
  terminal.QueueKeys({"x"});
  EXPECT_EQ(terminal.WaitKey(), "x");
  EXPECT_TRUE(terminal.size_notices().empty());
  EXPECT_EQ(terminal.keys_put_aside(), 0);
}

}  // namespace
}  // namespace parvex
