// Tests of reading numbers in option texts.
#include "cli/decimal_text.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

TEST(DecimalTextTest, ReadsTheLeadingNumberRoundedToTheNearestInteger) {
  struct Case {
    const char* text;
    int value;
  };
  // "1.2.3" stops at its second point and is read as 1.2, hence 1. "7.4" and "7.5" lie on either
  // side of the rounding step, and the two five-digit values are held to the 16-bit limits.
  const Case cases[] = {
      {"7", 7},        {"12", 12},    {"7.4", 7},     {"7.5", 8},     {".5", 1},
      {"4.", 4},       {"-3", -3},    {"+2", 2},      {"12abc", 12},  {"x7", 0},
      {"", 0},         {".", 0},      {"-", 0},       {"1.2.3", 1},   {"99999", 32767},
      {"-99999", -32768},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRoundedNumber(c.text), c.value) << c.text;
}

// Unlike the reading above, trailing text such as the x of "4x" makes the answer false.
TEST(DecimalTextTest, WholeNumberTest) {
  EXPECT_TRUE(IsDecimalNumber("4"));
  EXPECT_TRUE(IsDecimalNumber("7.5"));
  EXPECT_FALSE(IsDecimalNumber(""));
  EXPECT_FALSE(IsDecimalNumber("4x"));
  EXPECT_FALSE(IsDecimalNumber("x"));
}

}  // namespace
}  // namespace parvex
