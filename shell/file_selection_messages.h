// The message-table entries that the file selection shows.
#pragma once

#include <string>

namespace parvex {

constexpr int kMsgNotFileNameCharacter = 8;
constexpr int kMsgNameNotInFolder = 9;
constexpr int kMsgSelectMaster = 10;
constexpr int kMsgSelectClone = 11;
constexpr int kMsgFolderMissing = 13;
constexpr int kMsgSelectFile1 = 16;
constexpr int kMsgSelectFile2 = 17;

// Entry number of the message table (1 to 17).
std::string SelectionMessage(int number);

}  // namespace parvex
