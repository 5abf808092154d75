// The printer ports LPT1 to LPT4. Port k writes to the parallel port's character device (the
// device prefix followed by k - 1, /dev/lp0 for LPT1) when the system has one that can be
// written; otherwise it appends to the spool file LPTk.PRN in the spool directory (the
// directory the program started in). The printer's conditions come from the write's failures:
// a full device or disk is out of paper, a device that stays busy or answers EAGAIN, EBUSY or
// ETIMEDOUT has timed out, and any other failure is an I/O error.
#pragma once

#include <string>
#include <string_view>

#include "toolbox/system/status.h"

namespace parvex {

// Bits of the printer status byte.
constexpr int kPrinterTimeOut = 0x01;
constexpr int kPrinterIoError = 0x08;
constexpr int kPrinterSelected = 0x10;
constexpr int kPrinterOutOfPaper = 0x20;
constexpr int kPrinterAcknowledge = 0x40;
constexpr int kPrinterNotBusy = 0x80;

constexpr int kFirstPrinterPort = 1;
constexpr int kLastPrinterPort = 4;

// The status a call reports for a printer showing condition: the status byte of a selected
// printer with that condition, its acknowledge bit inverted.
Status PrinterStatus(int condition);

struct PrintResult {
  int count = 0;  // characters the printer accepted
  Status status = kOk;
};

class PrinterPorts {
 public:
  static constexpr const char* kDevicePrefix = "/dev/lp";
  static constexpr int kBusyTimeoutMs = 10000;  // how long a busy printer may hold a character

  explicit PrinterPorts(std::string spool_directory, std::string device_prefix = kDevicePrefix)
      : spool_directory_(std::move(spool_directory)), device_prefix_(std::move(device_prefix)) {}

  // Sends the characters of text to the printer of port, stopping at the first that fails.
  PrintResult PrintText(int port, std::string_view text) const;

  // Where port's characters go: its device, or its spool file.
  std::string Destination(int port) const;

 private:
  std::string spool_directory_;
  std::string device_prefix_;
};

}  // namespace parvex
