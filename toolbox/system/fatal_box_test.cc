// Tests of the fatal-error box's texts and geometry.
#include "toolbox/system/fatal_box.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "toolbox/system/directory_listing.h"

namespace parvex {
namespace {

TEST(FatalBoxTest, PositiveStatusHasALeadingBlank) {
  FatalBox box = MakeFatalBox(SystemError(ENOENT), "InputFile");
  EXPECT_EQ(box.lines[0], " Encountered a fatal error number 258");
  EXPECT_EQ(box.lines[1], " at InputFile");
  EXPECT_EQ(box.lines[2], "    R)etry or A)bort?     ");
}

TEST(FatalBoxTest, NegativeStatusShowsItsSign) {
  EXPECT_EQ(MakeFatalBox(kListingFull, "x").lines[0], " Encountered a fatal error number-2");
}

TEST(FatalBoxTest, FrameColumnsFollowTheFirstLine) {
  // " Encountered a fatal error number 8" is 35 characters: columns 21 to 58.
  FatalBox box = MakeFatalBox(Status(Module::kLineStore, 8), "IdBlock");
  ASSERT_EQ(box.lines[0].size(), 35u);
  EXPECT_EQ(box.left, 21);
  EXPECT_EQ(box.right, 58);
  EXPECT_EQ(box.text_column(), 22);
}

}  // namespace
}  // namespace parvex
