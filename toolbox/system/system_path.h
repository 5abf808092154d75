// A path as the system's calls take it: a NUL-terminated string. The system reads such a
// string only up to its first NUL byte, so a name holding one would silently stand for
// another, shorter name (and a file made from it could overwrite that one). Such a name
// names no file: every call that hands a path to the system goes through SystemPath.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace parvex {

// The path as a string for the system, or nothing when it holds a NUL byte.
inline std::optional<std::string> SystemPath(std::string_view path) {
  if (path.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(path);
}

}  // namespace parvex
