// Choosing the console and keyboard from what standard input and output are connected to.
#include "cli/process_io.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <thread>

#include "cli/mark_colouring.h"
#include "cli/plain_console.h"
#include "cli/terminal_description.h"
#include "cli/terminal_console.h"
#include "toolbox/system/tty_charset.h"
#include "toolbox/screen/tty_keyboard.h"
#include "toolbox/screen/tty_restore.h"
#include "toolbox/system/tty_terminal.h"

namespace parvex {
namespace {

// Standard error carries few lines, each flushed at once.
constexpr std::size_t kErrorBlock = 4096;

// Handed to the terminal console as its way to wait; it blocks the calling thread.
void PauseFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

std::unique_ptr<TerminalConsole> OpenTerminalConsole(ByteSink& output, bool utf8) {
  // Keeps its default size when the terminal does not report one.
  ScreenSize size;
  if (auto terminal = QueryTerminalSize(kStandardOutput)) {
    size.rows = terminal->rows;
    size.columns = terminal->columns;
  }
  auto console = std::make_unique<TerminalConsole>(output, size, utf8, PauseFor);
  console->set_mark_colours(MarkColoursWanted(std::getenv("NO_COLOR")));
  return console;
}

constexpr std::string_view kControllingTerminal = "/dev/tty";

}  // namespace

ProcessIo::ProcessIo()
    : closed_(KeepStandardStreamsOpen()),
      output_(kStandardOutput),
      error_output_(kStandardError, kErrorBlock) {
  bool utf8 = LocaleUsesUtf8();
  bool screen = IsTerminal(kStandardOutput) && TerminalPlacesCursor(std::getenv("TERM"), kStandardOutput);
  if (screen) {
    // Kept under its concrete type until the signal bytes and the callback are set up, because
    // console_ holds it only as a Console.
    auto terminal = OpenTerminalConsole(output_, utf8);
    SetScreenResetForSignals(kStandardOutput, terminal->SignalResetBytes(),
                             terminal->SignalResumeBytes());
    // The resume bytes can change while the program runs, so each change replaces the copy
    // registered for signals.
    terminal->OnResumeBytesChanged(
        [](const std::string& resume) { UpdateScreenResumeForSignals(resume); });
    // Tells the destructor that there is a registration to clear; plain output makes none.
    screen_reset_registered_ = true;
    console_ = std::move(terminal);
  } else {
    console_ = std::make_unique<PlainConsole>(output_, error_output_, utf8);
  }
  if (auto keyboard = TtyKeyboard::Open(kStandardInput)) {
    keys_ = std::move(keyboard);
  } else if (auto terminal_keys = screen ? OpenTerminalKeys() : nullptr) {
    // Reached only with a terminal screen; with plain output the controlling terminal is not
    // opened for keys.
    keys_ = std::move(terminal_keys);
  } else {
    // Keeps keys_ non-null, which keys() relies on when it dereferences it.
    keys_ = std::make_unique<NoKeyInput>();
  }
}

// Standard input is a pipe or a file while the screen is a terminal: the keys come from the
// terminal itself, as a pager takes them.
std::unique_ptr<KeyInput> ProcessIo::OpenTerminalKeys() {
  // O_NOCTTY keeps the open from acquiring a controlling terminal, and O_CLOEXEC keeps the
  // descriptor out of executed programs.
  int fd = ::open(std::string(kControllingTerminal).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  terminal_ = FileHandle(fd);
  auto keyboard = TtyKeyboard::Open(fd);
  // Without a keyboard the descriptor has no use, so it is closed at once.
  if (!keyboard) (void)terminal_.Close();
  return keyboard;
}

Status ProcessIo::OutputStatus() const {
  // Tested first because a closed output was filled with /dev/null, where writes succeed and the
  // sink would report kOk.
  if (closed_.output) return SystemError(EBADF);
  return output_.status();
}

ProcessIo::~ProcessIo() {
  // The order matters: the last output goes out while the signal reset is still registered, the
  // registration is then cleared, and the keyboard goes before the descriptor it may read from is
  // closed.
  console_->Finish();
  if (screen_reset_registered_) ClearScreenResetForSignals();
  keys_.reset();
  console_.reset();
  (void)terminal_.Close();
}

}  // namespace parvex
