// Turning a typed folder name into the path to change to.
#include "shell/dir_name.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace parvex {
namespace {

// Works on text alone: ResolveDirEntry never looks at the disk, so ".." stays in the path as
// typed. The first character of the entry picks the base, Join attaches the rest to it with one
// separator, and trailing separators are cut last, whichever way the path was built. HomeFolder
// supplies the home text that callers pass in.
constexpr char kSeparator = '/';
constexpr char kHomeMark = '~';

std::string Join(std::string_view folder, std::string_view rest) {
  std::string path(folder);
  if (rest.empty()) return path;
  if (path.empty() || path.back() != kSeparator) path.push_back(kSeparator);
  path.append(rest);
  return path;
}

// Stopping at one character keeps the root: "//" ends as "/", not as an empty text.
void DropTrailingSeparators(std::string& path) {
  while (path.size() > 1 && path.back() == kSeparator) path.pop_back();
}

}  // namespace

std::string ResolveDirEntry(std::string_view entry, std::string_view current,
                            std::string_view home) {
  std::string path;
  if (!entry.empty() && entry.front() == kSeparator) {
    path = std::string(entry);
  } else if (!entry.empty() && entry.front() == kHomeMark &&
             (entry.size() == 1 || entry[1] == kSeparator)) {
    std::string_view rest = entry.substr(1);
    while (!rest.empty() && rest.front() == kSeparator) rest.remove_prefix(1);
    path = Join(home, rest);
  } else {
    path = Join(current, entry);
  }
  DropTrailingSeparators(path);
  return path;
}

std::string HomeFolder() {
  // A HOME that is set but empty counts as not set.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

}  // namespace parvex
