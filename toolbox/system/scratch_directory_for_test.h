// Test support: a fresh directory under the system's temporary directory, removed with all it
// holds when the object goes, with helpers to write, read and make its files and folders. It
// becomes the working directory only when asked (Enter), and the previous one comes back when
// it goes. WorkingDirectoryGuard puts the working directory back for tests that move it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace parvex {

class ScratchDirectory {
 public:
  // The directory's name starts with prefix and a dash.
  explicit ScratchDirectory(std::string_view prefix = "parvex") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    if (previous_) std::filesystem::current_path(*previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of name inside the directory (name itself when it is absolute).
  std::string File(std::string_view name) const { return (path_ / name).string(); }

  // Writes bytes into name (created or emptied, its folders made) and returns its path.
  std::string Write(std::string_view name, std::string_view bytes = "line\r\n") const {
    std::filesystem::path file = path_ / name;
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  std::string Read(std::string_view name) const { return ReadFile(path_ / name); }
  void MakeFolder(std::string_view name) const { std::filesystem::create_directories(path_ / name); }

  // Makes the directory, or a folder in it, the working directory; the working directory of
  // before the first call comes back when the object goes.
  void Enter(std::string_view folder = {}) {
    if (!previous_) previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_ / folder);
  }

  // The bytes of any file (empty when it cannot be read).
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
  std::optional<std::filesystem::path> previous_;
};

class WorkingDirectoryGuard {
 public:
  WorkingDirectoryGuard() : saved_(std::filesystem::current_path()) {}
  ~WorkingDirectoryGuard() {
    std::error_code ignored;
    std::filesystem::current_path(saved_, ignored);
  }
  WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
  WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

 private:
  std::filesystem::path saved_;
};

}  // namespace parvex
