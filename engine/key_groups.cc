// Open-addressing table of keys; hashes made on worker threads a block at a time.
#include "engine/key_groups.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/fresh_pages.h"
#include "engine/parallel_pieces.h"
#include "engine/zeroed_array.h"

namespace parvex {
namespace {

constexpr std::uint64_t kSkipped = 0;              // hash of a record left out (blank)
constexpr std::uint64_t kLookAhead = 16;           // slots are prefetched this many records ahead
constexpr std::int64_t kHashBlock = 1 << 16;       // elements hashed before they are filed
constexpr std::int64_t kSmallestPiece = 1 << 13;   // elements worth a thread of their own
constexpr std::size_t kDifferCheckEvery = 1 << 12;  // elements between looks at the other pieces

std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The open-addressing table File1's keys are filed in.
struct Slot {
  std::uint32_t group;  // group index + 1; 0 = empty
  std::uint32_t tag;    // high half of the key's hash
};
struct KeyTable {
  explicit KeyTable(std::uint64_t count) : slots(count), size(count) {}
  std::uint64_t SlotOf(std::uint64_t h) const { return (h & 0xFFFFFFFFull) * size >> 32; }
  std::uint64_t After(std::uint64_t s) const { return s + 1 == size ? 0 : s + 1; }
  // The slot of the key whose hash is h: the first in its probe run with h's tag that same
  // accepts (same(group)), else the empty slot that ends the run. Filing and looking up probe
  // alike, so a lookup finds the slot its key was filed in.
  template <typename Same>
  [[gnu::always_inline]] std::uint64_t Find(std::uint64_t h, const Same& same) const {
    const std::uint32_t tag = static_cast<std::uint32_t>(h >> 32);
    std::uint64_t s = SlotOf(h);
    for (; slots[s].group != 0; s = After(s)) {
      if (slots[s].tag == tag && same(slots[s].group)) break;
    }
    return s;
  }
  ZeroedArray<Slot> slots;
  std::uint64_t size;
};

// Looks File2's elements up in the finished table, on the workers: each gets the group of the
// File1 key it holds (none when File1 lacks it), and is checked against that group's first
// record unless keys are compared while probing.
struct SecondFileLookUp {
  EngineContext& ctx;
  const KeyTable& table;
  const std::vector<std::uint32_t>& firsts;
  ZeroedArray<std::uint32_t>& group_of;
  KeyGroups::Hasher hash;
  bool skip_blank;
  bool compare_keys;
  std::atomic<bool>& differ;
  FailedElement& failed;

  static constexpr std::int64_t kBatch = 32;  // hashed and their slots fetched, then looked up

  void operator()(std::int64_t first, std::int64_t last) const {
    std::uint64_t hashes[kBatch];
    std::string_view records[kBatch];
    std::uint32_t groups[kBatch];
    for (std::int64_t at = first; at <= last; at += kBatch) {
      const std::int64_t count = std::min(kBatch, last - at + 1);
      if (!HashBatch(at, count, hashes, records)) return;
      for (std::int64_t k = 0; k < count; ++k) {
        groups[k] = 0;
        if (hashes[k] != kSkipped && !FindGroup(at + k, hashes[k], records[k], groups[k])) return;
        if (groups[k] != 0) group_of[static_cast<std::size_t>(at + k)] = groups[k];
      }
      if (!compare_keys && !differ && !CheckBatch(at, count, records, groups)) return;
    }
  }

  bool HashBatch(std::int64_t at, std::int64_t count, std::uint64_t* hashes, std::string_view* records) const {
    for (std::int64_t k = 0; k < count; ++k) {
      hashes[k] = kSkipped;
      if (!ctx.store.Peek(kRecordArray, at + k, records[k]).ok()) {
        failed.Note(at + k);
        return false;
      }
      if (skip_blank && ctx.rec.IsBlank(records[k])) continue;
      hashes[k] = hash(ctx.rec.Key(records[k])) | 1;
      __builtin_prefetch(&table.slots[table.SlotOf(hashes[k])]);
    }
    return true;
  }

  // The group's first record, or false (noted) when it cannot be read.
  bool FirstOf(std::uint32_t group, std::int64_t element, std::string_view& head) const {
    if (ctx.store.Peek(kRecordArray, firsts[group - 1], head).ok()) return true;
    failed.Note(element);
    return false;
  }

  // The group of File1's key the record holds into group (0 for none, a key File1 lacks);
  // false when a record could not be read.
  bool FindGroup(std::int64_t element, std::uint64_t h, std::string_view record, std::uint32_t& group) const {
    if (!compare_keys) {  // the first slot with the tag holds the key: checked later
      group = table.slots[table.Find(h, [](std::uint32_t) { return true; })].group;
      return true;
    }
    bool read = true;
    const std::uint64_t s = table.Find(h, [&](std::uint32_t candidate) {
      std::string_view head;
      read = FirstOf(candidate, element, head);
      return !read || ctx.rec.Key(head) == ctx.rec.Key(record);  // a failed read ends the probe
    });
    group = table.slots[s].group;
    return read;
  }

  // Whether each grouped record of the batch holds its group's first key; the first records
  // are all fetched before any is compared.
  bool CheckBatch(std::int64_t at, std::int64_t count, const std::string_view* records,
                  const std::uint32_t* groups) const {
    std::string_view heads[kBatch];
    for (std::int64_t k = 0; k < count; ++k) {
      if (groups[k] == 0) continue;
      if (!FirstOf(groups[k], at + k, heads[k])) return false;
      __builtin_prefetch(heads[k].data());
    }
    for (std::int64_t k = 0; k < count; ++k) {
      if (groups[k] != 0 && ctx.rec.Key(heads[k]) != ctx.rec.Key(records[k])) {
        differ = true;
        return true;
      }
    }
    return true;
  }
};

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

bool KeyGroups::Build(EngineContext& ctx, bool skip_blank, Hasher hash) {
  compared_keys_ = false;
  groups_.clear();
  bool same = true;
  if (!File(ctx, skip_blank, hash, false, same)) return false;
  if (!same) {
    compared_keys_ = true;
    if (!File(ctx, skip_blank, hash, true, same)) return false;
  }
  CountGroups(ctx.n1, ctx.n);
  return true;
}

// The groups with their counts, once the table that filed them is gone: the counts are not
// held beside it.
void KeyGroups::CountGroups(std::int64_t n1, std::int64_t n) {
  groups_.resize(firsts_.size());
  for (std::size_t g = 0; g < firsts_.size(); ++g) groups_[g] = Group{firsts_[g], 0, 0};
  std::vector<std::uint32_t>().swap(firsts_);
  for (std::int64_t i = 1; i <= n; ++i) {
    const std::uint32_t group = group_of_[static_cast<std::size_t>(i)];
    if (group == 0) continue;
    Group& g = groups_[group - 1];
    (i <= n1 ? g.file1 : g.file2) += 1;
  }
}

std::int64_t KeyGroups::HashBlockFor(std::int64_t n) {
  return std::clamp<std::int64_t>(n / 8, 4 * kSmallestPiece, kHashBlock);
}

// Files every File1 element's hash in the table, a block at a time: while this thread files
// one block, a helper hashes the next and checks the keys of the one before. File2's elements
// are then looked up in the finished table on the workers. compare_keys:
// records whose hashes agree are compared by their keys; else equal hashes are taken for
// equal keys, and same tells whether every grouped key proved equal to its group's first.
bool KeyGroups::File(EngineContext& ctx, bool skip_blank, Hasher hash, bool compare_keys, bool& same) {
  const std::uint64_t n = static_cast<std::uint64_t>(ctx.n);
  const std::uint64_t n1 = static_cast<std::uint64_t>(ctx.n1);
  // Only File1's keys make groups, so the table is filled to five sixths at most.
  const std::uint64_t slots = n1 + n1 / 5 + 16;
  KeyTable table(slots);
  firsts_.clear();
  // Room for every group from the start: the helper reads the groups' first elements (through
  // this pointer) while groups are added, so they never move.
  firsts_.reserve(n1);
  const std::uint32_t* const group_at = firsts_.data();
  group_of_.Reset(n + 1);
  // The table and File1's groups are written on this thread, key after key: their fresh
  // pages are taken on the workers first.
  TakePagesInPieces({{&table.slots[0], slots * sizeof(Slot)}, {&group_of_[0], (n + 1) * sizeof(std::uint32_t)}},
                    ctx.threads);
  const std::int64_t block = std::max<std::int64_t>(1, std::min(HashBlockFor(ctx.n), ctx.n));
  ZeroedArray<std::uint64_t> hashes(static_cast<std::size_t>(block + 1));
  ZeroedArray<std::uint64_t> next_hashes(static_cast<std::size_t>(block + 1));
  FailedElement failed;
  std::atomic<bool> differ{false};
  const LineRecord& rec = ctx.rec;
  const LineStore& store = ctx.store;
  auto same_key = [&](std::uint64_t a, std::uint64_t b) {
    std::string_view ra, rb;
    if (!store.Peek(kRecordArray, static_cast<std::int64_t>(a), ra).ok()) failed.Note(static_cast<std::int64_t>(a));
    if (!store.Peek(kRecordArray, static_cast<std::int64_t>(b), rb).ok()) failed.Note(static_cast<std::int64_t>(b));
    return rec.Key(ra) == rec.Key(rb);
  };
  // Hashes elements first..last of the block that starts at from into into.
  auto hash_range = [&](std::int64_t from, std::int64_t first, std::int64_t last,
                        ZeroedArray<std::uint64_t>& into) {
    for (std::int64_t i = first; i <= last; ++i) {
      std::string_view r;
      std::uint64_t& h = into[static_cast<std::size_t>(i - from)];
      h = kSkipped;
      if (!store.Peek(kRecordArray, i, r).ok()) {
        failed.Note(i);
      } else if (!(skip_blank && rec.IsBlank(r))) {
        h = hash(rec.Key(r)) | 1;  // never kSkipped
      }
    }
  };
  auto hash_block = [&](std::int64_t from, ZeroedArray<std::uint64_t>& into) {
    const std::int64_t to = std::min(ctx.n1, from + block - 1);
    ForEachPiece(from, to, ctx.threads, kSmallestPiece,
                 [&](std::int64_t first, std::int64_t last) { hash_range(from, first, last, into); });
  };
  auto check_block = [&](std::int64_t from, std::int64_t to) {
    if (compare_keys) return;
    CheckSameKeys(ctx, from, to, group_at, differ, failed);
  };
  // The helper's work beside the filing of from..to, in one set of pieces: each hashes its
  // part of the next block and checks its part of the block filed before.
  auto hash_next_check_last = [&](std::int64_t from, std::int64_t to) {
    // The sizes of the two blocks (0: none to hash, or none to check), from offset 0 each.
    const std::int64_t next = to < ctx.n1 ? std::min(ctx.n1, to + block) - to : 0;
    const std::int64_t last = from > 1 && !compare_keys ? block : 0;
    const std::int64_t next_first = to + 1, last_first = from - block;
    ForEachPiece(0, std::max(next, last) - 1, ctx.threads, kSmallestPiece, [&](std::int64_t first, std::int64_t end) {
      if (first < next) {
        hash_range(next_first, next_first + first, next_first + std::min(next - 1, end), next_hashes);
      }
      if (first < last) {
        CheckKeysOf(ctx, last_first + first, last_first + std::min(last - 1, end), group_at, differ, failed);
      }
    });
  };
  // File1's keys make the groups, in element order, on this thread.
  if (ctx.n1 > 0) hash_block(1, hashes);
  for (std::int64_t from = 1; from <= ctx.n1; from += block) {
    if (failed.element() != 0) return ctx.FailedFetch(failed.element(), "idblock");
    if (ctx.StepAbort()) return false;
    const std::int64_t to = std::min(ctx.n1, from + block - 1);
    // A helper with nothing to do (the only block, or the last one of the second pass) is
    // not started.
    const bool helped = to < ctx.n1 || (from > 1 && !compare_keys);
    WorkBeside helper(helped ? ctx.threads : 1, [&, from, to] { hash_next_check_last(from, to); });
    const std::uint64_t count = static_cast<std::uint64_t>(to - from + 1);
    for (std::uint64_t k = 0; k < count; ++k) {
      if (k + kLookAhead < count && hashes[k + kLookAhead] != kSkipped) {
        __builtin_prefetch(&table.slots[table.SlotOf(hashes[k + kLookAhead])]);
      }
      const std::uint64_t h = hashes[k];
      if (h == kSkipped) continue;
      const std::uint64_t i = static_cast<std::uint64_t>(from) + k;
      Slot& slot = table.slots[table.Find(
          h, [&](std::uint32_t group) { return !compare_keys || same_key(firsts_[group - 1], i); })];
      if (slot.group == 0) {  // a new key: a group of its own
        firsts_.push_back(static_cast<std::uint32_t>(i));
        slot = Slot{static_cast<std::uint32_t>(firsts_.size()), static_cast<std::uint32_t>(h >> 32)};
      }
      group_of_[i] = slot.group;
    }
    helper.Join();
    std::swap(hashes, next_hashes);
  }
  if (failed.element() != 0) return ctx.FailedFetch(failed.element(), "idblock");
  if (ctx.StepAbort()) return false;
  if (ctx.n1 > 0) check_block((ctx.n1 - 1) / block * block + 1, ctx.n1);  // File1's last block
  // File2's keys only look their groups up: the table no longer changes.
  const SecondFileLookUp look_up{ctx, table, firsts_, group_of_, hash, skip_blank, compare_keys, differ, failed};
  ForEachPiece(ctx.n1 + 1, ctx.n, ctx.threads, kSmallestPiece, look_up);
  if (failed.element() != 0) return ctx.FailedFetch(failed.element(), "idblock");
  if (compare_keys) return !ctx.aborted();
  same = !differ;
  return !ctx.StepAbort();
}

// Compares the key of every grouped record of first..last with its group's first record's,
// on worker threads; differ is set (and the check given up) at the first that differs.
void KeyGroups::CheckSameKeys(EngineContext& ctx, std::int64_t first, std::int64_t last,
                              const std::uint32_t* group_at, std::atomic<bool>& differ,
                              FailedElement& failed) const {
  ForEachPiece(first, last, ctx.threads, kSmallestPiece, [&](std::int64_t from, std::int64_t to) {
    CheckKeysOf(ctx, from, to, group_at, differ, failed);
  });
}

// The same for first..last on the calling thread.
void KeyGroups::CheckKeysOf(EngineContext& ctx, std::int64_t first, std::int64_t last,
                            const std::uint32_t* group_at, std::atomic<bool>& differ,
                            FailedElement& failed) const {
  const LineRecord& rec = ctx.rec;
  const LineStore& store = ctx.store;
  for (std::int64_t i = first; i <= last; ++i) {
    if ((i & (kDifferCheckEvery - 1)) == 0 && differ) return;
    const std::uint32_t group = group_of_[static_cast<std::size_t>(i)];
    if (group == 0) continue;
    const std::int64_t head = group_at[group - 1];
    if (head == i) continue;
    std::string_view a, b;
    if (!store.Peek(kRecordArray, i, a).ok() || !store.Peek(kRecordArray, head, b).ok()) {
      failed.Note(i);
      return;
    }
    if (rec.Key(a) != rec.Key(b)) {
      differ = true;
      return;
    }
  }
}

}  // namespace parvex
