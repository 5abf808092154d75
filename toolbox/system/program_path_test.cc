// Tests of the running program's path.
#include "toolbox/system/program_path.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

// Looks up the test binary itself, which must therefore be named toolbox_system_tests, and then
// tries a buffer too short for it.
TEST(ProgramPathTest, GivesThePathBlankFilled) {
  std::string buffer(4096, '#');
  int length = ProgramPath(buffer);
  ASSERT_GT(length, 0);
  EXPECT_EQ(buffer[0], '/');
  // The name has 20 characters, hence the last 20 of the path.
  EXPECT_EQ(buffer.substr(0, length).substr(length - 20), "toolbox_system_tests");
  EXPECT_EQ(buffer.find_first_not_of(' ', length), std::string::npos);
  EXPECT_EQ(buffer.size(), 4096u);
}

TEST(ProgramPathTest, ABufferTooShortGivesNothing) {
  std::string buffer(4, '#');
  EXPECT_EQ(ProgramPath(buffer), 0);
  EXPECT_EQ(buffer, "####");
}

}  // namespace
}  // namespace parvex
