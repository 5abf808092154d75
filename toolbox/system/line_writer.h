// The line writer: writes text lines ended by CR LF to one file, and closes it with a single
// end-of-file byte (1Ah) after the last line.
//
// The first WriteLine opens the file by the mode given; later calls write to that same file
// whatever name they pass, until CloseWriter. Lines are gathered in a large buffer and
// written in blocks, so a short write (disk full) may show only at a later WriteLine, and at
// the latest at CloseWriter.
#pragma once

#include <string>
#include <string_view>

#include <memory>

#include "toolbox/system/file_system.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr Status kShortWrite{Module::kLineWriter, 10};  // fewer bytes went out than asked (disk full)
constexpr char kEndOfFileByte = 0x1A;

// Modes of the first WriteLine.
constexpr int kWriteCreate = 0;  // creates the file; an existing file is emptied
constexpr int kWriteAppend = 1;  // appends at the end-of-file byte; creates a missing file
// Any other mode appends like kWriteAppend but needs the file to exist.

class LineWriter {
 public:
  // The file is one of files (the real file system unless told).
  explicit LineWriter(FileSystem& files = PosixFileSystem()) : files_(&files) {}
  // A file still open is closed as CloseWriter does.
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // Writes text and CR LF. Status 0, 10 when a block went out short, or a system error.
  // After a failure the file stays open and remembered; the bytes that did not go out are
  // dropped.
  Status WriteLine(std::string_view path, std::string_view text, int mode);
  // Writes one 1Ah, closes the file and forgets it. Status 0 (also when no file is open), 10
  // for a short write, or a system error.
  Status CloseWriter();

  bool is_open() const { return file_ != nullptr; }

 private:
  Status Open(std::string_view path, int mode);
  Status PositionForAppend();
  Status Flush();

  FileSystem* files_;
  std::unique_ptr<WritableFile> file_;  // null when no file is open
  std::string pending_;
};

}  // namespace parvex
