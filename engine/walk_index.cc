// Building the walk's index and answering its searches.
#include "engine/walk_index.h"

#include <algorithm>
#include <atomic>
#include <functional>

#include "engine/key_groups.h"
#include "engine/parallel_pieces.h"

namespace parvex {
namespace {

constexpr std::int64_t kSmallestPieceWords = 128;  // 8,192 elements: worth a thread of their own
constexpr std::size_t kFirstKeySlots = 64;         // the key table's first size, a power of two
constexpr std::size_t kAmbiguousBlock = 1 << 16;   // ambiguous elements hashed and filed at a time
constexpr std::int64_t kSmallestPiece = 1 << 13;   // elements worth a thread of their own
constexpr std::size_t kLookAhead = 16;             // slots are prefetched this many keys ahead

}  // namespace

std::int64_t WalkIndex::PartnerAt(std::int64_t element) const {
  std::string_view v;
  if (ctx_.store.Peek(kRecordArray, element, v) != kOk) return 0;
  return ctx_.rec.Partner(v);
}

void WalkIndex::MarkLink(std::int64_t element, std::int64_t partner, std::int64_t next_partner) {
  broken_.Assign(static_cast<std::uint64_t>(element), next_partner != partner + 1);
}

bool WalkIndex::Build() {
  std::int64_t n = ctx_.n;
  std::uint64_t size = static_cast<std::uint64_t>(n + 1);
  ticked_.Reset(size);
  paired_.Reset(size);
  broken_.Reset(size);
  ambiguous_bits_.assign((size + 63) / 64, 0);
  has_partner_.assign((size + 63) / 64, 0);
  // Pieces of whole 64-element words on worker threads, so that no two write one word: a
  // piece marks where a run of rising partners breaks after each of its elements, looking at
  // the partner of the element after its last.
  FailedElement failed;
  const std::int64_t words = n / 64 + 1;
  ForEachPiece(0, words - 1, ctx_.threads, kSmallestPieceWords, [&](std::int64_t w0, std::int64_t w1) {
    const std::int64_t first = std::max<std::int64_t>(1, w0 * 64);
    const std::int64_t last = std::min(n, w1 * 64 + 63);
    auto partner_at = [this, &failed](std::int64_t i, std::string_view& v) {
      if (ctx_.store.Peek(kRecordArray, i, v).ok()) return true;
      failed.Note(i);
      return false;
    };
    std::int64_t previous_partner = 0;
    for (std::int64_t i = first; i <= last; ++i) {
      std::string_view v;
      if (!partner_at(i, v)) return;
      std::uint64_t e = static_cast<std::uint64_t>(i);
      LineType t = ctx_.rec.Type(v);
      if (t != kUnmatched) ticked_.InsertBottom(e);
      if (t == kPaired) paired_.InsertBottom(e);
      if (t == kAmbiguous) SetBit(ambiguous_bits_, i, true);
      std::int64_t partner = ctx_.rec.Partner(v);
      if (partner != 0) SetBit(has_partner_, i, true);
      if (i > first && partner != previous_partner + 1) broken_.InsertBottom(static_cast<std::uint64_t>(i - 1));
      previous_partner = partner;
    }
    if (last < n) {
      std::string_view v;
      if (!partner_at(last + 1, v)) return;
      if (ctx_.rec.Partner(v) != previous_partner + 1) broken_.InsertBottom(static_cast<std::uint64_t>(last));
    }
  });
  if (failed.element() != 0) return ReportFailed(failed);
  broken_.InsertBottom(static_cast<std::uint64_t>(n));  // no run goes past the last element
  ticked_.Summarize();
  paired_.Summarize();
  broken_.Summarize();
  return GroupAmbiguous();
}

// The table's slot of a hash: its low bits pick the place, its high bits (above the group
// number's) tell most keys apart without reading a record.
void WalkIndex::InsertSlot(std::uint64_t hash, std::uint32_t group) {
  const std::size_t last = key_slots_.size() - 1;  // the size is a power of two
  std::size_t at = static_cast<std::size_t>(hash) & last;
  while (key_slots_[at] != 0) at = (at + 1) & last;
  key_slots_[at] = (static_cast<std::uint32_t>(hash >> 32) & ~group_mask_) | (group + 1);
}

// A new group of first's, whose key has hash; the table doubles, each group filed again by
// its hash, when it would be more than half full.
std::uint32_t WalkIndex::AddGroup(std::uint64_t hash, std::uint32_t first) {
  const std::uint32_t g = static_cast<std::uint32_t>(group_first_.size());
  group_first_.push_back(first);
  group_hash_.push_back(hash);
  InsertSlot(hash, g);
  if (group_first_.size() * 2 > key_slots_.size()) {
    std::vector<std::uint32_t>(key_slots_.size() * 2, 0).swap(key_slots_);
    for (std::size_t h = 0; h < group_hash_.size(); ++h) InsertSlot(group_hash_[h], static_cast<std::uint32_t>(h));
  }
  return g;
}

template <typename Same>
std::uint32_t WalkIndex::FindGroup(std::uint64_t hash, const Same& same) const {
  const std::size_t last = key_slots_.size() - 1;
  const std::uint32_t tag = static_cast<std::uint32_t>(hash >> 32) & ~group_mask_;
  for (std::size_t at = static_cast<std::size_t>(hash) & last; key_slots_[at] != 0; at = (at + 1) & last) {
    const std::uint32_t slot = key_slots_[at];
    if ((slot & ~group_mask_) != tag) continue;
    const std::uint32_t g = (slot & group_mask_) - 1;
    if (same(g)) return g;
  }
  return kNoGroup;
}

std::uint32_t WalkIndex::GroupOfKey(std::string_view key, std::uint64_t hash, std::uint32_t first) {
  const std::uint32_t found = FindGroup(hash, [&](std::uint32_t g) {
    std::string_view other;
    (void)ctx_.store.Peek(kRecordArray, group_first_[g], other);
    return ctx_.rec.Key(other) == key;
  });
  return found != kNoGroup || first == 0 ? found : AddGroup(hash, first);
}

// Groups the ambiguous elements by key in two passes, without a table per element: the first
// counts each group's elements, the second lays them out in element order. Each pass takes
// the elements a block at a time, their keys hashed on worker threads; the first files them
// by their hashes alone and then compares each key with its group's first on the workers.
// Should two keys of a group differ (their hashes alike), both passes are made again
// comparing keys. The groups are numbered in the order of their first elements either way.
// Grouped by hashes, the groups' keys have hashes of their own, so the group of a key held by
// an element filed here is found later by its hash alone, without reading the group's first
// record. The index of a pair whose every line is ambiguous costs 4 bytes a record, and 8
// bytes a group.
bool WalkIndex::GroupAmbiguous() {
  std::size_t count = 0;
  for (std::uint64_t w : ambiguous_bits_) count += static_cast<std::size_t>(__builtin_popcountll(w));
  group_mask_ = 1;  // every group number + 1 fits, the rest is the hash's
  while (group_mask_ < count + 1 && group_mask_ != 0xFFFFFFFF) group_mask_ = group_mask_ << 1 | 1;
  bool same = true;
  if (!CountByHashes(same)) return false;
  if (!same && !CountByKeys()) return false;
  // group_start_[g] counts, then starts, then (after the placing) ends, as in a bucket pass.
  std::uint32_t sum = 0;
  for (std::uint32_t& start : group_start_) {
    const std::uint32_t size = start;
    start = sum;
    sum += size;
  }
  group_elements_.assign(count, 0);
  if (!(same ? PlaceByHashes() : PlaceByKeys())) return false;
  group_start_.insert(group_start_.begin(), 0);  // now group g runs from group_start_[g] to [g + 1]
  by_hash_ = same;
  if (!same) std::vector<std::uint64_t>().swap(group_hash_);
  left_.Reset(group_elements_.size());
  for (std::size_t p = 0; p < group_elements_.size(); ++p) left_.Insert(p);
  return true;
}

// Reads again the element a worker could not read, which reports it under "ProcBlock".
bool WalkIndex::ReportFailed(const FailedElement& failed) {
  std::string_view v;
  return ctx_.View(failed.element(), v, "ProcBlock");
}

void WalkIndex::ClearGroups() {
  std::vector<std::uint32_t>(kFirstKeySlots, 0).swap(key_slots_);
  group_first_.clear();
  group_hash_.clear();
  group_start_.clear();
}

// The group whose first key has hash (groups told apart by their hashes alone); kNoGroup when
// none has it, unless first is given: then a new group of first's.
std::uint32_t WalkIndex::GroupOfHash(std::uint64_t hash, std::uint32_t first) {
  const std::uint32_t found = FindGroup(hash, [&](std::uint32_t g) { return group_hash_[g] == hash; });
  return found != kNoGroup || first == 0 ? found : AddGroup(hash, first);
}

// Hands the ambiguous elements to visit a block at a time, in element order, with the hashes
// of their keys (made on the workers); false when a fetch failed (reported) or visit answered
// false.
bool WalkIndex::EachAmbiguousBlock(
    const std::function<bool(const std::vector<std::uint32_t>&, const std::vector<std::uint64_t>&)>& visit) {
  std::vector<std::uint32_t> block;
  std::vector<std::uint64_t> hashes(kAmbiguousBlock);
  block.reserve(kAmbiguousBlock);
  FailedElement failed;
  auto hash_block = [&] {
    hashes.resize(block.size());
    ForEachPiece(0, static_cast<std::int64_t>(block.size()) - 1, ctx_.threads, kSmallestPiece,
                 [&](std::int64_t from, std::int64_t to) {
                   for (std::int64_t k = from; k <= to; ++k) {
                     std::string_view v;
                     const std::uint32_t element = block[static_cast<std::size_t>(k)];
                     if (!ctx_.store.Peek(kRecordArray, element, v).ok()) {
                       failed.Note(element);
                       return;
                     }
                     hashes[static_cast<std::size_t>(k)] = hash_(ctx_.rec.Key(v));
                   }
                 });
    const bool go_on = failed.element() == 0 && visit(block, hashes);
    block.clear();
    return go_on;
  };
  bool whole = EachAmbiguous([&](std::uint32_t element) {
    block.push_back(element);
    return block.size() < kAmbiguousBlock || hash_block();
  });
  if (whole && !block.empty()) whole = hash_block();
  if (failed.element() != 0) return ReportFailed(failed);
  return whole && !ctx_.aborted();
}

bool WalkIndex::CountByHashes(bool& same) {
  ClearGroups();
  std::vector<std::uint32_t> groups;  // of the block's elements
  FailedElement failed;
  std::atomic<bool> differ{false};
  const bool whole = EachAmbiguousBlock([&](const std::vector<std::uint32_t>& block, const std::vector<std::uint64_t>& hashes) {
    groups.resize(block.size());
    for (std::size_t k = 0; k < block.size(); ++k) {
      if (k + kLookAhead < block.size()) {
        __builtin_prefetch(&key_slots_[static_cast<std::size_t>(hashes[k + kLookAhead]) & (key_slots_.size() - 1)]);
      }
      const std::uint32_t g = GroupOfHash(hashes[k], block[k]);
      if (g == group_start_.size()) group_start_.push_back(0);
      group_start_[g] += 1;
      groups[k] = g;
    }
    // Each key against its group's first (the groups made so far do not move).
    ForEachPiece(0, static_cast<std::int64_t>(block.size()) - 1, ctx_.threads, kSmallestPiece,
                 [&](std::int64_t from, std::int64_t to) {
                   for (std::int64_t k = from; k <= to && !differ; ++k) {
                     const std::uint32_t element = block[static_cast<std::size_t>(k)];
                     const std::uint32_t head = group_first_[groups[static_cast<std::size_t>(k)]];
                     if (head == element) continue;
                     std::string_view a, b;
                     if (!ctx_.store.Peek(kRecordArray, element, a).ok()) failed.Note(element);
                     if (!ctx_.store.Peek(kRecordArray, head, b).ok()) failed.Note(head);
                     if (failed.element() != 0) return;
                     if (ctx_.rec.Key(a) != ctx_.rec.Key(b)) differ = true;
                   }
                 });
    return failed.element() == 0 && !differ;  // keys that differ end the pass: it is made again
  });
  if (failed.element() != 0) return ReportFailed(failed);
  same = !differ;
  return differ ? !ctx_.aborted() : whole;
}

bool WalkIndex::PlaceByHashes() {
  return EachAmbiguousBlock([&](const std::vector<std::uint32_t>& block, const std::vector<std::uint64_t>& hashes) {
    for (std::size_t k = 0; k < block.size(); ++k) {
      const std::uint32_t g = GroupOfHash(hashes[k], 0);  // filed by the first pass
      if (g == kNoGroup) return false;
      group_elements_[group_start_[g]++] = block[k];
    }
    return true;
  });
}

bool WalkIndex::CountByKeys() {
  ClearGroups();
  return EachAmbiguous([&](std::uint32_t element) {
    std::string_view v;
    if (!ctx_.View(element, v, "ProcBlock")) return false;
    const std::string_view key = ctx_.rec.Key(v);
    const std::uint32_t g = GroupOfKey(key, hash_(key), element);
    if (g == group_start_.size()) group_start_.push_back(0);
    group_start_[g] += 1;
    return true;
  });
}

bool WalkIndex::PlaceByKeys() {
  return EachAmbiguous([&](std::uint32_t element) {
    std::string_view v;
    if (!ctx_.View(element, v, "ProcBlock")) return false;
    const std::string_view key = ctx_.rec.Key(v);
    const std::uint32_t g = GroupOfKey(key, hash_(key), 0);  // filed by the first pass
    if (g == kNoGroup) return false;
    group_elements_[group_start_[g]++] = element;
    return true;
  });
}

std::uint32_t WalkIndex::GroupOfAmbiguous(std::string_view key) {
  const std::uint64_t hash = hash_(key);
  return by_hash_ ? GroupOfHash(hash, 0) : GroupOfKey(key, hash, 0);
}

std::size_t WalkIndex::PositionOf(std::int64_t element, std::string_view key) {
  const std::uint32_t g = GroupOfAmbiguous(key);
  if (g == kNoGroup) return group_elements_.size();  // erases nothing
  auto begin = group_elements_.begin() + group_start_[g];
  auto end = group_elements_.begin() + group_start_[g + 1];
  return static_cast<std::size_t>(std::lower_bound(begin, end, static_cast<std::uint32_t>(element)) -
                                  group_elements_.begin());
}

void WalkIndex::Stored(std::int64_t element, std::string_view record) {
  if (element < 1 || element > ctx_.n) return;
  std::uint64_t e = static_cast<std::uint64_t>(element);
  LineType t = ctx_.rec.Type(record);
  ticked_.Assign(e, t != kUnmatched);
  paired_.Assign(e, t == kPaired);
  if (t != kAmbiguous && WasAmbiguous(element)) left_.Erase(PositionOf(element, ctx_.rec.Key(record)));
  NotePartner(element, ctx_.rec.Partner(record));
}

// As Stored for a record whose type is now unmatched and whose partner reads as 0; its key is
// read only when it was ambiguous.
void WalkIndex::Processed(std::int64_t element) {
  if (element < 1 || element > ctx_.n) return;
  std::uint64_t e = static_cast<std::uint64_t>(element);
  ticked_.Erase(e);
  paired_.Erase(e);
  std::string_view record;
  if (WasAmbiguous(element) && ctx_.store.Peek(kRecordArray, element, record).ok()) {
    left_.Erase(PositionOf(element, ctx_.rec.Key(record)));
  }
  NotePartner(element, 0);
}

void WalkIndex::NotePartner(std::int64_t element, std::int64_t partner) {
  // A record without a partner number that stays without one leaves the runs as they were.
  if (partner == 0 && !Bit(has_partner_, element)) return;
  SetBit(has_partner_, element, partner != 0);
  if (element > 1) MarkLink(element - 1, PartnerAt(element - 1), partner);
  if (element < ctx_.n) MarkLink(element, partner, PartnerAt(element + 1));
}

std::int64_t WalkIndex::NextTicked(std::int64_t start, std::int64_t limit) {
  if (start > limit) return limit + 1;
  std::int64_t found = static_cast<std::int64_t>(ticked_.Next(static_cast<std::uint64_t>(start), ctx_.search_work));
  return found <= limit ? found : limit + 1;
}

std::int64_t WalkIndex::NextPaired(std::int64_t start, std::int64_t limit) {
  if (start > limit) return limit + 1;
  std::int64_t found = static_cast<std::int64_t>(paired_.Next(static_cast<std::uint64_t>(start), ctx_.search_work));
  return found <= limit ? found : limit + 1;
}

std::int64_t WalkIndex::ContigEnd(std::int64_t start, std::int64_t first_partner, std::int64_t limit) {
  if (start + 1 > limit) return limit;
  ctx_.search_work += 1;
  if (PartnerAt(start + 1) != first_partner + 1) return start;
  std::int64_t broken = static_cast<std::int64_t>(broken_.Next(static_cast<std::uint64_t>(start + 1), ctx_.search_work));
  return std::min(broken, limit);
}

std::int64_t WalkIndex::NextSameAmbiguous(std::int64_t element, std::int64_t start, std::int64_t end) {
  if (element < 1 || element > ctx_.n || !WasAmbiguous(element)) return -1;
  if (start > end) return 0;
  std::string_view v;
  if (!ctx_.store.Peek(kRecordArray, element, v).ok()) return -1;
  const std::uint32_t g = GroupOfAmbiguous(ctx_.rec.Key(v));
  if (g == kNoGroup) return -1;
  auto begin = group_elements_.begin() + group_start_[g];
  auto stop = group_elements_.begin() + group_start_[g + 1];
  ctx_.search_work += 1;
  auto first = std::lower_bound(begin, stop, static_cast<std::uint32_t>(start));
  std::uint64_t p = left_.Next(static_cast<std::uint64_t>(first - group_elements_.begin()), ctx_.search_work);
  if (p >= static_cast<std::uint64_t>(group_start_[g + 1])) return 0;
  std::int64_t found = group_elements_[static_cast<std::size_t>(p)];
  return found <= end ? found : 0;
}

}  // namespace parvex
