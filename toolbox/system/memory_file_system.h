// Files held in memory behind the file-system seam, for tests and fuzz targets: ordinary files
// with their bytes, folders and other kinds of entry by path, failures planted on a path's
// look-up, open or reads, and a room per file beyond which writes find the disk full. Paths are
// compared as given (no folders are implied). A file opened for reading keeps the bytes it was
// opened with when the path is replaced or removed; writes through an update mode change the
// bytes in place, as readers of the same file see them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolbox/system/file_system.h"

namespace parvex {

class MemoryFileSystem : public FileSystem {
 public:
  // An ordinary file of these bytes (replacing what stood at path; files open keep their bytes).
  void AddFile(std::string_view path, std::string_view bytes);
  void AddFolder(std::string_view path);
  // A FIFO, device or socket: looked up as kOther, and it cannot be opened.
  void AddOther(std::string_view path);
  void Remove(std::string_view path);

  // Planted failures, each giving status.
  void FailLookUp(std::string_view path, Status status);
  void FailOpen(std::string_view path, Status status);
  // Reads of path give their bytes up to offset, then status.
  void FailReadAt(std::string_view path, std::size_t offset, Status status);
  // Each read hands out at most this many bytes (0: as many as asked for).
  void SetReadPiece(std::size_t bytes) { read_piece_ = bytes; }
  // A file written grows to at most this many bytes; a write beyond writes what fits and gives
  // the system's "no space left" status. Files already open follow a change, as on a disk
  // that fills or is given room.
  void SetFileRoom(std::size_t bytes) { *file_room_ = bytes; }
  static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

  // The bytes of the ordinary file at path; nothing when there is none.
  std::optional<std::string> Contents(std::string_view path) const;

  Status LookUp(std::string_view path, PathInfo& info) override;
  Status OpenForReading(std::string_view path, OpenMode mode, std::unique_ptr<ReadableFile>& file) override;
  Status OpenForWriting(std::string_view path, OpenMode mode, std::unique_ptr<WritableFile>& file) override;

 private:
  struct Entry {
    PathKind kind = PathKind::kRegular;
    std::shared_ptr<std::string> bytes;
  };
  struct Failures {
    Status look_up = kOk;
    Status open = kOk;
    Status read = kOk;
    std::size_t read_at = 0;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::string, Failures, std::less<>> failures_;
  std::size_t read_piece_ = 0;
  std::shared_ptr<std::size_t> file_room_ = std::make_shared<std::size_t>(kNoLimit);
};

}  // namespace parvex
