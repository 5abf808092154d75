// Writing the option records back, in place or into the user's own copy.
#include "shell/profile_save.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>

#include "shell/dialogs.h"
#include "toolbox/system/file_handle.h"
#include "toolbox/system/file_tests.h"

namespace parvex {

namespace layout = profile_layout;

namespace {

// Saves the option records by one of two routes. SaveOptions first opens the profile for update
// and overwrites just the records. If that open fails and the user has a separate place,
// ProfileImage reads the old file, swaps in the records from memory, and WriteUserCopy puts the
// result in that place. Errors travel back as a Status to SaveOptions, which alone reports them to
// the host.
constexpr std::string_view kNewCopySuffix = ".new";
constexpr int kSaveMessageRow = 1;

std::string RecordBytes(const Profile& profile) {
  std::string bytes;
  for (int r = 1; r <= profile.record_count(); ++r) {
    bytes.append(profile.records[r].data(), layout::kRecordLength);
  }
  return bytes;
}

Status WriteAll(FileHandle& file, const std::string& bytes) {
  std::size_t written = 0;
  Status s = file.Write(bytes.data(), bytes.size(), written);
  // A write that stops short without an error is reported as a full disk, so that it cannot pass
  // for a finished save.
  if (s == kOk && written != bytes.size()) s = SystemError(ENOSPC);
  return s;
}

Status WriteInPlace(FileHandle& file, const Profile& profile) {
  if (Status s = file.Seek(profile.header_length()); s != kOk) return s;
  if (Status s = WriteAll(file, RecordBytes(profile)); s != kOk) return s;
  // Some write errors appear only at close, so its status is part of the result.
  return file.Close();
}

// The whole profile as read, with the records of memory in place of the file's.
Status ProfileImage(const Profile& profile, std::string& image) {
  FileHandle file;
  if (Status s = file.Open(profile.path, OpenMode::kRead); s != kOk) return s;
  std::int64_t size = 0;
  if (Status s = file.Size(size); s != kOk) return s;
  image.assign(static_cast<std::size_t>(size), '\0');
  std::size_t got = 0;
  if (Status s = file.ReadFully(image.data(), image.size(), got); s != kOk) return s;
  // The file may have shrunk since its size was taken; the zero bytes that were not filled are
  // dropped.
  image.resize(got);
  std::string records = RecordBytes(profile);
  // Without this, replace would throw on a start past the end, or would lengthen a file that was
  // cut short.
  if (image.size() < profile.header_length() + records.size()) return SystemError(EIO);
  // Old and new records have the same length, so the help text keeps its offset and the help base
  // in the header stays right.
  image.replace(static_cast<std::size_t>(profile.header_length()), records.size(), records);
  return kOk;
}

// Writes the image beside the user's copy first and then renames it over the copy, so that a
// failed write never leaves half a profile behind.
Status WriteUserCopy(const std::string& image, const std::string& user_copy) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(user_copy).parent_path(), error);
  if (error) return SystemError(error.value());
  // The new file lies in the same folder, because a rename cannot cross file systems.
  const std::string fresh = user_copy + std::string(kNewCopySuffix);
  FileHandle file;
  if (Status s = file.Open(fresh, OpenMode::kCreate); s != kOk) return s;
  Status s = WriteAll(file, image);
  // Closed before the rename, so an error that appears at close still leaves the old copy in
  // place.
  if (s == kOk) s = file.Close();
  if (s == kOk) {
    std::filesystem::rename(fresh, user_copy, error);
    if (error) s = SystemError(error.value());
  }
  // The result of the removal is ignored: s already holds the first failure.
  if (s != kOk) std::filesystem::remove(fresh, error);
  return s;
}

}  // namespace

std::string UserCopyText(std::string_view profile_read, std::string_view user_copy) {
  return "The profile " + std::string(profile_read) +
         " cannot be written, so the options are saved in " + std::string(user_copy) +
         ", which is read at the next start.  Any key to continue.";
}

SaveOutcome SaveOptions(UiContext& ui, Profile& profile, const ProfilePlaces& places) {
  if (profile.path.empty() || !IsOrdinaryFile(profile.path)) {
    MsgWait(ui, kProfileNotFoundText, kSaveMessageRow);
    ui.host.RequestAbort();
    return SaveOutcome::kMissing;
  }
  FileHandle file;
  Status open_status = file.Open(profile.path, OpenMode::kUpdate);
  if (open_status == kOk) {
    // A failure after a successful open ends the save; the user's copy is not tried.
    if (Status s = WriteInPlace(file, profile); s != kOk) {
      ui.host.Fail(s, kSaveLabel);
      return SaveOutcome::kFailed;
    }
    return SaveOutcome::kWritten;
  }
  // With no second place to go to, the error of the first open is the one to report.
  if (places.per_user.empty() || places.per_user == profile.path) {
    ui.host.Fail(open_status, kSaveLabel);
    return SaveOutcome::kFailed;
  }
  std::string image;
  Status s = ProfileImage(profile, image);
  if (s == kOk) s = WriteUserCopy(image, places.per_user);
  if (s != kOk) {
    ui.host.Fail(s, kSaveLabel);
    return SaveOutcome::kFailed;
  }
  MsgWait(ui, UserCopyText(profile.path, places.per_user), kSaveMessageRow, kUserCopyWrapWidth);
  // Changed only after the copy is written and the message has named the old path. A later save in
  // this run then opens the copy directly.
  profile.path = places.per_user;
  return SaveOutcome::kWrittenToUserCopy;
}

}  // namespace parvex
