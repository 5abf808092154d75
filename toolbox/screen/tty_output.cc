// The buffered file-descriptor sink, written with write(2).
#include "toolbox/screen/tty_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace parvex {
namespace {

// Writes all of bytes; waits when the descriptor is non-blocking and full.
Status WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      // A write may take only part of the bytes; the loop goes on with the rest.
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd wait{fd, POLLOUT, 0};
      ::poll(&wait, 1, -1);
    } else {
      // A return of 0 sets no errno, so EIO stands for it and the loop ends.
      return SystemError(written < 0 ? errno : EIO);
    }
  }
  return kOk;
}

}  // namespace

FdSink::FdSink(int fd, std::size_t block) : fd_(fd), block_(block) { buffer_.reserve(block_); }

// The descriptor must still be open here; the sink never closes it.
FdSink::~FdSink() { Flush(); }

void FdSink::Write(std::string_view bytes) {
  if (failed()) return;
  const bool direct = bytes.size() >= DirectFrom();
  // A sum equal to block_ still fits, so the buffer never outgrows its reserved size.
  if (direct || buffer_.size() + bytes.size() > block_) Flush();
  if (direct) {
    // The flush above may have failed; its status must stay the first one.
    if (!failed()) status_ = WriteAll(fd_, bytes);
    return;
  }
  buffer_.append(bytes);
}

void FdSink::Flush() {
  if (!failed() && !buffer_.empty()) status_ = WriteAll(fd_, buffer_);
  // Emptied after a failure too, so bytes already partly written are not sent twice.
  buffer_.clear();
}

}  // namespace parvex
