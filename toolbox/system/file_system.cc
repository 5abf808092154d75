// The POSIX side of the file-system seam, over FileHandle and LookUpPath.
#include "toolbox/system/file_system.h"

#include <utility>

namespace parvex {
namespace {

// Puts the operating system's files behind the FileSystem interface. Posix opens a FileHandle by
// path and mode and, on success, moves it into a PosixReadableFile or PosixWritableFile, which
// forwards its calls to it. That object alone owns the handle, so destroying it closes the file.
// PosixFileSystem hands out one shared Posix, which keeps no state between calls.
class PosixReadableFile : public ReadableFile {
 public:
  explicit PosixReadableFile(FileHandle handle) : handle_(std::move(handle)) {}
  Status Read(char* destination, std::size_t count, std::size_t& got) override {
    return handle_.Read(destination, count, got);
  }
  Status Close() override { return handle_.Close(); }
  Status Seek(std::int64_t position) override { return handle_.Seek(position); }

 private:
  FileHandle handle_;
};

class PosixWritableFile : public WritableFile {
 public:
  explicit PosixWritableFile(FileHandle handle) : handle_(std::move(handle)) {}
  // Of use only after kUpdate or kUpdateOrCreate: kCreate and kCreateNew open write only, and the
  // read then fails.
  Status Read(char* destination, std::size_t count, std::size_t& got) override {
    return handle_.Read(destination, count, got);
  }
  Status Close() override { return handle_.Close(); }
  Status Write(const char* source, std::size_t count, std::size_t& written) override {
    return handle_.Write(source, count, written);
  }
  Status Size(std::int64_t& size) override { return handle_.Size(size); }
  Status Seek(std::int64_t position) override { return handle_.Seek(position); }

 private:
  FileHandle handle_;
};

class Posix : public FileSystem {
 public:
  Status LookUp(std::string_view path, PathInfo& info) override { return LookUpPath(path, info); }
  Status OpenForReading(std::string_view path, OpenMode mode, std::unique_ptr<ReadableFile>& file) override {
    FileHandle handle;
    Status s = handle.Open(path, mode);
    // On a failure file keeps what it held; on success a file it held before is destroyed only
    // after the new one is open.
    if (s == kOk) file = std::make_unique<PosixReadableFile>(std::move(handle));
    return s;
  }
  Status OpenForWriting(std::string_view path, OpenMode mode, std::unique_ptr<WritableFile>& file) override {
    FileHandle handle;
    Status s = handle.Open(path, mode);
    if (s == kOk) file = std::make_unique<PosixWritableFile>(std::move(handle));
    return s;
  }
};

}  // namespace

// Built on the virtual Read, so each implementation gets the same loop over short reads.
Status ReadableFile::ReadFully(char* destination, std::size_t count, std::size_t& got) {
  auto read = [this](char* to, std::size_t n, std::size_t& piece) { return Read(to, n, piece); };
  return ReadUntilFull(read, destination, count, got);
}

FileSystem& PosixFileSystem() {
  static Posix files;
  return files;
}

}  // namespace parvex
