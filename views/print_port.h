// Where a print goes: the printer port LPT1 to LPT4 as the toolbox reaches it (its device, or
// its spool file), or, when the environment variable PARVEX_LPTk names a command for port k,
// a pipe into that command, started with /bin/sh -c as the variable gives it. Only listing
// bytes ever go through the pipe; the command line is the user's own setting.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "toolbox/system/printer.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr std::string_view kPrintCommandVariable = "PARVEX_LPT";  // followed by the port's digit

class LinePrinter {
 public:
  virtual ~LinePrinter() = default;
  // Sends text; count says how many characters were accepted before a failure, whose
  // status is the printer status of Part of the toolbox (PrinterStatus).
  virtual PrintResult PrintText(std::string_view text) = 0;
  // Ends the print: for a command, closes its input and waits for it. A command that could
  // not run or failed gives the printer's I/O error.
  virtual Status Finish() { return kOk; }
};

// The toolbox's port.
class PortPrinter : public LinePrinter {
 public:
  PortPrinter(const PrinterPorts& ports, int port) : ports_(ports), port_(port) {}
  PrintResult PrintText(std::string_view text) override { return ports_.PrintText(port_, text); }

 private:
  const PrinterPorts& ports_;
  int port_;
};

// A command that reads the print on its standard input; its output goes to /dev/null so
// that it never writes over the screen. Started at the first text after construction or
// after Finish.
class PipePrinter : public LinePrinter {
 public:
  static constexpr int kBusyTimeoutMs = PrinterPorts::kBusyTimeoutMs;

  explicit PipePrinter(std::string command) : command_(std::move(command)) {}
  ~PipePrinter() override;
  PipePrinter(const PipePrinter&) = delete;
  PipePrinter& operator=(const PipePrinter&) = delete;

  PrintResult PrintText(std::string_view text) override;
  Status Finish() override;

 private:
  bool Start();

  std::string command_;
  int fd_ = -1;
  pid_t child_ = -1;
};

// The command set for port k, or empty when PARVEX_LPTk is unset or empty.
std::string PrintCommandFor(int port);

// The printer for port: a pipe when a command is set for it, else the toolbox's port.
std::unique_ptr<LinePrinter> OpenLinePrinter(const PrinterPorts& ports, int port);

}  // namespace parvex
