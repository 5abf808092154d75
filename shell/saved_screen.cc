// Saving the start-up screen to Parvex.scr (and in memory) and putting it back.
#include "shell/saved_screen.h"

#include <algorithm>

#include "toolbox/system/directories.h"
#include "toolbox/system/file_handle.h"
#include "toolbox/system/file_tests.h"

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

// A leftover of an interrupted run goes; a symbolic link, or anything but a regular file, stays.
void RemoveLeftover() {
  if (!IsSymbolicLink(kSavedScreenFile) && IsOrdinaryFile(kSavedScreenFile)) {
    (void)DeleteFile(kSavedScreenFile);
  }
}

}  // namespace

Status SavedScreen::Save(const CellStore& cells, const DisplayState& display) {
  if (!display.valid) return kOk;
  if (Status status = CurrentDirectory(start_directory_); status != kOk) return status;
  std::size_t length = static_cast<std::size_t>(kRowBytes) * display.start_lines;
  length = std::min(length, cells.bytes().size());
  rows_.assign(cells.bytes().begin(), cells.bytes().begin() + length);
  saved_ = true;
  RemoveLeftover();
  bool created = false;
  in_file_ = WriteFile(created) == kOk;
  if (created && !in_file_) (void)DeleteFile(kSavedScreenFile);
  return kOk;
}

// Writes the rows to a new private file; any failure leaves the rows in memory alone.
Status SavedScreen::WriteFile(bool& created) {
  FileHandle file;
  if (Status status = file.Open(kSavedScreenFile, OpenMode::kCreateNew); status != kOk) {
    return status;
  }
  created = true;
  std::size_t written = 0;
  Status status =
      file.Write(reinterpret_cast<const char*>(rows_.data()), rows_.size(), written);
  if (status == kOk && written < rows_.size()) status = kSavedScreenShort;
  if (Status closed = file.Close(); status == kOk) status = closed;
  return status;
}

// The file's rows when it can be read back whole, else the copy in memory.
void SavedScreen::ReadFileBack(CellStore& cells) {
  std::vector<std::uint8_t> rows(rows_.size());
  FileHandle file;
  std::size_t got = 0;
  bool whole = in_file_ && file.Open(kSavedScreenFile, OpenMode::kReadNoFollow) == kOk &&
               file.ReadFully(reinterpret_cast<char*>(rows.data()), rows.size(), got) == kOk &&
               got == rows.size();
  const std::vector<std::uint8_t>& source = whole ? rows : rows_;
  std::copy(source.begin(), source.end(), cells.bytes().begin());
}

Status SavedScreen::Restore(CellStore& cells) {
  if (!saved_) return kOk;
  int drive = kCurrentDrive;
  std::string directory = start_directory_;
  Status status = DirectoryOp(kChangeDirectory, drive, directory);
  if (status != kOk) {
    std::copy(rows_.begin(), rows_.end(), cells.bytes().begin());
    return status;
  }
  ReadFileBack(cells);
  if (in_file_ && !IsSymbolicLink(kSavedScreenFile)) (void)DeleteFile(kSavedScreenFile);
  saved_ = false;
  in_file_ = false;
  return kOk;
}

std::string SavedScreenStopMessage(Status status) {
  std::string message = "Parvex stops: the saved screen ";
  message += kSavedScreenFile;
  message += " could not be handled (error ";
  message += std::to_string(status.number());
  message += ").";
  return message;
}

}  // namespace parvex
