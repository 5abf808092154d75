// The marks of a listing line in colour on a terminal: each kind in its colour, the line's
// text after them in the terminal's own colours, lines without marks unchanged, and no colour
// at all when NO_COLOR asks for none.
#include "cli/mark_colouring.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/terminal_console.h"
#include "toolbox/screen/tty_output.h"

namespace parvex {
namespace {

// Checks the exact bytes ColouredListingLine returns and when colours are wanted at all. A
// parameterised table covers the line shapes with UTF-8 off, so a coloured result differs from its
// input only by the two escape sequences; separate tests cover the converted glyphs, the NO_COLOR
// values and a whole terminal console. The marks are the last five of the counted bytes, so with a
// count of 10 the flag is at index 5 and the code at 6 to 8.
constexpr std::size_t kMarks = 10;  // number (5), flag, code, pointer

struct ColourCase {
  const char* name;
  std::string line;
  std::size_t cp437_bytes;
  std::string shown;  // with utf8 off: the marks' bytes as they are
};

// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name instead of
// a dump of the struct.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

class ColouredLineTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColouredLineTest, MarksInTheirColour) {
  EXPECT_EQ(ColouredListingLine(GetParam().line, GetParam().cp437_bytes, false),
            GetParam().shown);
}

// Inserted gets 92 from PC colour 10: 10 % 8 = 2 maps to ANSI 2, and 90 is added because 10 is at
// least 8. WideNumbers counts 12 bytes, which moves the flag to index 7. The last two cases return
// before a mark is read, as 0 is below five and "Ins" is shorter than its count. "\xE6" "Del" is
// split because D would otherwise extend the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Lines, ColouredLineTest,
    ::testing::Values(
        ColourCase{"Inserted", "   12\xE6Ins\x11new", kMarks,
                   "\x1b[0;92;40m   12\xE6Ins\x11\x1b[0mnew"},
        ColourCase{"Deleted", "   40\xE6" "Del\x11gone", kMarks,
                   "\x1b[0;91;40m   40\xE6" "Del\x11\x1b[0mgone"},
        ColourCase{"MovedTo", "    3\xE6MT \x11x", kMarks, "\x1b[0;96;40m    3\xE6MT \x11\x1b[0mx"},
        ColourCase{"MovedFrom", "    3\xE6MF \x11x", kMarks, "\x1b[0;95;40m    3\xE6MF \x11\x1b[0mx"},
        ColourCase{"ChangedNew", "    3\xE6Is \x11x", kMarks, "\x1b[0;33;40m    3\xE6Is \x11\x1b[0mx"},
        ColourCase{"ChangedOld", "    3\xE6Was\x11x", kMarks, "\x1b[0;94;40m    3\xE6Was\x11\x1b[0mx"},
        ColourCase{"PlainMarksOfNE", "    3uIns>x", kMarks, "\x1b[0;92;40m    3uIns>\x1b[0mx"},
        ColourCase{"WideNumbers", "  12345\xE6Ins\x11x", kMarks + 2,
                   "\x1b[0;92;40m  12345\xE6Ins\x11\x1b[0mx"},
        ColourCase{"UnchangedLine", "   12    \xB3" "abc", kMarks, "   12    \xB3" "abc"},
        ColourCase{"TextThatLooksLikeAMark", "<< Beginning of Composite Ins", 0,
                   "<< Beginning of Composite Ins"},
        ColourCase{"ShortLine", "Ins", kMarks, "Ins"}),
    [](const ::testing::TestParamInfo<ColourCase>& param_info) {
      // This becomes part of the test's name, so each case name must be unique and hold only
      // letters, digits or underscores.
      return std::string(param_info.param.name);
    });

TEST(MarkColours, Utf8TerminalGetsTheGlyphsInsideTheColour) {
  EXPECT_EQ(ColouredListingLine("    1\xE6Ins\x11x", kMarks, true),
            "\x1b[0;92;40m    1µIns◄\x1b[0mx");
}

TEST(MarkColours, NoColorSetToAnyTextTurnsThemOff) {
  EXPECT_TRUE(MarkColoursWanted(nullptr));
  EXPECT_TRUE(MarkColoursWanted(""));
  // The value itself has no meaning: one character that is not the terminator is enough.
  EXPECT_FALSE(MarkColoursWanted("1"));
  EXPECT_FALSE(MarkColoursWanted("yes"));
}

TEST(MarkColours, TerminalConsoleColoursOnlyWhenAsked) {
  StringSink plain_out, coloured_out;
  {
    TerminalConsole plain(plain_out, {}, true, nullptr);
    TerminalConsole coloured(coloured_out, {}, true, nullptr);
    coloured.set_mark_colours(true);
    plain.PrintListingLine("    1\xE6Ins\x11x", kMarks);
    coloured.PrintListingLine("    1\xE6Ins\x11x", kMarks);
  }
  // Searches for a part of the output, so whatever else the console writes around the line does
  // not matter.
  EXPECT_EQ(plain_out.text.find("\x1b[0;92;40m"), std::string::npos);
  EXPECT_NE(coloured_out.text.find("\x1b[0;92;40m    1µIns◄\x1b[0mx"), std::string::npos);
}

}  // namespace
}  // namespace parvex
