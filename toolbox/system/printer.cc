// Printer output to the parallel port's device or to a spool file.
#include "toolbox/system/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace parvex {
namespace {

constexpr mode_t kSpoolFileMode = 0666;

// Linux printer devices report missing paper as ENOSPC. A full disk under a spool file gives the
// same condition.
int ConditionOf(int error_number) {
  switch (error_number) {
    case ENOSPC: return kPrinterOutOfPaper;
    case EAGAIN: case EBUSY: case ETIMEDOUT: return kPrinterTimeOut;
    default: return kPrinterIoError;
  }
}

bool WritableDevice(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) &&
         ::access(path.c_str(), W_OK) == 0;
}

// Waits until fd takes more output; false when it stays busy.
bool WaitUntilReady(int fd) {
  pollfd p{fd, POLLOUT, 0};
  // A timeout gives 0 and a failed poll -1; both count as still busy.
  return ::poll(&p, 1, PrinterPorts::kBusyTimeoutMs) > 0;
}

// count keeps the bytes that went out even when status tells of a failure.
PrintResult WriteAll(int fd, std::string_view text) {
  PrintResult result;
  while (result.count < static_cast<int>(text.size())) {
    ssize_t n = ::write(fd, text.data() + result.count, text.size() - result.count);
    if (n > 0) {
      result.count += static_cast<int>(n);
      continue;
    }
    // A write of 0 bytes sets no errno, so it is treated as a busy device and goes through the
    // wait below.
    int error_number = n == 0 ? EAGAIN : errno;
    if (error_number == EINTR) continue;
    if (error_number == EAGAIN && WaitUntilReady(fd)) continue;
    result.status = PrinterStatus(ConditionOf(error_number));
    break;
  }
  return result;
}

}  // namespace

Status PrinterStatus(int condition) {
  return Status(Module::kPrinter,
                static_cast<std::int16_t>((condition | kPrinterSelected) ^ kPrinterAcknowledge));
}

// Ports count from 1 but devices from 0: port 1 is the prefix with "0", or else LPT1.PRN in the
// spool directory.
std::string PrinterPorts::Destination(int port) const {
  std::string device = device_prefix_ + std::to_string(port - 1);
  if (WritableDevice(device)) return device;
  return spool_directory_ + "/LPT" + std::to_string(port) + ".PRN";
}

PrintResult PrinterPorts::PrintText(int port, std::string_view text) const {
  if (port < kFirstPrinterPort || port > kLastPrinterPort) {
    return {0, PrinterStatus(kPrinterIoError)};
  }
  std::string destination = Destination(port);
  bool device = destination.rfind(device_prefix_, 0) == 0 && WritableDevice(destination);
  // O_NONBLOCK makes a busy printer answer EAGAIN, so the timed poll bounds the wait instead of
  // write blocking. O_APPEND adds each print to the end of the spool file.
  int flags = device ? O_WRONLY | O_NONBLOCK | O_NOCTTY : O_WRONLY | O_CREAT | O_APPEND;
  int fd = ::open(destination.c_str(), flags | O_CLOEXEC, kSpoolFileMode);
  if (fd < 0) return {0, PrinterStatus(ConditionOf(errno))};
  PrintResult result = WriteAll(fd, text);
  // A failed close is reported only if the writing went well, so the first error is kept.
  if (::close(fd) != 0 && result.status == kOk) result.status = PrinterStatus(kPrinterIoError);
  return result;
}

}  // namespace parvex
