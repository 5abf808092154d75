// For tests: the profile the build made, its bytes, and small changes of them for the cases a
// test needs.
#pragma once

#include <cstdint>
#include <string>

#include "shell/profile_layout.h"
#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {

inline std::string BuiltProfilePath() {
  return std::string(PARVEX_BINARY_DIR) + "/app/" + std::string(profile_layout::kFileName);
}

inline std::string BuiltProfileBytes() { return ScratchDirectory::ReadFile(BuiltProfilePath()); }

inline int WordAt(const std::string& bytes, std::size_t offset) {
  return profile_layout::ReadWord(reinterpret_cast<const std::uint8_t*>(bytes.data()) + offset);
}

inline void PutWord(std::string& bytes, std::size_t offset, int value) {
  profile_layout::WriteWord(reinterpret_cast<std::uint8_t*>(bytes.data()) + offset, value);
}

// Byte offset of a field of record r (1-based).
inline std::size_t RecordOffset(int r, int field = 0) {
  return profile_layout::kHeaderLength + static_cast<std::size_t>(r - 1) *
                                             profile_layout::kRecordLength + field;
}

// Sets record r's current value (line characters 40-42 and offset 45) and its other value.
inline void PutValues(std::string& bytes, int r, const std::string& current,
                      const std::string& other) {
  bytes.replace(RecordOffset(r, profile_layout::kLineValueOffset), 3, current);
  bytes.replace(RecordOffset(r, profile_layout::kCurrentValueOffset), 3, current);
  bytes.replace(RecordOffset(r, profile_layout::kOtherValueOffset), 3, other);
}

}  // namespace parvex
