// Questions about a path that several steps ask before they open anything.
#pragma once

#include <cstdint>
#include <string_view>

namespace parvex {

// True when something of any kind (file, directory, device) stands at path.
bool FileExists(std::string_view path);
// True when path names a regular file (directories, devices, sockets and FIFOs do not count).
bool IsOrdinaryFile(std::string_view path);
// True when path itself is a symbolic link (it is not followed).
bool IsSymbolicLink(std::string_view path);
// True when path names a directory.
bool IsDirectory(std::string_view path);
// The size in bytes of the regular file at path, or -1 when there is none.
std::int64_t OrdinaryFileSize(std::string_view path);
// True when both paths name one and the same existing file, however each was written
// ("a.txt", "./a.txt", a link to it): the same device and inode.
bool SameExistingFile(std::string_view a, std::string_view b);

}  // namespace parvex
