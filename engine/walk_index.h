// What the searches of the walk ask of the record array, answered from sets built in one pass
// and kept up to date as the walk stores records: the ticked records, the paired ones, the
// places where partner numbers stop rising by one, and for each key with ambiguous records
// the ambiguous records that are left. Each answer costs a few word reads, so no search
// rescans the records it passed over before, whatever the shape of the files.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/engine_context.h"
#include "engine/key_groups.h"
#include "engine/successor_set.h"

namespace parvex {

class WalkIndex : public StoreWatcher {
 public:
  // hash: the hash of a key (tests make keys collide).
  explicit WalkIndex(EngineContext& ctx, KeyGroups::Hasher hash = HashKey) : ctx_(ctx), hash_(hash) {}

  // Reads elements 1..n once; false when a fetch failed (the run has stopped).
  bool Build();
  void Stored(std::int64_t element, std::string_view record) override;
  void Processed(std::int64_t element) override;

  // The first ticked element in start..limit; limit + 1 when there is none.
  std::int64_t NextTicked(std::int64_t start, std::int64_t limit);
  // The first paired element in start..limit; limit + 1 when there is none.
  std::int64_t NextPaired(std::int64_t start, std::int64_t limit);
  // The last element of the run from start whose partner numbers rise by one, the first of
  // them taken as first_partner; limit when the run reaches it.
  std::int64_t ContigEnd(std::int64_t start, std::int64_t first_partner, std::int64_t limit);
  // The first ambiguous element in start..end with the key of the ambiguous element given
  // (start..end lies in the other file); 0 when there is none, -1 when the element given was
  // not ambiguous when the index was built.
  std::int64_t NextSameAmbiguous(std::int64_t element, std::int64_t start, std::int64_t end);

 private:
  std::int64_t PartnerAt(std::int64_t element) const;
  void MarkLink(std::int64_t element, std::int64_t partner, std::int64_t next_partner);
  // The runs of rising partners once element's partner reads partner (0: none).
  void NotePartner(std::int64_t element, std::int64_t partner);
  static bool Bit(const std::vector<std::uint64_t>& bits, std::int64_t i) {
    return (bits[static_cast<std::size_t>(i) >> 6] >> (i & 63) & 1u) != 0;
  }
  static void SetBit(std::vector<std::uint64_t>& bits, std::int64_t i, bool on) {
    std::uint64_t mask = std::uint64_t{1} << (i & 63);
    std::uint64_t& word = bits[static_cast<std::size_t>(i) >> 6];
    word = on ? word | mask : word & ~mask;
  }
  bool WasAmbiguous(std::int64_t element) const {
    return (ambiguous_bits_[static_cast<std::size_t>(element) >> 6] >> (element & 63) & 1u) != 0;
  }
  static constexpr std::uint32_t kNoGroup = 0xFFFFFFFF;
  // Calls visit(element) for each ambiguous element in element order while it answers true;
  // false when one answered false.
  template <typename Visit>
  bool EachAmbiguous(Visit&& visit) const {
    for (std::size_t w = 0; w < ambiguous_bits_.size(); ++w) {
      for (std::uint64_t bits = ambiguous_bits_[w]; bits != 0; bits &= bits - 1) {
        if (!visit(static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))))) return false;
      }
    }
    return true;
  }
  bool GroupAmbiguous();
  // The first pass: the groups and their counts, filed by hash; same tells whether every key
  // proved equal to its group's first. False when the run stopped.
  bool CountByHashes(bool& same);
  // The second pass after CountByHashes: each group's elements laid out in element order.
  bool PlaceByHashes();
  // The two passes comparing the keys of equal hashes.
  bool CountByKeys();
  bool PlaceByKeys();
  bool EachAmbiguousBlock(
      const std::function<bool(const std::vector<std::uint32_t>&, const std::vector<std::uint64_t>&)>& visit);
  std::uint32_t GroupOfHash(std::uint64_t hash, std::uint32_t first);
  void ClearGroups();
  // Reports the element a worker could not read; the answer of reading it again (false).
  bool ReportFailed(const FailedElement& failed);
  // The group of a key (its hash given); kNoGroup when none has it, unless first (an element
  // holding the key) is given: then a new group of first's.
  std::uint32_t GroupOfKey(std::string_view key, std::uint64_t hash, std::uint32_t first);
  // The group in the table's probe run of hash that same(group) accepts; kNoGroup when none.
  template <typename Same>
  std::uint32_t FindGroup(std::uint64_t hash, const Same& same) const;
  void InsertSlot(std::uint64_t hash, std::uint32_t group);
  std::uint32_t AddGroup(std::uint64_t hash, std::uint32_t first);
  // The group of the key of an element ambiguous when the index was built.
  std::uint32_t GroupOfAmbiguous(std::string_view key);
  // Where the ambiguous element (with its key) lies among its group's elements.
  std::size_t PositionOf(std::int64_t element, std::string_view key);

  EngineContext& ctx_;
  KeyGroups::Hasher hash_;
  SuccessorSet ticked_;
  SuccessorSet paired_;
  SuccessorSet broken_;  // element j: the partner of j + 1 is not the partner of j plus one
  std::vector<std::uint64_t> has_partner_;  // a bit per element: its partner number is not 0
  // The records ambiguous when the index was built, by key: the elements of each group in
  // element order, and which are still ambiguous. A group is found from the key by a table
  // that holds a slot for each of the few distinct keys, not for each record.
  std::vector<std::uint64_t> ambiguous_bits_;
  std::vector<std::uint32_t> group_elements_;
  std::vector<std::uint32_t> group_start_;
  std::vector<std::uint32_t> group_first_;  // each group's first element, for the key check
  std::vector<std::uint64_t> group_hash_;   // each group's hash (kept when grouped by hashes)
  bool by_hash_ = false;                    // the groups were told apart by hashes alone
  std::vector<std::uint32_t> key_slots_;    // group + 1 in the bits of group_mask_, hash bits above; 0 = empty
  std::uint32_t group_mask_ = 0;
  SuccessorSet left_;  // positions in group_elements_ still ambiguous
};

}  // namespace parvex
