// For tests: what a directory holds (every entry below it: kind, permissions, size, time of
// last change and, for files up to 1 GB, a digest of the bytes), so that a test can show that a run
// created, removed or changed nothing. FIFOs and devices are listed but never opened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <tuple>

namespace parvex::testing_util {

struct EntryState {
  std::filesystem::file_type kind = std::filesystem::file_type::none;
  std::filesystem::perms permissions = std::filesystem::perms::none;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type changed;
  std::uint64_t digest = 0;

  friend bool operator==(const EntryState& a, const EntryState& b) {
    return std::tie(a.kind, a.permissions, a.size, a.changed, a.digest) ==
           std::tie(b.kind, b.permissions, b.size, b.changed, b.digest);
  }
};

using DirectorySnapshot = std::map<std::string, EntryState>;

inline std::uint64_t DigestOfFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a
  char block[65536];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      h = (h ^ static_cast<unsigned char>(block[i])) * 0x100000001B3ull;
    }
  }
  return h;
}

// Files larger than this (sparse giants) are known by their size and time alone.
constexpr std::uintmax_t kLargestDigestedFile = std::uintmax_t{1} << 30;

inline DirectorySnapshot SnapshotDirectory(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  DirectorySnapshot snapshot;
  snapshot["."] = {fs::file_type::directory, fs::status(root).permissions(), 0, fs::last_write_time(root), 0};
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    EntryState state;
    fs::file_status status = entry.symlink_status();
    state.kind = status.type();
    state.permissions = status.permissions();
    if (state.kind == fs::file_type::regular) {
      state.size = entry.file_size();
      if (state.size <= kLargestDigestedFile) state.digest = DigestOfFile(entry.path());
    }
    if (state.kind == fs::file_type::regular || state.kind == fs::file_type::directory) {
      state.changed = entry.last_write_time();
    }
    snapshot[fs::relative(entry.path(), root).string()] = state;
  }
  return snapshot;
}

// The names whose entries differ between two snapshots (added, removed or changed).
inline std::string DifferingEntries(const DirectorySnapshot& before, const DirectorySnapshot& after) {
  std::string names;
  for (const auto& [name, state] : before) {
    auto found = after.find(name);
    if (found == after.end() || !(found->second == state)) names += " " + name;
  }
  for (const auto& [name, state] : after) {
    if (!before.count(name)) names += " " + name;
  }
  return names;
}

}  // namespace parvex::testing_util
