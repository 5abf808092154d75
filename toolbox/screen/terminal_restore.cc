// Signal handlers that restore the terminal, with their state kept where a handler may read it.
#include "toolbox/screen/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace parvex {
namespace {

// Keeps one global copy of what is needed to put the terminal back, and hooks nine signals to a
// handler that uses it. The constructor fills the state, installs the handlers and arms last; the
// destructor disarms first and then reinstates the earlier handlers. A signal in between writes
// the undo bytes, sets the saved modes and is raised again with its default action.
constexpr std::array<int, 9> kSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                         SIGBUS,  SIGFPE,  SIGILL, SIGABRT};
constexpr std::size_t kUndoCapacity = 256;

struct RestoreState {
  int fd = -1;
  termios saved{};
  char undo[kUndoCapacity] = {};
  std::size_t undo_length = 0;
  std::array<struct sigaction, kSignals.size()> previous{};
  volatile sig_atomic_t armed = 0;
};

RestoreState g_state;

void RestoreTerminal() {
  if (!g_state.armed) return;
  // Cleared before any work, so a second signal that arrives during the restore, such as a crash
  // inside it, skips straight to its default action.
  g_state.armed = 0;
  std::size_t written = 0;
  while (written < g_state.undo_length) {
    ssize_t n = ::write(g_state.fd, g_state.undo + written, g_state.undo_length - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  ::tcsetattr(g_state.fd, TCSANOW, &g_state.saved);
}

void OnSignal(int signal_number) {
  RestoreTerminal();
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
  ::sigaction(signal_number, &default_action, nullptr);
  ::raise(signal_number);
}

}  // namespace

TerminalRestorer::TerminalRestorer(int fd, const termios& saved, const std::string& undo_bytes) {
  g_state.fd = fd;
  g_state.saved = saved;
  // Longer texts are cut to the buffer: of 300 bytes the first 256 are kept.
  g_state.undo_length = std::min(undo_bytes.size(), kUndoCapacity);
  std::memcpy(g_state.undo, undo_bytes.data(), g_state.undo_length);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // The handler puts the default action back and raises the signal again at once.
  action.sa_flags = SA_NODEFER;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], &action, &g_state.previous[i]);
  }
  // Set only once the descriptor, modes and bytes are complete, as the handler reads them without
  // any lock.
  g_state.armed = 1;
}

TerminalRestorer::~TerminalRestorer() {
  g_state.armed = 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], &g_state.previous[i], nullptr);
  }
}

}  // namespace parvex
