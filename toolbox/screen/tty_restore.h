// Puts the terminal back when the program is ended by a signal (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE) or stopped (SIGTSTP, Ctrl+Z): the keyboard's saved mode and the bytes
// that reset the screen. After a stop, when the program is continued in the foreground, the
// program's own keyboard mode and screen set-up are applied again.
//
// The terminal console and the keyboard restore the terminal themselves on every normal
// exit (their destructors); while they hold it they leave here what a signal handler needs,
// copied into static storage so that the handler only calls async-signal-safe functions.
// The first registration installs the handlers; a signal that was ignored at start stays
// ignored. After restoring, the handler of an ending signal raises it again with its default
// action, so the program ends as the signal asks.
#pragma once

#include <cstddef>
#include <string_view>

struct termios;

namespace parvex {

// The longest reset or resume text that can be registered.
constexpr std::size_t kMaxScreenResetBytes = 256;

// Bytes to write to fd when a signal ends or stops the program, and bytes that set the screen
// up again when it continues; longer texts are cut.
void SetScreenResetForSignals(int fd, std::string_view reset, std::string_view resume);
void ClearScreenResetForSignals();
// Replaces the bytes written when the program continues (the screen's state has changed);
// safe while a signal may arrive.
void UpdateScreenResumeForSignals(std::string_view resume);
// The terminal mode to put back on fd (saved) and the program's own mode (active).
void SetInputModeForSignals(int fd, const termios& saved, const termios& active);
void ClearInputModeForSignals();

}  // namespace parvex
