// File identity on POSIX, through stat.
#include "toolbox/same_file.h"

#include <sys/stat.h>

#include <string>

namespace parvex {
namespace {

// Both paths go through stat, which follows links; an empty path or a failed stat makes the answer
// false.
bool StatPath(std::string_view path, struct stat& info) {
  std::string name(path);
  return !name.empty() && ::stat(name.c_str(), &info) == 0;
}

}  // namespace

bool SameExistingFile(std::string_view a, std::string_view b) {
  struct stat first, second;
  if (!StatPath(a, first) || !StatPath(b, second)) return false;
  // Inode numbers are unique only within one device.
  return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace parvex
