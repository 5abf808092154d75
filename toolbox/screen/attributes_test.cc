// Tests of attribute building.
#include "toolbox/screen/attributes.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

// A table of colour pairs checks how MakeAttribute composes a byte, and a separate test takes a
// blinking and a steady byte apart with the accessors.
struct AttributeCase {
  int foreground, background;
  Attribute expected;
};

class MakeAttributeTest : public testing::TestWithParam<AttributeCase> {};

TEST_P(MakeAttributeTest, IsBackgroundTimesSixteenPlusForeground) {
  EXPECT_EQ(MakeAttribute(GetParam().foreground, GetParam().background), GetParam().expected);
}

// In the blinking case 30 on 1, the foreground becomes 14 and the background 9, giving 9 x 16 + 14
// = 0x9E.
INSTANTIATE_TEST_SUITE_P(Cases, MakeAttributeTest,
                         testing::Values(AttributeCase{7, 0, 0x07}, AttributeCase{14, 1, 0x1E},
                                         AttributeCase{15, 0, 0x0F}, AttributeCase{7, 1, 0x17},
                                         AttributeCase{0, 7, 0x70},
                                         // Blinking yellow on blue.
                                         AttributeCase{30, 1, 0x9E},
                                         AttributeCase{16, 0, 0x80},
                                         AttributeCase{31, 7, 0xFF}));

TEST(AttributeTest, TakesAnAttributeApart) {
  EXPECT_EQ(ForegroundOf(0x9E), 14);
  // The high half of 0x9E is 9; masking off its blink bit leaves 1.
  EXPECT_EQ(BackgroundOf(0x9E), 1);
  EXPECT_TRUE(Blinks(0x9E));
  EXPECT_FALSE(Blinks(0x1E));
}

}  // namespace
}  // namespace parvex
