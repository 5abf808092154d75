// VerifyFile: the checks a file passes before it is loaded or read as a response file. It
// must exist, be an ordinary file holding a complete line (more than two bytes, or one
// character and a line feed), and start like a DOS text file: the first line feed of its
// first 258 bytes ends the first line, and no carriage return stands in that line except
// directly before the line feed. The checks apply to the file's text: after a byte-order
// mark, and turned into UTF-8 when the mark says UTF-16 (text_encoding.h).
//
// The verdict comes with the message that names the file; showing it is the caller's job.
// Failures of the system's calls go to Host::Fail and the check goes on with what it has.
#pragma once

#include <string>
#include <string_view>

#include "toolbox/system/file_system.h"
#include "toolbox/system/host.h"

namespace parvex {

enum class VerifyOutcome {
  kValid,
  kMissing,     // " does not exist. "
  kVoid,        // " is void of valid data."  (2 bytes or fewer, or not an ordinary file)
  kNotText,     // " is not a DOS ASCII file."
  kSameName,    // "  Filenames can not be the same."  (full screen only)
};

struct FileVerdict {
  VerifyOutcome outcome = VerifyOutcome::kValid;
  std::string message;  // empty when valid
  bool valid() const { return outcome == VerifyOutcome::kValid; }
};

// The command-line check. A failed size look-up is reported as "Verify", a failed open or
// read of the sample as "VerifyFile".
// The files are those of files (the real file system unless told).
FileVerdict VerifyFile(std::string_view name, Host& host, FileSystem& files = PosixFileSystem());

// The full-screen check: refuses name when it equals other_name (empty for the first file);
// a failed size look-up is reported as "DirService".
FileVerdict VerifyFile(std::string_view name, std::string_view other_name, Host& host,
                       FileSystem& files = PosixFileSystem());

// "File " + '"' + name without trailing blanks + '"' + the ending of outcome.
std::string VerifyMessage(std::string_view name, VerifyOutcome outcome);

}  // namespace parvex
