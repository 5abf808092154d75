// Files for the fuzz targets: one private directory under the temporary directory for the
// whole run of the fuzzer, made at the first use and removed with its files at exit. The
// targets hand the code under test real files, because that code reads files by name.
#pragma once

#include <string>
#include <string_view>

namespace parvex::fuzzing {

// Writes bytes into the file name of the directory (created or emptied) and returns its path.
std::string WriteScratchFile(std::string_view name, std::string_view bytes);

// The directory itself.
const std::string& ScratchDirectoryPath();

// Makes the scratch directory the working directory while it lives, and puts the previous
// one back afterwards (libFuzzer writes its own files relative to that one).
class InScratchDirectory {
 public:
  InScratchDirectory();
  ~InScratchDirectory();
  InScratchDirectory(const InScratchDirectory&) = delete;
  InScratchDirectory& operator=(const InScratchDirectory&) = delete;

 private:
  std::string previous_;
};

}  // namespace parvex::fuzzing
