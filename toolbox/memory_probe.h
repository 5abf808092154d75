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

// Reads MemAvailable from /proc/meminfo; falls back to the physical page count.
class SystemMemoryProbe : public MemoryProbe {
 public:
  std::int64_t Obtainable() const override;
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
