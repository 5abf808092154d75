// Tests of the choice between the terminal console and the plain one by the terminal's
// description.
#include "cli/terminal_description.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace parvex {
namespace {

TEST(TerminalDescriptionTest, OnlyATerminalThatCanPlaceTheCursorGetsTheScreen) {
  int fd = ::open("/dev/null", O_RDWR);
  ASSERT_GE(fd, 0);
  EXPECT_FALSE(TerminalPlacesCursor(nullptr, fd));
  EXPECT_FALSE(TerminalPlacesCursor("", fd));
  EXPECT_FALSE(TerminalPlacesCursor("dumb", fd));
  EXPECT_FALSE(TerminalPlacesCursor("no-such-terminal-anywhere", fd));
  EXPECT_TRUE(TerminalPlacesCursor("vt100", fd));
  EXPECT_TRUE(TerminalPlacesCursor("xterm", fd));
  ::close(fd);
}

}  // namespace
}  // namespace parvex
