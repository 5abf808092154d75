// Directory tests and operations over stat, getcwd, chdir, mkdir, rmdir and unlink.
#include "toolbox/system/directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "toolbox/system/dos_names.h"
#include "toolbox/system/file_tests.h"

namespace parvex {
namespace {

// Answers directory questions and runs directory operations through POSIX calls, turning the errno
// of a failed call into a Status. Names are cut at their first character 0, so a padded buffer
// serves as a name. DirectoryOp checks the drive and operation, then either has
// WriteCurrentDirectory fill the caller's text or calls chdir, mkdir or rmdir. These operations
// work on the process's own current directory, which a change alters for all later relative names.
constexpr mode_t kNewDirectoryMode = 0777;

bool IsRootForm(std::string_view path) {
  if (path == "\\" || path == "/") return true;
  return path.size() == 3 && std::toupper(static_cast<unsigned char>(path[0])) == kPosixDriveLetter &&
         path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

bool KnownDrive(int drive) { return drive == kCurrentDrive || drive == kPosixDrive; }

// Takes rc straight from the call, because another library call in between could overwrite errno.
Status Result(int rc) { return rc == 0 ? kOk : SystemError(errno); }

Status WriteCurrentDirectory(std::string& path) {
  if (path.empty()) return kOk;
  std::string cwd(4096, '\0');
  if (::getcwd(cwd.data(), cwd.size()) == nullptr) return SystemError(errno);
  // getcwd ends its text with a 0; cutting there drops the unused rest of the 4096 characters.
  cwd.resize(cwd.find('\0'));
  std::string_view relative = std::string_view(cwd).substr(1);  // without the leading "/"
  // Tested before copying, so a path that is too short keeps its old contents.
  if (relative.size() > path.size()) return SystemError(ERANGE);
  std::copy(relative.begin(), relative.end(), path.begin());
  if (relative.size() < path.size()) path[relative.size()] = '\0';
  return kOk;
}

}  // namespace

bool DirectoryExists(std::string_view path) {
  path = UpToNul(path);
  // The root forms come first because "C:\" is not a POSIX name for the root.
  return IsRootForm(path) || IsDirectory(path);
}

Status DeleteFile(std::string_view name) {
  return Result(::unlink(std::string(UpToNul(name)).c_str()));
}

Status DirectoryOp(int operation, int& drive, std::string& path) {
  Status status = kOk;
  std::string name(UpToNul(path));
  // Making and removing ignore the drive, so an unknown one is refused only for operations 1 and
  // 2.
  if (!KnownDrive(drive) && (operation == kGetDirectory || operation == kChangeDirectory)) {
    status = kInvalidDrive;
  } else if (operation == kGetDirectory) {
    status = WriteCurrentDirectory(path);
  } else if (operation == kChangeDirectory) {
    status = Result(::chdir(name.c_str()));
  } else if (operation == kMakeDirectory) {
    // The process's umask still clears bits from this mode.
    status = Result(::mkdir(name.c_str(), kNewDirectoryMode));
  } else if (operation == kRemoveDirectory) {
    status = Result(::rmdir(name.c_str()));
  } else {
    status = kBadDirectoryOperation;
  }
  // Set on failures too, after the check above has read the caller's value.
  drive = kPosixDrive;
  return status;
}

}  // namespace parvex
