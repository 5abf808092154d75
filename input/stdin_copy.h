// The text of standard input, copied into a private temporary file so that it can be checked,
// pre-scanned and loaded by name like any file, as often as a comparison needs.
//
// The copy is made with mode 0600 in the system's temporary folder (TMPDIR, else /tmp), or in
// a folder given for tests. Its name is removed at once, so that no end of the program, not
// even one by a signal, leaves it behind; the open descriptor keeps the file, and path() names
// it through /proc/self/fd. Where /proc is missing the name is kept and the destructor
// removes it. Messages and listings should name the file "-" (kStandardInputLabel), never by
// this path.
#pragma once

#include <string>
#include <string_view>

#include "toolbox/system/file_handle.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr std::string_view kStandardInputLabel = "-";
// The step the fatal-error box names when standard input could not be copied.
constexpr std::string_view kStandardInputStep = "StdinCopy";

class StdinCopy {
 public:
  StdinCopy() = default;
  ~StdinCopy();
  StdinCopy(const StdinCopy&) = delete;
  StdinCopy& operator=(const StdinCopy&) = delete;

  // Copies everything that can be read from fd, to its end, into a new temporary file in
  // folder (empty: the system's temporary folder). A copy made before is removed first. On a
  // failure nothing is left behind and made() is false.
  Status Make(int fd, const std::string& folder = "");
  bool made() const { return file_.is_open(); }
  // The path that opens the copy (valid while this object lives).
  const std::string& path() const { return path_; }

 private:
  void Remove();

  FileHandle file_;
  std::string path_;
  std::string name_;  // the file's own name while it still has one
};

}  // namespace parvex
