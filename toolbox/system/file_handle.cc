// FileHandle on POSIX descriptors.
#include "toolbox/system/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "toolbox/system/system_path.h"

namespace parvex {
namespace {

// Wraps one POSIX descriptor: fd_ is -1 while nothing is open, and Read, Write, Size and Seek then
// answer EBADF. Open turns the path into a system name and the OpenMode into flags and
// permissions, and stores the descriptor only once open has succeeded. Reads and writes share the
// descriptor's one file position, which they advance and Seek sets. System failures leave as
// statuses that SystemError builds from errno.
constexpr mode_t kNewFilePermissions = 0666;  // narrowed by the process's umask
constexpr mode_t kPrivateFilePermissions = 0600;

// open uses these bits only when it creates a file, so the modes without O_CREAT can pass them
// too.
mode_t Permissions(OpenMode mode) {
  return mode == OpenMode::kCreateNew ? kPrivateFilePermissions : kNewFilePermissions;
}

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead: return O_RDONLY;
    // O_NONBLOCK lets the open of a FIFO return with no writer present; O_NOCTTY keeps a terminal
    // from becoming the process's controlling one.
    case OpenMode::kProbe: return O_RDONLY | O_NONBLOCK | O_NOCTTY;
    case OpenMode::kCreate: return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::kUpdate: return O_RDWR;
    case OpenMode::kUpdateOrCreate: return O_RDWR | O_CREAT;
    case OpenMode::kCreateNew: return O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    case OpenMode::kReadNoFollow: return O_RDONLY | O_NOFOLLOW;
  }
  return O_RDONLY;
}

}  // namespace

FileHandle::~FileHandle() { (void)Close(); }  // a destructor has no one to tell of a failure

FileHandle::FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    (void)Close();
    // The other handle is left at -1, so that only one of the two objects closes the descriptor.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

Status FileHandle::Open(std::string_view path, OpenMode mode) {
  (void)Close();  // the handle is reused for the file now opened
  std::optional<std::string> name = SystemPath(path);
  if (!name) return SystemError(ENOENT);
  int fd;
  do {
    fd = ::open(name->c_str(), OpenFlags(mode) | O_CLOEXEC, Permissions(mode));
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return SystemError(errno);
  fd_ = fd;
  return kOk;
}

Status FileHandle::Read(char* destination, std::size_t count, std::size_t& got) {
  got = 0;
  if (fd_ < 0) return SystemError(EBADF);
  ssize_t n;
  do {
    n = ::read(fd_, destination, count);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return SystemError(errno);
  got = static_cast<std::size_t>(n);
  return kOk;
}

Status FileHandle::ReadFully(char* destination, std::size_t count, std::size_t& got) {
  auto read = [this](char* to, std::size_t n, std::size_t& piece) { return Read(to, n, piece); };
  return ReadUntilFull(read, destination, count, got);
}

// The system may take fewer bytes than it is offered: if it takes 60 of 100, the next round offers
// the 40 that start at source + 60. On a failure written still counts the bytes of the earlier
// rounds.
Status FileHandle::Write(const char* source, std::size_t count, std::size_t& written) {
  written = 0;
  if (fd_ < 0) return SystemError(EBADF);
  while (written < count) {
    ssize_t n = ::write(fd_, source + written, count - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return SystemError(errno);
    // Zero bytes taken without an error could repeat forever, so the loop ends here as for a full
    // disk.
    if (n == 0) return SystemError(ENOSPC);
    written += static_cast<std::size_t>(n);
  }
  return kOk;
}

Status FileHandle::Size(std::int64_t& size) {
  size = 0;
  if (fd_ < 0) return SystemError(EBADF);
  struct stat info;
  if (::fstat(fd_, &info) != 0) return SystemError(errno);
  size = static_cast<std::int64_t>(info.st_size);
  return kOk;
}

Status FileHandle::Seek(std::int64_t position) {
  if (fd_ < 0) return SystemError(EBADF);
  if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) return SystemError(errno);
  return kOk;
}

Status FileHandle::Close() {
  if (fd_ < 0) return kOk;
  int fd = std::exchange(fd_, -1);
  // After a failed close the descriptor is gone all the same; it is never closed twice.
  if (::close(fd) != 0 && errno != EINTR) return SystemError(errno);
  return kOk;
}

bool IsDiskFull(Status status) { return status == SystemError(ENOSPC); }

}  // namespace parvex
