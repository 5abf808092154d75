// Saving the start-up screen to Parvex.scr and putting it back.
#include "shell/saved_screen.h"

#include <cerrno>

#include "toolbox/system/directories.h"
#include "toolbox/system/block_io.h"

namespace parvex {
namespace {

constexpr std::size_t kDirectoryCapacity = 4096;

Status CurrentDirectory(std::string& directory) {
  std::string path(kDirectoryCapacity, ' ');
  int drive = kCurrentDrive;
  Status status = DirectoryOp(kGetDirectory, drive, path);
  if (status != kOk) return status;
  directory.assign(1, '/');
  directory.append(path, 0, path.find('\0'));
  return kOk;
}

// Opens the file for reading and writing, creating it (normal attributes) when it is missing.
Status OpenOrCreate(FileHandle& file) {
  Status status = OpenFile(kOpenExistingToo, kSavedScreenFile, kAccessReadWrite, 0, file);
  if (status != SystemError(ENOENT)) return status;
  status = OpenFile(kCreateFile, kSavedScreenFile, kAccessReadWrite, 0, file);
  if (status == kOk) status = file.Close();
  if (status != kOk) return status;
  return OpenFile(kOpenExistingToo, kSavedScreenFile, kAccessReadWrite, 0, file);
}

}  // namespace

Status SavedScreen::Save(const CellStore& cells, const DisplayState& display) {
  if (!display.valid) return kOk;
  length_ = kRowBytes * display.start_lines;
  if (Status status = CurrentDirectory(start_directory_); status != kOk) return status;
  FileHandle file;
  Status status = OpenFile(kOpenExistingToo, kSavedScreenFile, kAccessReadWrite, 0, file);
  if (status == kOk) {
    // A leftover of an interrupted run; when it cannot be deleted it is written over.
    file.Close();
    DeleteFile(kSavedScreenFile);
  }
  if (status = OpenOrCreate(file); status != kOk) return status;
  std::span<std::uint8_t> rows(const_cast<std::uint8_t*>(cells.bytes().data()), length_);
  int count = length_;
  status = BlockIO(file, kBlockWrite, 0, rows, 0, count);
  if (status == kOk && count < length_) status = kSavedScreenShort;
  if (Status closed = file.Close(); status == kOk) status = closed;
  if (status == kOk) saved_ = true;
  return status;
}

Status SavedScreen::Restore(CellStore& cells) {
  if (!saved_) return kOk;
  int drive = kCurrentDrive;
  std::string directory = start_directory_;
  if (Status status = DirectoryOp(kChangeDirectory, drive, directory); status != kOk) {
    return status;
  }
  FileHandle file;
  if (Status status = OpenOrCreate(file); status != kOk) return status;
  int count = length_;
  Status status = BlockIO(file, kBlockRead, 0, cells.bytes(), 0, count);
  if (Status closed = file.Close(); status == kOk) status = closed;
  if (status != kOk) return status;
  DeleteFile(kSavedScreenFile);
  saved_ = false;
  return kOk;
}

std::string SavedScreenStopMessage(Status status) {
  std::string message = "Parvex stops: the saved screen ";
  message += kSavedScreenFile;
  message += " could not be handled (error ";
  message += std::to_string(status);
  message += ").";
  return message;
}

}  // namespace parvex
