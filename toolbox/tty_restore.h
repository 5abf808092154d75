// Puts the terminal back when the program is ended by a signal (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE): the keyboard's saved mode and the bytes that reset the screen.
//
// The terminal console and the keyboard restore the terminal themselves on every normal
// exit (their destructors); while they hold it they leave here what a signal handler needs,
// copied into static storage so that the handler only calls tcsetattr and write. The first
// registration installs the handlers; a signal that was ignored at start stays ignored. After
// restoring, the handler raises the signal again with its default action, so the program
// ends as the signal asks.
#pragma once

#include <cstddef>
#include <string_view>

struct termios;

namespace parvex {

// The longest screen reset text that can be registered.
constexpr std::size_t kMaxScreenResetBytes = 256;

// Bytes to write to fd if a signal ends the program; a longer text is cut.
void SetScreenResetForSignals(int fd, std::string_view bytes);
void ClearScreenResetForSignals();
// The terminal mode to set on fd if a signal ends the program.
void SetInputModeForSignals(int fd, const termios& mode);
void ClearInputModeForSignals();

}  // namespace parvex
