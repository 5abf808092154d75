// Groups the records of the record array by their key in one pass, without sorting: for each
// distinct key the chain of its records in element order (File1's occurrences, then File2's,
// each in line order) and how many each file holds.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"
#include "engine/zeroed_array.h"

namespace parvex {

// A 64-bit hash of a key, the same on every machine of one byte order.
std::uint64_t HashKey(std::string_view key);

class KeyGroups {
 public:
  struct Group {
    std::uint32_t last = 0;     // the group's last element; earlier ones through previous()
    std::uint32_t balance = 0;  // occurrences in File1 less those in File2, modulo 2^32

    // Every group has a File1 occurrence, and File2's elements come after File1's.
    bool InBothFiles(std::uint32_t n1) const { return last > n1; }
    bool SameCountInBoth() const { return balance == 0; }
  };

  // Groups elements 1..n by the keys of File1 (elements 1..n1), leaving out blank records when
  // skip_blank; a File2 record whose key File1 lacks belongs to no group. False on a failed
  // fetch.
  bool Build(EngineContext& ctx, bool skip_blank);
  const std::vector<Group>& groups() const { return groups_; }
  // The element before this one with the same key, or 0.
  std::uint32_t previous(std::uint32_t element) const { return previous_[element]; }

 private:
  std::vector<Group> groups_;
  ZeroedArray<std::uint32_t> previous_;
};

}  // namespace parvex
