// The fuzzers' private directory.
#include "fuzz/scratch_files.h"

#include <unistd.h>

#include <filesystem>

#include "fuzz/fuzz_check.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex::fuzzing {
namespace {

// Hands out one scratch directory per process and a guard that works inside it. The function-local
// static makes the directory at the first call and destroys it at normal exit, and both the path
// and the file writer go through it. Guards have to end in the reverse order of their making,
// since each goes back to the directory it found.
ScratchDirectory& Directory() {
  static ScratchDirectory directory("parvex-fuzz");
  return directory;
}

}  // namespace

const std::string& ScratchDirectoryPath() {
  static const std::string path = Directory().path().string();
  return path;
}

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
  std::string path = Directory().Write(name, bytes);
  std::error_code error;
  // With an error code, file_size reports a failure instead of throwing; && makes sure error is
  // read only after that call has set it.
  Require(std::filesystem::file_size(path, error) == bytes.size() && !error,
          "a scratch file can be written");
  return path;
}

// previous_ is filled before the body changes directory, and current_path gives an absolute path,
// so it still leads back afterwards.
InScratchDirectory::InScratchDirectory() : previous_(std::filesystem::current_path().string()) {
  Require(::chdir(ScratchDirectoryPath().c_str()) == 0, "the scratch directory can be entered");
}

InScratchDirectory::~InScratchDirectory() {
  Require(::chdir(previous_.c_str()) == 0, "the previous working directory comes back");
}

}  // namespace parvex::fuzzing
