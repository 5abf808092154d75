// The memory still obtainable for the line store, asked of the system behind one interface
// so that tests can set the figure they need.
#pragma once

#include <cstdint>

namespace parvex {

class MemoryProbe {
 public:
  virtual ~MemoryProbe() = default;
  // Bytes the program can still obtain.
  virtual std::int64_t Obtainable() const = 0;
};

// Reads MemAvailable from /proc/meminfo (or the free page count where that is missing), no
// more than what the address-space limit (RLIMIT_AS) leaves beside the process's size, once,
// and keeps the figure until Refresh: the system's figure moves from moment to moment, and a
// budget worked out from one reading must still fit when the array is created a moment later.
class SystemMemoryProbe : public MemoryProbe {
 public:
  SystemMemoryProbe() { Refresh(); }
  std::int64_t Obtainable() const override { return bytes_; }
  void Refresh();

 private:
  std::int64_t bytes_ = 0;
};

// A figure set by hand, for tests.
class FixedMemoryProbe : public MemoryProbe {
 public:
  explicit FixedMemoryProbe(std::int64_t bytes) : bytes_(bytes) {}
  std::int64_t Obtainable() const override { return bytes_; }
  void Set(std::int64_t bytes) { bytes_ = bytes; }

 private:
  std::int64_t bytes_;
};

}  // namespace parvex
