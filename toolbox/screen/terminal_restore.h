// Puts the real terminal back when the program ends without running its destructors: on
// SIGINT, SIGTERM, SIGHUP and SIGQUIT, and on the crash signals SIGSEGV, SIGBUS, SIGFPE, SIGILL
// and SIGABRT. The handler writes the bytes that leave full-screen mode (attributes off, cursor
// shown, keypad off, back from the alternate screen), sets the terminal's saved modes again,
// and then lets the signal take its default course, so the program still ends as it would
// have. Everything the handler uses is prepared beforehand; it calls only write, tcsetattr,
// sigaction and raise.
#pragma once

#include <termios.h>

#include <string>

namespace parvex {

class TerminalRestorer {
 public:
  // fd is the terminal whose modes were saved; undo_bytes leave full-screen mode. Installs the
  // handlers. Only one restorer is armed at a time.
  TerminalRestorer(int fd, const termios& saved, const std::string& undo_bytes);
  // Puts the previous handlers back.
  ~TerminalRestorer();
  TerminalRestorer(const TerminalRestorer&) = delete;
  TerminalRestorer& operator=(const TerminalRestorer&) = delete;
};

}  // namespace parvex
