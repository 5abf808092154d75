// Groups the records of the record array by their key in one pass, without sorting: for each
// distinct key its first element and how many records each file holds, and for each element
// its group.
//
// File1's keys are hashed on worker threads, a block of elements at a time; the calling
// thread files each hash in an open-addressing table while the next block is hashed. File2's
// keys are then hashed and looked up in the finished table on the worker threads. A record whose
// hash meets a slot with the same high half in its probe run is taken to hold that slot's key,
// and every grouped record is compared with its group's first record (on worker threads, a
// block behind the filing); should any two differ, the groups are built again comparing the
// keys themselves, so the groups never depend on the hash.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"
#include "engine/parallel_pieces.h"
#include "engine/zeroed_array.h"

namespace parvex {

// A 64-bit hash of a key, the same on every machine of one byte order.
std::uint64_t HashKey(std::string_view key);

class KeyGroups {
 public:
  struct Group {
    std::uint32_t first = 0;  // the group's first element (a File1 record)
    std::uint32_t file1 = 0;  // occurrences in File1
    std::uint32_t file2 = 0;  // occurrences in File2
  };
  using Hasher = std::uint64_t (*)(std::string_view key);

  // Groups elements 1..n by the keys of File1 (elements 1..n1), leaving out blank records when
  // skip_blank; a File2 record whose key File1 lacks belongs to no group. False when the run
  // stopped (Esc, or a failed fetch, shown under "idblock"). hash is for tests that make keys
  // collide.
  bool Build(EngineContext& ctx, bool skip_blank, Hasher hash = HashKey);
  const std::vector<Group>& groups() const { return groups_; }
  std::vector<Group>& groups() { return groups_; }
  // The group of each element, as an index into groups() plus one; 0 for none. Identification
  // takes it over for its marks.
  ZeroedArray<std::uint32_t>& group_of() { return group_of_; }
  // Whether the last Build met two different keys taken for one (their hashes alike) and so
  // grouped again by comparing keys.
  bool compared_keys() const { return compared_keys_; }

 private:
  // The elements hashed and filed at a time among n.
  static std::int64_t HashBlockFor(std::int64_t n);
  bool File(EngineContext& ctx, bool skip_blank, Hasher hash, bool compare_keys, bool& same);
  void CheckSameKeys(EngineContext& ctx, std::int64_t first, std::int64_t last,
                     const std::uint32_t* group_at, std::atomic<bool>& differ,
                     FailedElement& failed) const;
  void CheckKeysOf(EngineContext& ctx, std::int64_t first, std::int64_t last,
                   const std::uint32_t* group_at, std::atomic<bool>& differ, FailedElement& failed) const;
  // The groups and their counts from the firsts and each element's group.
  void CountGroups(std::int64_t n1, std::int64_t n);

  std::vector<Group> groups_;
  std::vector<std::uint32_t> firsts_;  // while filing: each group's first element
  ZeroedArray<std::uint32_t> group_of_;
  bool compared_keys_ = false;
};

}  // namespace parvex
