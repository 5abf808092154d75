// The running program's path from /proc/self/exe.
#include "toolbox/system/program_path.h"

#include <unistd.h>

#include <algorithm>

namespace parvex {
namespace {

// Reads the kernel's link to the running executable and lays the path into a fixed-width buffer,
// which changes only once the whole path is known to fit.
constexpr const char* kOwnExecutable = "/proc/self/exe";
constexpr std::size_t kPathCapacity = 4096;

}  // namespace

int ProgramPath(std::string& buffer) {
  std::string path(kPathCapacity, '\0');
  ssize_t n = ::readlink(kOwnExecutable, path.data(), path.size());
  // readlink cuts a long path silently, so a result filling all 4096 bytes counts as failure.
  if (n <= 0 || static_cast<std::size_t>(n) >= path.size()) return 0;
  path.resize(static_cast<std::size_t>(n));
  if (path.size() > buffer.size()) return 0;
  std::fill(std::copy(path.begin(), path.end(), buffer.begin()), buffer.end(), ' ');
  return static_cast<int>(path.size());
}

}  // namespace parvex
