// The message-table entries of the file selection.
#include "shell/file_selection_messages.h"

#include <array>
#include <string_view>

namespace parvex {
namespace {

constexpr std::array<std::string_view, 18> kMessages = {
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
    "",
    "",
    "  << Select or type in File1 >>  ",
    "<< Select or type in File2--Alt F10 cancels File2 >>",
};

}  // namespace

std::string SelectionMessage(int number) {
  if (number < 1 || number >= static_cast<int>(kMessages.size())) return "";
  return std::string(kMessages[number]);
}

}  // namespace parvex
