// The message table of the full-screen program: the fixed texts that the viewer, the file
// selection and the main loop show, numbered 1 to 17. Built once at start-up.
#pragma once

#include <array>
#include <string>

namespace parvex {

constexpr int kMessageCount = 17;

// The numbers of the messages, as the screens name them.
constexpr int kMsgNotAvailable = 1;
constexpr int kMsgBottomOfData = 2;
constexpr int kMsgTopOfData = 3;
constexpr int kMsgReturnedToTop = 4;
constexpr int kMsgReturnedToBottom = 5;
constexpr int kMsgFirstPage = 6;
constexpr int kMsgLastPage = 7;
constexpr int kMsgBadNameCharacter = 8;
constexpr int kMsgNameNotInDirectory = 9;
constexpr int kMsgSelectMaster = 10;
constexpr int kMsgSelectSimiClone = 11;
constexpr int kMsgEnterNewPath = 12;
constexpr int kMsgNoSuchDirectory = 13;
constexpr int kMsgCursorChangesSelection = 14;
constexpr int kMsgEmpty = 15;
constexpr int kMsgSelectFile1 = 16;
constexpr int kMsgSelectFile2 = 17;

class MessageTable {
 public:
  MessageTable();
  // Message number (1 to 17); an empty text for any other number.
  const std::string& operator[](int number) const;

 private:
  std::array<std::string, kMessageCount + 1> texts_;  // entry 0 unused
};

}  // namespace parvex
