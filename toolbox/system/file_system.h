// The file-system seam: what reading and writing a file by name needs (the look-up of what
// stands at a path, opening, reading, writing, size, position, closing), behind one interface
// so that loading, the file checks, the pre-scan and the line writer work over the real file
// system (PosixFileSystem, the default) or over files held in memory (MemoryFileSystem, for
// tests and fuzz targets).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "toolbox/system/file_handle.h"
#include "toolbox/system/path_info.h"
#include "toolbox/system/status.h"

namespace parvex {

// A file opened for reading; it is closed when the object goes, if Close was not called.
class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  // Reads up to count bytes; got is 0 at the end of the file.
  virtual Status Read(char* destination, std::size_t count, std::size_t& got) = 0;
  virtual Status Close() = 0;
  // Moves to a byte position from the start of the file.
  virtual Status Seek(std::int64_t position) = 0;
  // Reads until count bytes or the end of the file.
  Status ReadFully(char* destination, std::size_t count, std::size_t& got);
};

// A file opened for writing (and, by the update modes, reading).
class WritableFile : public ReadableFile {
 public:
  // Writes all count bytes unless refused; written tells how many went out (a full disk gives
  // the system's "no space" status).
  virtual Status Write(const char* source, std::size_t count, std::size_t& written) = 0;
  virtual Status Size(std::int64_t& size) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // As LookUpPath (path_info.h): a missing path is kOk with kMissing.
  virtual Status LookUp(std::string_view path, PathInfo& info) = 0;
  // Opens path for reading (mode kRead or kProbe); file is set only on kOk.
  virtual Status OpenForReading(std::string_view path, OpenMode mode, std::unique_ptr<ReadableFile>& file) = 0;
  // Opens path by one of the writing modes (kCreate, kUpdate, kUpdateOrCreate, kCreateNew).
  virtual Status OpenForWriting(std::string_view path, OpenMode mode, std::unique_ptr<WritableFile>& file) = 0;
};

// The system's files, through FileHandle and LookUpPath.
FileSystem& PosixFileSystem();

}  // namespace parvex
