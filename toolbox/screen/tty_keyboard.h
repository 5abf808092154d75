// The keyboard of a POSIX terminal: while a TtyKeyboard lives, its terminal is in
// non-canonical mode without echo (signal keys such as Ctrl+C still work); the destructor,
// and a signal that ends the program, put the saved mode back. Reads never block unless a
// wait is asked for: each read first asks poll(2) whether a byte is there, so the descriptor
// keeps its blocking flag (standard output often shares it). The command-line program polls
// after every line it loads or lists, millions of times a run: after a poll that found no key,
// the terminal is asked again only once a few milliseconds have passed.
#pragma once

#include <memory>

#include "toolbox/screen/tty_key_input.h"

struct termios;

namespace parvex {

class TtyKeyboard : public KeyInput {
 public:
  // How long the bytes of an escape sequence may trail its byte 27.
  static constexpr int kSequenceGapMs = 25;
  // After a poll that found no key, polls report none without asking the terminal until
  // the coarse clock (a tick of a few milliseconds) has moved on by this much; the clock is
  // read every kPollsPerClockRead polls.
  static constexpr long kQuietNs = 2'000'000;
  static constexpr unsigned kPollsPerClockRead = 8;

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

  // Whether a poll now may skip asking the terminal.
  bool StillQuiet();

  int fd_;
  std::unique_ptr<termios> saved_;
  bool closed_ = false;  // the terminal reported end of input or an error
  bool quiet_ = false;   // the last poll found no key, at quiet_since_ns_ on the coarse clock
  long long quiet_since_ns_ = 0;
  unsigned quiet_polls_ = 0;
};

}  // namespace parvex
