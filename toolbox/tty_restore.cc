// Signal handlers that restore the terminal, with their static state.
#include "toolbox/tty_restore.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace parvex {
namespace {

// Registration copies the reset bytes and the input mode into static storage, from which the
// signal handler restores the terminal. The two halves are independent: a negative descriptor
// makes the handler skip that half. The first registration of either kind installs the handlers.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

char g_reset_bytes[kMaxScreenResetBytes];
volatile std::sig_atomic_t g_reset_length = 0;
volatile std::sig_atomic_t g_reset_fd = -1;
termios g_input_mode;
volatile std::sig_atomic_t g_input_fd = -1;
bool g_handlers_installed = false;

void PutTerminalBack() {
  if (g_input_fd >= 0) ::tcsetattr(g_input_fd, TCSANOW, &g_input_mode);
  if (g_reset_fd >= 0 && g_reset_length > 0) {
    ssize_t ignored = ::write(g_reset_fd, g_reset_bytes, static_cast<size_t>(g_reset_length));
    (void)ignored;
  }
}

void OnEndingSignal(int signal_number) {
  int saved_errno = errno;
  PutTerminalBack();
  // SA_RESETHAND has put the default action back; it takes effect when the handler returns.
  std::raise(signal_number);
  errno = saved_errno;
}

void InstallHandlersOnce() {
  if (g_handlers_installed) return;
  // Set before the loop, so a signal whose sigaction fails is not tried again at the next
  // registration.
  g_handlers_installed = true;
  for (int signal_number : kEndingSignals) {
    struct sigaction previous {};
    if (::sigaction(signal_number, nullptr, &previous) != 0) continue;
    // nohup, for one, starts a program with SIGHUP ignored; a handler here would let that signal
    // end it after all.
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace

void SetScreenResetForSignals(int fd, std::string_view bytes) {
  InstallHandlersOnce();
  // Withdrawn first and set last, because PutTerminalBack takes a descriptor of 0 or more to mean
  // that the data is ready.
  g_reset_fd = -1;
  std::size_t length = bytes.size() < kMaxScreenResetBytes ? bytes.size() : kMaxScreenResetBytes;
  std::memcpy(g_reset_bytes, bytes.data(), length);
  g_reset_length = static_cast<std::sig_atomic_t>(length);
  g_reset_fd = fd;
}

void ClearScreenResetForSignals() {
  g_reset_fd = -1;
  g_reset_length = 0;
}

void SetInputModeForSignals(int fd, const termios& mode) {
  InstallHandlersOnce();
  g_input_fd = -1;
  g_input_mode = mode;
  g_input_fd = fd;
}

void ClearInputModeForSignals() { g_input_fd = -1; }

}  // namespace parvex
