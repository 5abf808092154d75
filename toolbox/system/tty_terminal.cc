// Terminal questions on POSIX: isatty and the TIOCGWINSZ window size.
#include "toolbox/system/tty_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace parvex {

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

std::optional<TerminalSize> QueryTerminalSize(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return std::nullopt;
  }
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace parvex
