// The texts of the message table.
#include "shell/message_table.h"

#include <string_view>

namespace parvex {

namespace {

// Entry 14 is built at start-up: it holds the four arrows of the PC character set.
constexpr std::string_view kBuiltAtStartUp = "";

constexpr std::string_view kMessageList[kMessageCount] = {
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
    kBuiltAtStartUp,
    "",
    "  << Select or type in File1 >>  ",
    "<< Select or type in File2--Alt F10 cancels File2 >>",
};

// Left, up, down and right arrows of code page 437.
constexpr char kArrows[] = {27, 24, 25, 26};

std::string CursorChangesSelection() {
  std::string text = "<< Cursor ";
  text.append(kArrows, sizeof kArrows);
  text += " changes Selection--Enter to Select >>";
  return text;
}

}  // namespace

MessageTable::MessageTable() {
  for (int n = 1; n <= kMessageCount; ++n) texts_[n] = std::string(kMessageList[n - 1]);
  texts_[kMsgCursorChangesSelection] = CursorChangesSelection();
}

const std::string& MessageTable::operator[](int number) const {
  if (number < 1 || number > kMessageCount) return texts_[0];
  return texts_[static_cast<std::size_t>(number)];
}

}  // namespace parvex
