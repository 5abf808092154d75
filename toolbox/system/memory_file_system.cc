// Files held in memory: entries by path, and open files reading from a shared copy of the bytes.
#include "toolbox/system/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace parvex {
namespace {

// Shares ownership of the bytes with the entry it was opened from. Replacing or removing the entry
// therefore leaves this reader its old string, while a write in place to the same string is seen
// here.
class MemoryReadableFile : public ReadableFile {
 public:
  MemoryReadableFile(std::shared_ptr<const std::string> bytes, std::size_t piece, std::size_t fail_at,
                     Status failure)
      : bytes_(std::move(bytes)), piece_(piece), fail_at_(fail_at), failure_(failure) {}

  // The end of the file is kOk with got 0. A planted failure comes only once the bytes before its
  // offset are handed out: with 6 bytes, a failure at 4 and requests of 3, the reads give 3 bytes,
  // 1 byte, then the status.
  Status Read(char* destination, std::size_t count, std::size_t& got) override {
    got = 0;
    if (closed_) return SystemError(EBADF);
    std::size_t end = bytes_->size();
    if (failure_ != kOk) {
      if (position_ >= fail_at_) return failure_;
      // If the file is shorter than the planted offset, the position never reaches it and the
      // reader sees a plain end of file.
      end = std::min(end, fail_at_);
    }
    // The subtraction is unsigned and needs position_ <= end. Seek clamps to the size, Read stops
    // at end, and writers only ever lengthen the shared string.
    got = std::min(count, end - position_);
    if (piece_ > 0) got = std::min(got, piece_);
    std::memcpy(destination, bytes_->data() + position_, got);
    position_ += got;
    return kOk;
  }
  Status Close() override {
    if (closed_) return SystemError(EBADF);
    closed_ = true;
    return kOk;
  }
  Status Seek(std::int64_t position) override {
    if (closed_) return SystemError(EBADF);
    if (position < 0) return SystemError(EINVAL);
    position_ = std::min(static_cast<std::size_t>(position), bytes_->size());
    return kOk;
  }

 private:
  std::shared_ptr<const std::string> bytes_;
  std::size_t piece_;
  std::size_t fail_at_;
  Status failure_;
  std::size_t position_ = 0;
  bool closed_ = false;
};

// Writes go straight into the entry's own string, so Contents and open readers see them without a
// Close. Reads and writes share the one position_.
class MemoryWritableFile : public WritableFile {
 public:
  MemoryWritableFile(std::shared_ptr<std::string> bytes, std::shared_ptr<const std::size_t> room)
      : bytes_(std::move(bytes)), room_(std::move(room)) {}

  Status Read(char* destination, std::size_t count, std::size_t& got) override {
    got = 0;
    if (closed_) return SystemError(EBADF);
    // Seek may have left position_ past the end; the test keeps the unsigned subtraction from
    // wrapping, and got stays 0 as at the end of a file.
    if (position_ < bytes_->size()) got = std::min(count, bytes_->size() - position_);
    std::memcpy(destination, bytes_->data() + position_, got);
    position_ += got;
    return kOk;
  }
  Status Write(const char* source, std::size_t count, std::size_t& written) override {
    written = 0;
    if (closed_) return SystemError(EBADF);
    const std::size_t room = *room_;
    // The room limits the file's length, not the bytes written in total, so overwriting below the
    // limit succeeds. With room 5, position 3 and count 4, 2 bytes fit.
    const std::size_t fits = position_ < room ? std::min(count, room - position_) : 0;
    // Grows the string but never shortens it, so an overwrite in the middle keeps the tail. A gap
    // left by a seek past the end is filled with zero bytes.
    if (bytes_->size() < position_ + fits) bytes_->resize(position_ + fits);
    std::memcpy(bytes_->data() + position_, source, fits);
    position_ += fits;
    written = fits;
    // A partial write gives both a failure and a nonzero written; the caller needs written to know
    // how far it got.
    return fits < count ? SystemError(ENOSPC) : kOk;
  }
  Status Size(std::int64_t& size) override {
    if (closed_) return SystemError(EBADF);
    size = static_cast<std::int64_t>(bytes_->size());
    return kOk;
  }
  Status Seek(std::int64_t position) override {
    if (closed_) return SystemError(EBADF);
    if (position < 0) return SystemError(EINVAL);
    // Not clamped to the size, unlike the reader's Seek: a later write may start beyond the end.
    position_ = static_cast<std::size_t>(position);
    return kOk;
  }
  Status Close() override {
    if (closed_) return SystemError(EBADF);
    closed_ = true;
    return kOk;
  }

 private:
  std::shared_ptr<std::string> bytes_;
  std::shared_ptr<const std::size_t> room_;  // the file system's, as it is at each write
  std::size_t position_ = 0;
  bool closed_ = false;
};

}  // namespace

void MemoryFileSystem::AddFile(std::string_view path, std::string_view bytes) {
  // Makes a new string rather than assigning into the old one, which files already open still
  // hold.
  entries_[std::string(path)] = Entry{PathKind::kRegular, std::make_shared<std::string>(bytes)};
}

void MemoryFileSystem::AddFolder(std::string_view path) { entries_[std::string(path)] = Entry{PathKind::kDirectory, {}}; }

void MemoryFileSystem::AddOther(std::string_view path) { entries_[std::string(path)] = Entry{PathKind::kOther, {}}; }

// Drops only the entry. Failures planted on the path stay and apply to whatever is added there
// next.
void MemoryFileSystem::Remove(std::string_view path) {
  auto found = entries_.find(path);
  if (found != entries_.end()) entries_.erase(found);
}

// Creates the path's failure record if there is none and leaves its other failures alone; kOk as
// status lifts this one.
void MemoryFileSystem::FailLookUp(std::string_view path, Status status) {
  failures_[std::string(path)].look_up = status;
}

void MemoryFileSystem::FailOpen(std::string_view path, Status status) { failures_[std::string(path)].open = status; }

void MemoryFileSystem::FailReadAt(std::string_view path, std::size_t offset, Status status) {
  Failures& failures = failures_[std::string(path)];
  failures.read = status;
  failures.read_at = offset;
}

Status MemoryFileSystem::LookUp(std::string_view path, PathInfo& info) {
  info = PathInfo{};
  auto failed = failures_.find(path);
  // Asked before the entry, so a failure can be planted on a path that has no file.
  if (failed != failures_.end() && failed->second.look_up != kOk) return failed->second.look_up;
  auto found = entries_.find(path);
  if (found == entries_.end()) return kOk;
  info.kind = found->second.kind;
  // Folders and other kinds carry a null bytes pointer, so it may be followed for an ordinary file
  // only.
  if (info.kind == PathKind::kRegular) info.size = static_cast<std::int64_t>(found->second.bytes->size());
  return kOk;
}

Status MemoryFileSystem::OpenForReading(std::string_view path, OpenMode /*mode*/,
                                        std::unique_ptr<ReadableFile>& file) {
  // A copy, default when nothing is planted. The reader takes its read failure and piece size from
  // this moment; later plants reach only files opened afterwards.
  Failures failures;
  auto failed = failures_.find(path);
  if (failed != failures_.end()) failures = failed->second;
  if (failures.open != kOk) return failures.open;
  auto found = entries_.find(path);
  if (found == entries_.end()) return SystemError(ENOENT);
  if (found->second.kind == PathKind::kDirectory) return SystemError(EISDIR);
  if (found->second.kind != PathKind::kRegular) return SystemError(ENXIO);
  file = std::make_unique<MemoryReadableFile>(found->second.bytes, read_piece_, failures.read_at, failures.read);
  return kOk;
}

Status MemoryFileSystem::OpenForWriting(std::string_view path, OpenMode mode, std::unique_ptr<WritableFile>& file) {
  auto failed = failures_.find(path);
  if (failed != failures_.end() && failed->second.open != kOk) return failed->second.open;
  auto found = entries_.find(path);
  const bool exists = found != entries_.end();
  // Comes before the checks of kind, so kCreateNew on a folder gives EEXIST, not EISDIR.
  if (mode == OpenMode::kCreateNew && exists) return SystemError(EEXIST);
  if (exists && found->second.kind == PathKind::kDirectory) return SystemError(EISDIR);
  if (exists && found->second.kind != PathKind::kRegular) return SystemError(ENXIO);
  if (!exists && mode == OpenMode::kUpdate) return SystemError(ENOENT);
  std::shared_ptr<std::string> bytes;
  // The two update modes write into the entry's present string. The other modes put a fresh empty
  // string in the entry, so readers of the old contents keep them.
  if (exists && (mode == OpenMode::kUpdate || mode == OpenMode::kUpdateOrCreate)) {
    bytes = found->second.bytes;
  } else {
    bytes = std::make_shared<std::string>();
    entries_[std::string(path)] = Entry{PathKind::kRegular, bytes};
  }
  file = std::make_unique<MemoryWritableFile>(std::move(bytes), file_room_);
  return kOk;
}

std::optional<std::string> MemoryFileSystem::Contents(std::string_view path) const {
  auto found = entries_.find(path);
  if (found == entries_.end() || found->second.kind != PathKind::kRegular) return std::nullopt;
  return *found->second.bytes;
}

}  // namespace parvex
