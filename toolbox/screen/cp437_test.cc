// Tests of the code page 437 glyph table: the mark characters and the frame lines.
#include "toolbox/screen/cp437.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace parvex
