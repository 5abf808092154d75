// Signal handlers that restore the terminal, with their static state.
#include "toolbox/screen/tty_restore.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace parvex {
namespace {

// Holds the terminal's modes and screen texts in static storage and installs the handlers that use
// them. Each descriptor doubles as a switch: -1 tells the handlers to leave that part alone, so
// setters turn it off, change the data and turn it on last. An ending signal restores the terminal
// and is raised again; a stop signal does the same, then sets the terminal up again once the
// program continues.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

struct Bytes {
  char text[kMaxScreenResetBytes];
  volatile std::sig_atomic_t length = 0;
};

Bytes g_reset;
// The resume text is kept twice: one slot is changed while the handler may read the other.
Bytes g_resume[2];
// Index of the complete slot, the one the handler reads.
volatile std::sig_atomic_t g_resume_slot = 0;
volatile std::sig_atomic_t g_screen_fd = -1;
termios g_saved_mode;
termios g_active_mode;
volatile std::sig_atomic_t g_input_fd = -1;
bool g_handlers_installed = false;

void Copy(Bytes& to, std::string_view from) {
  std::size_t length = from.size() < kMaxScreenResetBytes ? from.size() : kMaxScreenResetBytes;
  std::memcpy(to.text, from.data(), length);
  to.length = static_cast<std::sig_atomic_t>(length);
}

void WriteBytes(int fd, const Bytes& bytes) {
  if (fd < 0 || bytes.length <= 0) return;
  ssize_t ignored = ::write(fd, bytes.text, static_cast<size_t>(bytes.length));
  (void)ignored;
}

void PutTerminalBack() {
  if (g_input_fd >= 0) ::tcsetattr(g_input_fd, TCSANOW, &g_saved_mode);
  WriteBytes(g_screen_fd, g_reset);
}

// After a stop: only a program in the foreground may change the terminal.
void SetTerminalUpAgain() {
  // Changing the mode from the background would itself stop the program, so after a continue in
  // the background this is skipped.
  if (g_input_fd >= 0 && ::tcgetpgrp(g_input_fd) == ::getpgrp()) {
    ::tcsetattr(g_input_fd, TCSANOW, &g_active_mode);
  }
  if (g_screen_fd >= 0 && ::tcgetpgrp(g_screen_fd) == ::getpgrp()) {
    WriteBytes(g_screen_fd, g_resume[g_resume_slot]);
  }
}

void OnEndingSignal(int signal_number) {
  int saved_errno = errno;
  // The raised signal stays pending while its handler runs, so errno is put back before the
  // program ends.
  PutTerminalBack();
  // SA_RESETHAND has put the default action back; it takes effect when the handler returns.
  std::raise(signal_number);
  errno = saved_errno;
}

void Handle(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal_number, &action, nullptr);
}

// Stops the program from inside its own handler. The signal is blocked while the handler runs, so
// the default action must be set and the signal unblocked before raise can stop the program here.
// Afterwards this handler is installed again, ready for the next stop.
void OnStopSignal(int signal_number) {
  int saved_errno = errno;
  PutTerminalBack();
  Handle(signal_number, SIG_DFL, 0);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  std::raise(signal_number);  // the program stops here until it is continued
  Handle(signal_number, OnStopSignal, SA_RESTART);
  SetTerminalUpAgain();
  errno = saved_errno;
}

bool IgnoredAtStart(int signal_number) {
  struct sigaction previous {};
  // A failed query counts as ignored, so that signal is left as it is.
  return ::sigaction(signal_number, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN;
}

void InstallHandlersOnce() {
  if (g_handlers_installed) return;
  g_handlers_installed = true;
  for (int signal_number : kEndingSignals) {
    if (!IgnoredAtStart(signal_number)) Handle(signal_number, OnEndingSignal, SA_RESETHAND);
  }
  if (!IgnoredAtStart(SIGTSTP)) Handle(SIGTSTP, OnStopSignal, SA_RESTART);
}

}  // namespace

void SetScreenResetForSignals(int fd, std::string_view reset, std::string_view resume) {
  InstallHandlersOnce();
  g_screen_fd = -1;
  Copy(g_reset, reset);
  // The slot in use can be overwritten here because g_screen_fd is -1, which keeps the handler
  // from reading it.
  Copy(g_resume[g_resume_slot], resume);
  g_screen_fd = fd;
}

void UpdateScreenResumeForSignals(std::string_view resume) {
  // Switches between 0 and 1. The new text is copied whole into the idle slot before the index
  // moves, so a handler sees either the old text or the new one, never a mixture.
  const std::sig_atomic_t next = 1 - g_resume_slot;
  Copy(g_resume[next], resume);
  g_resume_slot = next;
}

void ClearScreenResetForSignals() { g_screen_fd = -1; }

void SetInputModeForSignals(int fd, const termios& saved, const termios& active) {
  InstallHandlersOnce();
  g_input_fd = -1;
  g_saved_mode = saved;
  g_active_mode = active;
  g_input_fd = fd;
}

// Only the switch goes off; the handlers stay installed and find nothing to restore for the
// keyboard.
void ClearInputModeForSignals() { g_input_fd = -1; }

}  // namespace parvex
