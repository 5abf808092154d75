// The printer port and the pipe into a print command.
#include "views/print_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace parvex {
namespace {

// Feeds a print to a shell command through a pipe and picks between that and the toolbox's port.
// PrintText starts the command when no pipe is open, then writes until all is taken or an error
// stops it. Finish closes the pipe and turns the command's exit into a status. fd_ marks whether a
// command is running: -1 means the next text starts one.
constexpr const char* kShell = "/bin/sh";
constexpr const char* kNullDevice = "/dev/null";
constexpr int kCannotRun = 127;

Status IoError() { return PrinterStatus(kPrinterIoError); }

// Ignores SIGPIPE while it lives, so that a command that went away shows as EPIPE.
class PipeSignalGuard {
 public:
  PipeSignalGuard() { old_ = ::signal(SIGPIPE, SIG_IGN); }
  ~PipeSignalGuard() { ::signal(SIGPIPE, old_); }
  PipeSignalGuard(const PipeSignalGuard&) = delete;
  PipeSignalGuard& operator=(const PipeSignalGuard&) = delete;

 private:
  void (*old_)(int) = SIG_DFL;
};

// Runs in the child and never returns. dup2 gives standard input a descriptor without
// close-on-exec, so it survives execl; _exit skips the parent's exit handlers.
[[noreturn]] void RunCommand(int read_end, const std::string& command) {
  int null_fd = ::open(kNullDevice, O_WRONLY);
  ::dup2(read_end, STDIN_FILENO);
  if (null_fd >= 0) {
    ::dup2(null_fd, STDOUT_FILENO);
    ::dup2(null_fd, STDERR_FILENO);
  }
  ::execl(kShell, "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
  ::_exit(kCannotRun);
}

}  // namespace

PipePrinter::~PipePrinter() { (void)Finish(); }  // a destructor has no one to tell

bool PipePrinter::Start() {
  int ends[2];
  // Close-on-exec keeps the write end out of the command. If the command held it, it would never
  // see the end of its input.
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  child_ = ::fork();
  if (child_ < 0) {
    ::close(ends[0]);
    ::close(ends[1]);
    return false;
  }
  if (child_ == 0) RunCommand(ends[0], command_);
  ::close(ends[0]);
  // Non-blocking writes report a full pipe as EAGAIN, so PrintText can limit its wait. The
  // command's read end stays blocking.
  fd_ = ends[1];
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  return true;
}

PrintResult PipePrinter::PrintText(std::string_view text) {
  PrintResult result;
  if (fd_ < 0 && !Start()) return {0, IoError()};
  // Set up after Start, because an ignored signal stays ignored across execl and the command would
  // inherit it.
  PipeSignalGuard guard;
  while (result.count < static_cast<int>(text.size())) {
    ssize_t n = ::write(fd_, text.data() + result.count, text.size() - result.count);
    if (n > 0) {
      result.count += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      // A result above 0 can also mean that the reader has gone; the next write then reports it.
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, kBusyTimeoutMs) > 0) continue;
      result.status = PrinterStatus(kPrinterTimeOut);
      break;
    }
    result.status = IoError();  // EPIPE: the command has gone
    break;
  }
  return result;
}

// Closing comes before waiting, since a command that reads to the end of its input would otherwise
// not exit. A second call finds fd_ at -1 and does nothing.
Status PipePrinter::Finish() {
  if (fd_ < 0) return kOk;
  ::close(fd_);
  fd_ = -1;
  int wait_status = 0;
  pid_t got;
  do {
    got = ::waitpid(child_, &wait_status, 0);
  } while (got < 0 && errno == EINTR);
  child_ = -1;
  // Death by a signal counts as failure, as does an exit code other than 0, such as kCannotRun.
  bool succeeded = got > 0 && WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0;
  return succeeded ? kOk : IoError();
}

std::string PrintCommandFor(int port) {
  std::string name(kPrintCommandVariable);
  name += std::to_string(port);
  const char* command = std::getenv(name.c_str());
  return command != nullptr ? command : "";
}

std::unique_ptr<LinePrinter> OpenLinePrinter(const PrinterPorts& ports, int port) {
  std::string command = PrintCommandFor(port);
  if (!command.empty()) return std::make_unique<PipePrinter>(std::move(command));
  return std::make_unique<PortPrinter>(ports, port);
}

}  // namespace parvex
