// The fuzzers' private directory.
#include "fuzz/scratch_files.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_check.h"

namespace parvex::fuzzing {
namespace {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "parvex-fuzz-XXXXXX").string();
    Require(::mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made");
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

ScratchDirectory& Directory() {
  static ScratchDirectory directory;
  return directory;
}

}  // namespace

const std::string& ScratchDirectoryPath() { return Directory().path(); }

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
  std::string path = ScratchDirectoryPath() + "/" + std::string(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  Require(out.good(), "a scratch file can be written");
  return path;
}

InScratchDirectory::InScratchDirectory() : previous_(std::filesystem::current_path().string()) {
  Require(::chdir(ScratchDirectoryPath().c_str()) == 0, "the scratch directory can be entered");
}

InScratchDirectory::~InScratchDirectory() {
  Require(::chdir(previous_.c_str()) == 0, "the previous working directory comes back");
}

}  // namespace parvex::fuzzing
