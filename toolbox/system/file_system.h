// The file-system seam: what reading a file by name needs (the look-up of what stands at a
// path, opening for reading, reading, closing), behind one interface so that loading, the
// file checks and the pre-scan work over the real file system (PosixFileSystem, the default)
// or over files held in memory (MemoryFileSystem, for tests and fuzz targets).
#pragma once

#include <cstddef>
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
  // Reads until count bytes or the end of the file.
  Status ReadFully(char* destination, std::size_t count, std::size_t& got);
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // As LookUpPath (path_info.h): a missing path is kOk with kMissing.
  virtual Status LookUp(std::string_view path, PathInfo& info) = 0;
  // Opens path for reading (mode kRead or kProbe); file is set only on kOk.
  virtual Status OpenForReading(std::string_view path, OpenMode mode, std::unique_ptr<ReadableFile>& file) = 0;
};

// The system's files, through FileHandle and LookUpPath.
FileSystem& PosixFileSystem();

}  // namespace parvex
