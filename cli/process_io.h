// The console, keyboard and standard error of this process, chosen when the program starts:
// a terminal console when standard output is a terminal whose description can place the
// cursor (else plain output: also under TERM=dumb or an unknown TERM), the keyboard of
// standard input when it is a terminal, else that of the controlling terminal when the
// screen is one (standard input is then a pipe or file), else none. While it lives, an ending signal
// puts the terminal back; its destructor does so on every normal exit.
//
// A standard stream the process was started without is filled with /dev/null first, so that
// no file the program opens takes its place; a closed standard output counts as output that
// could not be written.
#pragma once

#include <memory>

#include "cli/console.h"
#include "toolbox/system/file_handle.h"
#include "toolbox/system/standard_streams.h"
#include "toolbox/system/status.h"
#include "toolbox/screen/tty_key_input.h"
#include "toolbox/screen/tty_output.h"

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
  // kOk, or the status of the first write to standard output that failed (a closed standard
  // output gives the status of a bad descriptor). Meaningful once the console has finished.
  Status OutputStatus() const;

 private:
  ClosedStandardStreams closed_;  // first: filled before anything else is opened
  FdSink output_;
  FdSink error_output_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<KeyInput> OpenTerminalKeys();

  std::unique_ptr<KeyInput> keys_;
  FileHandle terminal_;  // the controlling terminal, when the keys come from it
  bool screen_reset_registered_ = false;
};

}  // namespace parvex
