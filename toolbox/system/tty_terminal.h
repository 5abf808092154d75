// Questions about the terminal behind a file descriptor: whether there is one, and its size.
#pragma once

#include <optional>

namespace parvex {

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;
constexpr int kStandardError = 2;

struct TerminalSize {
  int rows = 0;
  int columns = 0;
};

// True when fd is connected to a terminal.
bool IsTerminal(int fd);
// The terminal's size, when fd is a terminal that reports one.
std::optional<TerminalSize> QueryTerminalSize(int fd);

}  // namespace parvex
