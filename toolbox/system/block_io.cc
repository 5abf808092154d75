// Opening files by mode and access code, their size, and block reads and writes.
#include "toolbox/system/block_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "toolbox/system/dos_names.h"

namespace parvex {
namespace {

// Opens files into a FileHandle, reports their size and moves blocks between them and memory.
// OpenFile turns a mode and an access code into open flags and leaves the descriptor in the
// handle; FileSize and BlockIO then work on that descriptor and share its file position. Transfers
// go through MoveBytes, which repeats short reads and writes until the length is reached or the
// file ends. System failures come back as SystemError of errno.
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kReadOnlyFileMode = 0444;

Status OpenFlags(int access, int& flags) {
  switch (access) {
    case kAccessRead: flags = O_RDONLY; return kOk;
    case kAccessWrite: flags = O_WRONLY; return kOk;
    case kAccessReadWrite: flags = O_RDWR; return kOk;
    default: return kBadAccessCode;
  }
}

// Reads or writes up to length bytes; the bytes moved (a full disk only cuts a write short),
// or -1 with errno set.
long MoveBytes(int fd, bool write, std::uint8_t* data, std::size_t length) {
  std::size_t moved = 0;
  while (moved < length) {
    ssize_t n = write ? ::write(fd, data + moved, length - moved)
                      : ::read(fd, data + moved, length - moved);
    // A signal arrived before anything moved, so the same part is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return write && errno == ENOSPC ? static_cast<long>(moved) : -1;
    // The end of the file; without this the loop would never finish.
    if (n == 0) break;
    moved += static_cast<std::size_t>(n);
  }
  return static_cast<long>(moved);
}

// Words are stored low byte first: offset 2 and count 4 give FD 00 00 02 00 04 00.
std::array<std::uint8_t, kBlockHeaderBytes> HeaderFor(std::size_t offset, int count) {
  return {kBlockHeaderMark,
          0,
          0,
          static_cast<std::uint8_t>(offset & 0xFF),
          static_cast<std::uint8_t>((offset >> 8) & 0xFF),
          static_cast<std::uint8_t>(count & 0xFF),
          static_cast<std::uint8_t>((count >> 8) & 0xFF)};
}

}  // namespace

// The order of checks decides what happens to a handle already open: a bad mode leaves it open,
// while a bad access code or a failed open finds it already closed.
Status OpenFile(int mode, std::string_view name, int access, int attributes, FileHandle& handle) {
  std::string path(UpToNul(name));
  if (path.empty()) return handle.Close();
  if (mode < kOpenExisting || mode > kOpenAtLastByte) return kBadOpenMode;
  (void)handle.Close();  // the handle is reused for the file now opened
  // These flags are for creating, where access is not consulted. For other modes OpenFlags
  // replaces them whole, so nothing is created or emptied.
  int flags = O_RDWR | O_CREAT | O_TRUNC;
  mode_t permissions = (attributes & kAttrReadOnly) ? kReadOnlyFileMode : kNewFileMode;
  if (mode != kCreateFile) {
    if (Status status = OpenFlags(access, flags); status != kOk) return status;
  }
  int fd = ::open(path.c_str(), flags | O_CLOEXEC, permissions);
  if (fd < 0) return SystemError(errno);
  handle = FileHandle(fd);
  struct stat info;
  // Opening a directory for reading succeeds on POSIX systems, so it has to be refused afterwards.
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    (void)handle.Close();
    return SystemError(EISDIR);
  }
  if (mode == kOpenAtLastByte) {
    // With 5 bytes the position becomes 4, so the next write replaces the last byte.
    off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0 || ::lseek(fd, end > 0 ? end - 1 : 0, SEEK_SET) < 0) return SystemError(errno);
  }
  return kOk;
}

Status FileSize(FileHandle& handle, std::int64_t& size) {
  struct stat info;
  if (::fstat(handle.fd(), &info) != 0) return SystemError(errno);
  if (::lseek(handle.fd(), 0, SEEK_SET) < 0) return SystemError(errno);
  size = static_cast<std::int64_t>(info.st_size);
  return kOk;
}

Status BlockIO(FileHandle& handle, int function, std::int64_t position,
               std::span<std::uint8_t> memory, std::size_t offset, int& count) {
  bool with_header = function == kBlockReadWithHeader || function == kBlockWriteWithHeader;
  bool write = function == kBlockWrite || function == kBlockWriteWithHeader;
  if (function != kBlockRead && !write && !with_header) return kBadBlockFunction;
  // Position 0 means stay where the file is, which lets successive calls continue one another.
  if (position != 0 && ::lseek(handle.fd(), static_cast<off_t>(position), SEEK_SET) < 0) {
    return SystemError(errno);
  }
  // The test keeps the unsigned subtraction from wrapping when offset lies past the end.
  std::size_t room = offset < memory.size() ? memory.size() - offset : 0;
  std::size_t wanted = std::min<std::size_t>(room, count > 0 ? static_cast<std::size_t>(count) : 0);
  // Cleared once wanted is known, so a failed transfer or a short header reports 0 bytes.
  count = 0;
  if (with_header) {
    auto header = HeaderFor(offset, static_cast<int>(wanted));
    long moved = MoveBytes(handle.fd(), write, header.data(), header.size());
    if (moved < 0) return SystemError(errno);
    // The file ended, or the disk filled, inside the header, so no data follows it.
    if (moved < kBlockHeaderBytes) return kOk;
  }
  long moved = MoveBytes(handle.fd(), write, memory.data() + offset, wanted);
  if (moved < 0) return SystemError(errno);
  count = static_cast<int>(moved);
  return kOk;
}

}  // namespace parvex
