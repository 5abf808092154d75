// The message table of the file selection, built once.
#include "shell/file_selection_messages.h"

namespace parvex {

const std::string& SelectionMessage(int number) {
  static const MessageTable table;
  return table[number];
}

}  // namespace parvex
