// Reading help lines from the profile file.
#include "shell/profile_help.h"

#include <algorithm>
#include <cstdint>

#include "toolbox/system/file_handle.h"
#include "toolbox/system/file_tests.h"

namespace parvex {

namespace layout = profile_layout;

// Serves help topics by opening the profile file anew at each ReadLines call, so no text is cached
// and a file removed after loading gives an error status. ReadLines turns a line number into a
// byte offset, reads no further than the end of the file and cuts the bytes into padded lines.
bool ProfileHelpText::Available() const {
  return !profile_.path.empty() && IsOrdinaryFile(profile_.path);
}

Status ProfileHelpText::ReadLines(int first, int count, std::vector<std::string>& lines) const {
  lines.clear();
  if (first < 0 || count <= 0) return kOk;
  FileHandle file;
  if (Status s = file.Open(profile_.path, OpenMode::kRead); s != kOk) return s;
  std::int64_t size = 0;
  if (Status s = file.Size(size); s != kOk) return s;
  const std::int64_t start =
      profile_.help_base() + std::int64_t{first} * layout::kHelpLineLength;
  // Past this check size - start is positive; a negative difference would turn into a huge length
  // in the cast below.
  if (profile_.help_base() < 0 || start >= size) return kOk;
  const std::int64_t wanted = std::int64_t{count} * layout::kHelpLineLength;
  const auto length = static_cast<std::size_t>(std::min(wanted, size - start));
  std::string bytes(length, ' ');
  if (Status s = file.Seek(start); s != kOk) return s;
  std::size_t got = 0;
  if (Status s = file.ReadFully(bytes.data(), length, got); s != kOk) return s;
  bytes.resize(got);
  for (std::size_t at = 0; at < bytes.size(); at += layout::kHelpLineLength) {
    std::string line = bytes.substr(at, layout::kHelpLineLength);
    line.resize(layout::kHelpLineLength, ' ');
    lines.push_back(std::move(line));
  }
  return kOk;
}

}  // namespace parvex
