// Tests of the code page 437 glyph table: the mark characters and the frame lines.
#include "toolbox/screen/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace parvex {
namespace {

TEST(Cp437Test, MarkCharactersAndFramesAsUtf8) {
  struct Case { unsigned char byte; const char* utf8; } cases[] = {
      {251, "√"}, {254, "■"}, {230, "µ"}, {17, "◄"}, {179, "│"}, {196, "─"},
      {218, "┌"}, {191, "┐"}, {192, "└"}, {217, "┘"}, {201, "╔"}, {205, "═"}, {'A', "A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
  }
}

// A text converts as its bytes one by one do, whatever runs of plain and other bytes it holds.
TEST(Cp437Test, TextConvertsAsItsBytesOneByOne) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (const std::string& text : {all, std::string(100, static_cast<char>(17)) + "  12" + all + all,
                                  std::string("1   42 ") + static_cast<char>(230) + "Ins" + static_cast<char>(17),
                                  std::string(32, static_cast<char>(219)), std::string(33, static_cast<char>(219)),
                                  all.substr(100, 32), all.substr(0, 31) + "x"}) {
    std::string expected;
    for (char c : text) AppendUtf8(expected, Cp437ToUnicode(static_cast<unsigned char>(c)));
    EXPECT_EQ(Cp437ToUtf8(text), expected);
  }
}

}  // namespace
}  // namespace parvex
