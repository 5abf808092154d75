// Tests of the message table's texts.
#include "shell/message_table.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

// Checks the table through its index operator: the exact texts, the common width of the first
// eight, and the empty answer outside 1 to 17. The expected list is a second copy, so a changed
// message must be changed here too.
TEST(MessageTableTest, HoldsTheSeventeenTextsWithTheirBlanks) {
  const MessageTable messages;
  const char* expected[] = {
      "",
      "   Option Not Available At This Level    ",
      "         <<< Bottom of Data >>>          ",
      "           <<< Top Of Data >>>           ",
      "     <<< Returned To Top Of Data >>>     ",
      "     <<< Returned To Btm Of Data >>>     ",
      "     <<< This is the First Page >>>      ",
      "      <<< This is the Last Page >>>      ",
      "<< Not a valid character for File Name >>",
      "Name not in current Directory--Change Directories or Retry",
      "  << Select or Type in the Master File >>  ",
      "  << Select or Type in the Simi-clone File >>  ",
      "    << Enter the New File Path >>    ",
      "Directory does not exist. Reenter complete File Path (include '/') or Esc...",
      "<< Cursor \x1B\x18\x19\x1A changes Selection--Enter to Select >>",
      "",
      "  << Select or type in File1 >>  ",
      "<< Select or type in File2--Alt F10 cancels File2 >>",
  };
  // Starts at 1 because the first expected entry only fills place 0, which keeps index and message
  // number equal.
  for (int n = 1; n <= kMessageCount; ++n) {
    EXPECT_EQ(messages[n], expected[n]) << "message " << n;
  }
}

TEST(MessageTableTest, TheBoxTextsOfTheViewerAreFortyOneWide) {
  const MessageTable messages;
  for (int n = kMsgNotAvailable; n <= kMsgBadNameCharacter; ++n) {
    // The outer blanks count: message 8 fills all 41 by itself, while message 2 has 22 characters
    // and 19 blanks.
    EXPECT_EQ(messages[n].size(), 41u) << "message " << n;
  }
}

TEST(MessageTableTest, NumbersOutsideTheTableGiveAnEmptyText) {
  const MessageTable messages;
  EXPECT_EQ(messages[0], "");
  EXPECT_EQ(messages[18], "");
  EXPECT_EQ(messages[-1], "");
}

}  // namespace
}  // namespace parvex
