// Filling closed standard descriptors with /dev/null on POSIX.
#include "toolbox/system/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "toolbox/system/tty_terminal.h"

namespace parvex {
namespace {

constexpr const char* kNullDevice = "/dev/null";

bool IsClosed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

// Opens the null device onto fd; the lowest free descriptor is fd itself, since the lower
// ones are open or were filled first.
void FillWithNullDevice(int fd) {
  int opened = ::open(kNullDevice, fd == kStandardInput ? O_RDONLY : O_WRONLY);
  if (opened >= 0 && opened != fd) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}

}  // namespace

ClosedStandardStreams KeepStandardStreamsOpen() {
  ClosedStandardStreams closed;
  bool* flags[] = {&closed.input, &closed.output, &closed.error};
  for (int fd : {kStandardInput, kStandardOutput, kStandardError}) {
    *flags[fd] = IsClosed(fd);
    if (*flags[fd]) FillWithNullDevice(fd);
  }
  return closed;
}

}  // namespace parvex
