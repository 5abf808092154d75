// Path tests on POSIX, through stat.
#include "toolbox/system/file_tests.h"

#include <sys/stat.h>

#include <string>

#include "toolbox/system/system_path.h"

namespace parvex {
namespace {

// Answers questions about a path from what the system reports for it, without opening anything.
// StatPath follows symbolic links and LstatPath does not. Both return false when SystemPath gives
// no name, when the name is empty or when the call fails for whatever reason, and info may be read
// only after a true.
bool StatPath(std::string_view path, struct stat& info) {
  std::optional<std::string> name = SystemPath(path);
  return name && !name->empty() && ::stat(name->c_str(), &info) == 0;
}

bool LstatPath(std::string_view path, struct stat& info) {
  std::optional<std::string> name = SystemPath(path);
  return name && !name->empty() && ::lstat(name->c_str(), &info) == 0;
}

}  // namespace

bool IsSymbolicLink(std::string_view path) {
  struct stat info;
  return LstatPath(path, info) && S_ISLNK(info.st_mode);
}

bool FileExists(std::string_view path) {
  struct stat info;
  return StatPath(path, info);
}

bool IsOrdinaryFile(std::string_view path) {
  struct stat info;
  return StatPath(path, info) && S_ISREG(info.st_mode);
}

bool IsDirectory(std::string_view path) {
  struct stat info;
  return StatPath(path, info) && S_ISDIR(info.st_mode);
}

// An empty file gives 0, so only -1 means that no regular file was found.
std::int64_t OrdinaryFileSize(std::string_view path) {
  struct stat info;
  if (!StatPath(path, info) || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

bool SameExistingFile(std::string_view a, std::string_view b) {
  struct stat first, second;
  // Two paths where nothing stands do not count as the same file, even when spelled alike.
  if (!StatPath(a, first) || !StatPath(b, second)) return false;
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace parvex
