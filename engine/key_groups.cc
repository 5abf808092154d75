// Open-addressing table of keys with the 64-bit hash of each group beside it.
#include "engine/key_groups.h"

#include <cstring>

namespace parvex {
namespace {

std::uint64_t HashKey(std::string_view key) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, key.data() + i, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  std::uint64_t tail = 0;
  if (i < key.size()) std::memcpy(&tail, key.data() + i, key.size() - i);  // an empty key may have no data
  h = (h ^ tail) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

}  // namespace

bool KeyGroups::Build(EngineContext& ctx, bool skip_blank) {
  constexpr std::uint64_t kSkipped = 0;     // hash of a record left out (blank)
  constexpr std::uint64_t kLookAhead = 16;  // slots are prefetched this many records ahead
  std::uint64_t n = static_cast<std::uint64_t>(ctx.n);
  std::uint64_t slots = 16;
  while (slots < n + n / 2) slots *= 2;
  struct Slot {
    std::uint32_t group;  // group index + 1; 0 = empty
    std::uint32_t tag;    // high half of the key's hash
  };
  std::vector<Slot> table(slots, Slot{0, 0});
  groups_.clear();
  previous_.assign(n + 1, 0);
  // Hashes of the records from i on, computed kLookAhead records early for the prefetch.
  std::uint64_t ahead[kLookAhead] = {};
  auto hash_of = [&](std::uint64_t i, std::uint64_t& h) {
    h = kSkipped;
    if (i > n) return true;
    std::string_view r;
    if (!ctx.View(static_cast<std::int64_t>(i), r, "idblock")) return false;
    if (!(skip_blank && ctx.rec.IsBlank(r))) h = HashKey(ctx.rec.Key(r)) | 1;  // never kSkipped
    return true;
  };
  for (std::uint64_t i = 1; i <= kLookAhead; ++i) {
    if (!hash_of(i, ahead[i % kLookAhead])) return false;
  }
  for (std::uint64_t i = 1; i <= n; ++i) {
    std::uint64_t h = ahead[i % kLookAhead];
    if (!hash_of(i + kLookAhead, ahead[i % kLookAhead])) return false;
    std::uint64_t next = ahead[i % kLookAhead];
    if (next != kSkipped) __builtin_prefetch(&table[next & (slots - 1)]);
    if (h == kSkipped) continue;
    std::string_view r;
    if (!ctx.View(static_cast<std::int64_t>(i), r, "idblock")) return false;
    std::string_view key = ctx.rec.Key(r);
    std::uint32_t tag = static_cast<std::uint32_t>(h >> 32);
    std::uint64_t s = h & (slots - 1);
    while (true) {
      Slot& slot = table[s];
      if (slot.group == 0) {
        groups_.push_back({static_cast<std::uint32_t>(i), 0, 0});
        slot = Slot{static_cast<std::uint32_t>(groups_.size()), tag};
        break;
      }
      if (slot.tag == tag) {
        std::string_view other;
        if (!ctx.View(groups_[slot.group - 1].last, other, "idblock")) return false;
        if (ctx.rec.Key(other) == key) {
          previous_[i] = groups_[slot.group - 1].last;
          groups_[slot.group - 1].last = static_cast<std::uint32_t>(i);
          break;
        }
      }
      s = (s + 1) & (slots - 1);
    }
    Group& group = groups_[table[s].group - 1];
    (ctx.rec.FileColumn(r) == '1' ? group.file1 : group.file2) += 1;
  }
  return true;
}

}  // namespace parvex
