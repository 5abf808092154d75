// Every mark code has its own colour, none of them the cursor bar's yellow or the frames'
// blue, and anything that is not a mark code is plain.
#include "listing/mark_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace parvex {
namespace {

constexpr int kYellow = 14;     // the cursor bar's foreground
constexpr int kBlue = 1;        // the frames' background
constexpr int kLightGrey = 7;   // plain text

TEST(MarkColours, EachCodeHasItsOwnColourApartFromBarFrameAndText) {
  std::set<std::pair<int, int>> seen;
  for (std::string_view code : {"Ins", "Del", "MT ", "MF ", "Is ", "Was"}) {
    MarkKind kind = MarkKindOfCode(code);
    ASSERT_NE(kind, MarkKind::kUnchanged) << code;
    MarkColour colour = MarkColourOf(kind);
    EXPECT_NE(colour.foreground, kYellow) << code;
    EXPECT_NE(colour.foreground, kBlue) << code;
    EXPECT_NE(colour.foreground, kLightGrey) << code;
    EXPECT_NE(colour.foreground, colour.background) << code;
    EXPECT_TRUE(seen.insert({colour.foreground, colour.background}).second) << code;
  }
}

TEST(MarkColours, DiffToolColoursForInsertedAndDeleted) {
  EXPECT_EQ(MarkColourOf(MarkKindOfCode("Ins")), (MarkColour{10, 0}));  // light green
  EXPECT_EQ(MarkColourOf(MarkKindOfCode("Del")), (MarkColour{12, 0}));  // light red
}

TEST(MarkColours, OtherTextsArePlain) {
  for (std::string_view code : {"", "   ", "MT", "Is", "ins", "Wa"}) {
    EXPECT_EQ(MarkKindOfCode(code), MarkKind::kUnchanged) << '"' << code << '"';
  }
  EXPECT_EQ(MarkColourOf(MarkKind::kUnchanged), (MarkColour{kLightGrey, 0}));
}

}  // namespace
}  // namespace parvex
