// The console, keyboard and standard error of this process, chosen when the program starts:
// a terminal console when standard output is a terminal (else plain output), the terminal
// keyboard when standard input is a terminal (else none). While it lives, an ending signal
// puts the terminal back; its destructor does so on every normal exit.
#pragma once

#include <memory>

#include "cli/console.h"
#include "toolbox/tty_key_input.h"
#include "toolbox/tty_output.h"

namespace parvex {

class ProcessIo {
 public:
  ProcessIo();
  ~ProcessIo();
  ProcessIo(const ProcessIo&) = delete;
  ProcessIo& operator=(const ProcessIo&) = delete;

  Console& console() { return *console_; }
  KeyInput& keys() { return *keys_; }
  ByteSink& error_output() { return error_output_; }

 private:
  FdSink output_;
  FdSink error_output_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<KeyInput> keys_;
  bool screen_reset_registered_ = false;
};

}  // namespace parvex
