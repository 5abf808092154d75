// Open-addressing table of keys with part of the hash of each group beside it.
#include "engine/key_groups.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/zeroed_array.h"

namespace parvex {
namespace {

std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

}  // namespace

std::uint64_t HashKey(std::string_view key) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ key.size();
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    h = (h ^ Load8(key.data() + i)) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  std::uint64_t tail = 0;
  if (i < key.size()) {
    if (key.size() >= 8) {
      tail = Load8(key.data() + key.size() - 8);  // the last 8 bytes, overlapping the words before
    } else {
      for (std::size_t k = 0; k < key.size(); ++k) tail |= std::uint64_t{static_cast<unsigned char>(key[k])} << (8 * k);
    }
  }
  h = (h ^ tail) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

bool KeyGroups::Build(EngineContext& ctx, bool skip_blank) {
  constexpr std::uint64_t kSkipped = 0;     // hash of a record left out (blank)
  constexpr std::uint64_t kLookAhead = 16;  // slots are prefetched this many records ahead
  std::uint64_t n = static_cast<std::uint64_t>(ctx.n);
  std::uint64_t n1 = static_cast<std::uint64_t>(ctx.n1);
  // Only File1's keys make groups, so the table is filled to four fifths at most.
  std::uint64_t slots = n1 + n1 / 4 + 16;
  auto slot_of = [slots](std::uint64_t h) { return (h & 0xFFFFFFFFull) * slots >> 32; };
  // A slot is 4 bytes: the group index + 1 in its low bits (0 = empty), as many as n1 needs,
  // and above them as much of the high half of the key's hash as they leave, so that a key
  // is compared only where the hash bits agree.
  const int group_bits = std::max(1, static_cast<int>(std::bit_width(n1)));
  const std::uint32_t group_mask =
      group_bits >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << group_bits) - 1;
  ZeroedArray<std::uint32_t> table(slots);
  groups_.clear();
  groups_.reserve(n1);  // pages only for the groups that come
  previous_.Reset(n + 1);
  // The records from i on with their hashes, taken kLookAhead records early for the prefetch.
  struct Ahead {
    std::uint64_t hash = kSkipped;
    std::string_view record;
  };
  Ahead ahead[kLookAhead];
  auto take = [&](std::uint64_t i, Ahead& a) {
    a = Ahead{};
    if (i > n) return true;
    if (!ctx.View(static_cast<std::int64_t>(i), a.record, "idblock")) return false;
    if (!(skip_blank && ctx.rec.IsBlank(a.record))) a.hash = HashKey(ctx.rec.Key(a.record)) | 1;  // never kSkipped
    return true;
  };
  for (std::uint64_t i = 1; i <= kLookAhead; ++i) {
    if (!take(i, ahead[i % kLookAhead])) return false;
  }
  for (std::uint64_t i = 1; i <= n; ++i) {
    Ahead current = ahead[i % kLookAhead];
    if (!take(i + kLookAhead, ahead[i % kLookAhead])) return false;
    std::uint64_t next = ahead[i % kLookAhead].hash;
    if (next != kSkipped) __builtin_prefetch(&table[slot_of(next)]);
    std::uint64_t h = current.hash;
    if (h == kSkipped) continue;
    std::string_view r = current.record;
    std::string_view key = ctx.rec.Key(r);
    std::uint32_t tag = static_cast<std::uint32_t>(h >> 32) & ~group_mask;
    std::uint64_t s = slot_of(h);
    bool grouped = true;
    while (true) {
      std::uint32_t& slot = table[s];
      std::uint32_t number = slot & group_mask;
      if (number == 0) {
        if (i > n1) {  // a key File1 lacks
          grouped = false;
          break;
        }
        groups_.push_back({static_cast<std::uint32_t>(i), 0});
        slot = static_cast<std::uint32_t>(groups_.size()) | tag;
        break;
      }
      if ((slot & ~group_mask) == tag) {
        std::string_view other;
        if (!ctx.View(groups_[number - 1].last, other, "idblock")) return false;
        if (ctx.rec.Key(other) == key) {
          previous_[i] = groups_[number - 1].last;
          groups_[number - 1].last = static_cast<std::uint32_t>(i);
          break;
        }
      }
      s = s + 1 == slots ? 0 : s + 1;
    }
    if (!grouped) continue;
    Group& group = groups_[(table[s] & group_mask) - 1];
    group.balance += ctx.rec.FileColumn(r) == '1' ? 1u : ~0u;  // ~0u: less one, modulo 2^32
  }
  return true;
}

}  // namespace parvex
