// Building the walk's index and answering its searches.
#include "engine/walk_index.h"

#include <algorithm>

#include "engine/key_groups.h"
#include "engine/parallel_pieces.h"

namespace parvex {
namespace {

constexpr std::int64_t kSmallestPieceWords = 128;  // 8,192 elements: worth a thread of their own

}  // namespace

std::int64_t WalkIndex::PartnerAt(std::int64_t element) const {
  std::string_view v;
  if (ctx_.store.Peek(kRecordArray, element, v) != kOk) return 0;
  return ctx_.rec.Partner(v);
}

void WalkIndex::MarkLink(std::int64_t element, std::int64_t partner, std::int64_t next_partner) {
  broken_.Assign(static_cast<std::uint64_t>(element), next_partner != partner + 1);
}

std::uint32_t WalkIndex::AmbiguousRank(std::int64_t element) const {
  std::size_t word = static_cast<std::size_t>(element) >> 6;
  std::uint64_t below = ambiguous_bits_[word] & ((std::uint64_t{1} << (element & 63)) - 1);
  return rank_base_[word] + static_cast<std::uint32_t>(__builtin_popcountll(below));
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
  if (failed.element() != 0) {
    std::string_view v;
    return ctx_.View(failed.element(), v, "ProcBlock");  // reports it
  }
  broken_.InsertBottom(static_cast<std::uint64_t>(n));  // no run goes past the last element
  ticked_.Summarize();
  paired_.Summarize();
  broken_.Summarize();
  rank_base_.assign(ambiguous_bits_.size(), 0);
  std::uint32_t rank = 0;
  for (std::size_t w = 0; w < ambiguous_bits_.size(); ++w) {
    rank_base_[w] = rank;
    rank += static_cast<std::uint32_t>(__builtin_popcountll(ambiguous_bits_[w]));
  }
  return GroupAmbiguous(rank);
}

// Groups the ambiguous elements by key in one hashed pass (equal keys checked), then lays
// out each group's elements in element order.
bool WalkIndex::GroupAmbiguous(std::size_t count) {
  // The ambiguous elements in element order, k counting from 0.
  auto each = [this](auto&& visit) {
    std::size_t k = 0;
    for (std::size_t w = 0; w < ambiguous_bits_.size(); ++w) {
      for (std::uint64_t bits = ambiguous_bits_[w]; bits != 0; bits &= bits - 1) {
        if (!visit(k++, static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits))))) return false;
      }
    }
    return true;
  };
  struct Slot {
    std::uint32_t group;  // group number + 1; 0 = empty
    std::uint32_t tag;    // high half of the key's hash
  };
  const std::uint64_t slots = count + count / 4 + 16;
  std::vector<Slot> table(slots, Slot{0, 0});
  std::vector<std::uint32_t> first_of;  // each group's first element, for the key check
  group_of_.assign(count, 0);
  bool read = each([&](std::size_t k, std::uint32_t element) {
    std::string_view v;
    if (!ctx_.View(element, v, "ProcBlock")) return false;
    std::string_view key = ctx_.rec.Key(v);
    std::uint64_t h = HashKey(key);
    std::uint32_t tag = static_cast<std::uint32_t>(h >> 32);
    std::uint64_t at = (h & 0xFFFFFFFFull) * slots >> 32;
    while (true) {
      Slot& slot = table[at];
      if (slot.group == 0) {
        first_of.push_back(element);
        slot = Slot{static_cast<std::uint32_t>(first_of.size()), tag};
        break;
      }
      if (slot.tag == tag) {
        std::string_view other;
        // first_of holds elements read from this array already, so the peek finds them.
        (void)ctx_.store.Peek(kRecordArray, first_of[slot.group - 1], other);
        if (ctx_.rec.Key(other) == key) break;
      }
      at = at + 1 == slots ? 0 : at + 1;
    }
    group_of_[k] = table[at].group - 1;
    return true;
  });
  if (!read) return false;
  std::vector<Slot>().swap(table);
  std::vector<std::uint32_t>().swap(first_of);
  // group_start_[g] counts, then starts, then (after the placing) ends, as in a bucket pass.
  std::size_t groups = 0;
  for (std::uint32_t g : group_of_) groups = std::max<std::size_t>(groups, g + 1);
  group_start_.assign(groups + 1, 0);
  for (std::uint32_t g : group_of_) group_start_[g + 1] += 1;
  for (std::size_t g = 1; g <= groups; ++g) group_start_[g] += group_start_[g - 1];
  group_elements_.assign(count, 0);
  std::vector<std::uint32_t> fill(group_start_.begin(), group_start_.end() - 1);
  each([&](std::size_t k, std::uint32_t element) {
    group_elements_[fill[group_of_[k]]++] = element;
    return true;
  });
  left_.Reset(group_elements_.size());
  for (std::size_t p = 0; p < group_elements_.size(); ++p) left_.Insert(p);
  return true;
}

std::size_t WalkIndex::PositionOf(std::int64_t element) const {
  std::uint32_t g = group_of_[AmbiguousRank(element)];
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
  if (t != kAmbiguous && WasAmbiguous(element)) left_.Erase(PositionOf(element));
  std::int64_t partner = ctx_.rec.Partner(record);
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
  std::uint32_t g = group_of_[AmbiguousRank(element)];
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
