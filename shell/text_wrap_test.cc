// Tests of the wrapping of message texts into box lines.
#include <gtest/gtest.h>

#include "shell/dialogs.h"

namespace parvex {
namespace {

struct WrapCase {
  const char* name;
  std::string text;
  int width;
  std::vector<std::string> lines;
};

class WrapTextTest : public testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksAtTheFirstBlankPastTheWidth) {
  EXPECT_EQ(WrapText(GetParam().text, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTextTest,
    testing::Values(
        // 100 characters at width 30: every line holds at least 30 and ends before a blank.
        WrapCase{"HundredCharactersAtThirty",
                 "Name not in current Directory--Change Directories or Retry, or press Esc to "
                 "leave the file selection",
                 30,
                 {"Name not in current Directory--Change",
                  "Directories or Retry, or press       ",
                  "Esc to leave the file selection      "}},
        WrapCase{"WidthZeroMeansThirty",
                 "Name not in current Directory--Change Directories or Retry", 0,
                 {"Name not in current Directory--Change", "Directories or Retry                 "}},
        WrapCase{"ShortTextIsOneLine", "Character not allowed", 30, {"Character not allowed"}},
        // Blanks after a break are skipped; the next line starts at the next word.
        WrapCase{"RunOfBlanksAfterTheBreak", "abcde   fghij", 3, {"abcde", "fghij"}},
        WrapCase{"WordLongerThanTheWidthStaysWhole", "abcdefghijkl mn", 4,
                 {"abcdefghijkl", "mn          "}},
        WrapCase{"LeadingBlankOfTheTextIsKept", " ab cd ef", 3, {" ab  ", "cd ef"}},
        WrapCase{"FirstLineBreaksAtTheWidthLaterLinesPastIt", "abcd efgh ijkl", 5,
                 {"abcd     ", "efgh ijkl"}},
        WrapCase{"TrailingBlanksOnly", "abcd    ", 2, {"abcd"}},
        WrapCase{"EmptyText", "", 30, {}}),
    [](const auto& case_info) { return case_info.param.name; });

}  // namespace
}  // namespace parvex
