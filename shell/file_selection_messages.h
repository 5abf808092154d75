// The message-table entries that the file selection and the change of folder show.
#pragma once

#include <string>

#include "shell/message_table.h"

namespace parvex {

// Entry number of the message table (1 to 17).
const std::string& SelectionMessage(int number);

}  // namespace parvex
