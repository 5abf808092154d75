// Copying standard input into a temporary file.
#include "input/stdin_copy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace parvex {
namespace {

// Makes a named temporary file, copies the descriptor into it to its end, then tries to swap the
// name for a path through the open descriptor. The members record how far that got: name_ is set
// only while there is a name to unlink, and file_ stays open for as long as the copy is in use.
constexpr std::size_t kCopyBlock = 1 << 16;
constexpr std::string_view kNamePattern = "parvex-stdin-XXXXXX";
constexpr std::string_view kOpenFilesFolder = "/proc/self/fd/";

std::string TemporaryFolder(const std::string& folder) {
  if (!folder.empty()) return folder;
  std::error_code ignored;
  std::filesystem::path system = std::filesystem::temp_directory_path(ignored);
  return system.empty() ? std::string("/tmp") : system.string();
}

Status CopyAll(int from, FileHandle& to) {
  std::vector<char> block(kCopyBlock);
  for (;;) {
    ssize_t got = ::read(from, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemError(errno);
    if (got == 0) return kOk;
    std::size_t written = 0;
    Status s = to.Write(block.data(), static_cast<std::size_t>(got), written);
    if (s != kOk) return s;
  }
}

}  // namespace

StdinCopy::~StdinCopy() { Remove(); }

void StdinCopy::Remove() {
  if (!name_.empty()) ::unlink(name_.c_str());
  name_.clear();
  path_.clear();
  (void)file_.Close();  // the copy is removed already
}

Status StdinCopy::Make(int fd, const std::string& folder) {
  Remove();
  std::string name = TemporaryFolder(folder) + "/" + std::string(kNamePattern);
  // mkostemp writes the chosen name over the X's in place, so from here on name holds the real
  // file name.
  int made = ::mkostemp(name.data(), O_CLOEXEC);  // mode 0600
  if (made < 0) return SystemError(errno);
  file_ = FileHandle(made);
  name_ = name;
  Status s = CopyAll(fd, file_);
  if (s != kOk) {
    Remove();
    return s;
  }
  std::string by_descriptor = std::string(kOpenFilesFolder) + std::to_string(made);
  // The descriptor's path is tested before the name is given up. If either call fails, name_ stays
  // set and Remove unlinks the file later.
  if (::access(by_descriptor.c_str(), R_OK) == 0 && ::unlink(name_.c_str()) == 0) {
    name_.clear();
    path_ = by_descriptor;
  } else {
    path_ = name_;
  }
  return kOk;
}

}  // namespace parvex
