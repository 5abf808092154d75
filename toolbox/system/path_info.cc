// The directory look-up on POSIX, through stat.
#include "toolbox/system/path_info.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "toolbox/system/system_path.h"

namespace parvex {

Status LookUpPath(std::string_view path, PathInfo& info) {
  // Reset first, so a missing path and a failed look-up both leave kMissing and size 0.
  info = PathInfo{};
  if (path.empty()) return kOk;
  std::optional<std::string> name = SystemPath(path);
  if (!name) return kOk;  // no file has such a name
  struct stat st;
  if (::stat(name->c_str(), &st) != 0) {
    // ENOTDIR means that a part of the path is not a directory, so nothing can stand below it.
    // stat follows links, so a link whose target is gone counts as missing too.
    if (errno == ENOENT || errno == ENOTDIR) return kOk;
    return SystemError(errno);
  }
  if (S_ISREG(st.st_mode)) {
    info.kind = PathKind::kRegular;
    info.size = static_cast<std::int64_t>(st.st_size);
  } else if (S_ISDIR(st.st_mode)) {
    info.kind = PathKind::kDirectory;
  } else {
    info.kind = PathKind::kOther;
  }
  return kOk;
}

}  // namespace parvex
