// The keyboard of a POSIX terminal: while a TtyKeyboard lives, its terminal is in
// non-canonical mode without echo (signal keys such as Ctrl+C still work); the destructor,
// and a signal that ends the program, put the saved mode back. Reads never block unless a
// wait is asked for: each read first asks poll(2) whether a byte is there, so the descriptor
// keeps its blocking flag (standard output often shares it).
#pragma once

#include <memory>

#include "toolbox/screen/tty_key_input.h"

struct termios;

namespace parvex {

class TtyKeyboard : public KeyInput {
 public:
  // How long the bytes of an escape sequence may trail its byte 27.
  static constexpr int kSequenceGapMs = 25;

  // The keyboard of the terminal at fd; null when fd is not a terminal, or when this program
  // runs in the background of it (changing the mode would stop the program).
  static std::unique_ptr<TtyKeyboard> Open(int fd);
  ~TtyKeyboard() override;
  TtyKeyboard(const TtyKeyboard&) = delete;
  TtyKeyboard& operator=(const TtyKeyboard&) = delete;

  int Poll() override;
  int Wait() override;
  void Discard() override;

 private:
  TtyKeyboard(int fd, std::unique_ptr<termios> saved);
  // Reads one key when a byte arrives within timeout_ms (-1: no limit).
  int ReadKey(int timeout_ms);
  bool ByteWaiting(int timeout_ms);
  void DropWaitingBytes();

  int fd_;
  std::unique_ptr<termios> saved_;
  bool closed_ = false;  // the terminal reported end of input or an error
};

}  // namespace parvex
