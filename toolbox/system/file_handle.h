// An open file of the system, owned by one object: opened by name, read, written,
// positioned and closed. Every failure comes back as a status through SystemError.
//
// FileHandle is the one place where the line reader, the line writer and the file checks
// meet the system's file calls; the object closes its descriptor when it goes away.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "toolbox/system/status.h"

namespace parvex {

enum class OpenMode {
  kRead,            // an existing file, read only
  kProbe,           // an existing file, read only, never waiting for a writer (FIFOs)
  kCreate,          // write only; created, or emptied when it exists
  kUpdate,          // an existing file, read and write
  kUpdateOrCreate,  // read and write; created when missing, never emptied
  kCreateNew,       // write only; a new file of mode 0600, refused when the name exists in
                    // any form (a symbolic link included, which is never followed)
  kReadNoFollow,    // an existing file, read only; refused when the name is a symbolic link
};

class FileHandle {
 public:
  FileHandle() = default;
  // Takes over an open descriptor.
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Opens path; an open handle is closed first.
  Status Open(std::string_view path, OpenMode mode);
  bool is_open() const { return fd_ >= 0; }
  int fd() const { return fd_; }

  // Reads up to count bytes; got is 0 at the end of the file.
  Status Read(char* destination, std::size_t count, std::size_t& got);
  // Reads until count bytes or the end of the file.
  Status ReadFully(char* destination, std::size_t count, std::size_t& got);
  // Writes all count bytes unless the system refuses; written tells how many went out.
  Status Write(const char* source, std::size_t count, std::size_t& written);
  // Size of the open file in bytes.
  Status Size(std::int64_t& size);
  // Moves to a byte position from the start of the file.
  Status Seek(std::int64_t position);
  // Closes the file; closing a handle that is not open does nothing.
  Status Close();

 private:
  int fd_ = -1;
};

// Calls read(destination + got, count - got, n) until count bytes have come or a read gives
// none (the end of the file); got tells how many came. The first failing read's status ends it.
template <typename ReadPiece>
Status ReadUntilFull(ReadPiece&& read, char* destination, std::size_t count, std::size_t& got) {
  got = 0;
  while (got < count) {
    std::size_t n = 0;
    Status s = read(destination + got, count - got, n);
    if (s != kOk) return s;
    if (n == 0) break;
    got += n;
  }
  return kOk;
}

// True when status is the system's "no space left on the device".
bool IsDiskFull(Status status);

}  // namespace parvex
