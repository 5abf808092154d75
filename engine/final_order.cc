// Bucket order of the record array by file column and position, then by mark and line.
#include "engine/final_order.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/parallel_pieces.h"
#include "engine/zeroed_array.h"

namespace parvex {

namespace {

constexpr std::uint32_t kFileOne = std::uint32_t{1} << 31;  // above any element count
constexpr std::int64_t kSmallestPiece = 1 << 13;            // records worth a thread of their own
constexpr std::int64_t kPlaceBlock = 1 << 16;               // records whose places are read at once
constexpr int kKindShift = 30;                   // an element fits below this bit, a kind of mark above it
constexpr std::uint32_t kElementPart = (std::uint32_t{1} << kKindShift) - 1;
constexpr int kMostKinds = 4;                    // kinds of mark the counting pass tells apart
constexpr int kOwnBits = 40;                     // the tie key's own number, below the mark's bytes
static_assert(LineStore::kMaxElements <= kElementPart);

// Within one position: mark column, the two letters after it, then the record's own number.
std::uint64_t TieKey(const LineRecord& rec, std::string_view r) {
  auto byte = [&](int column) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(
        static_cast<std::size_t>(column) <= r.size() ? r[column - 1] : ' '));
  };
  int mark = rec.layout().mark_column();
  std::uint64_t own = static_cast<std::uint64_t>(rec.OwnNumber(r));
  return byte(mark) << 56 | byte(mark + 1) << 48 | byte(mark + 2) << 40 | (own & 0xFFFFFFFFFFull);
}

// The ties of a place that holds many records (the File1 lines left after the walk all go
// to the last place) carry few different marks, and within one mark they mostly come in the
// order of their numbers: they are laid out mark after mark in one counting pass, and only a
// mark whose records are out of order is sorted. The order is that of a sort of the whole,
// since no two ties are equal. False (nothing done) for ties of too many different marks.
bool SortByMarks(std::vector<std::pair<std::uint64_t, std::uint32_t>>& ties) {
  constexpr std::size_t kMostMarks = 16;
  constexpr int kMarkShift = 40;  // the mark bytes stand above the record's own number
  std::vector<std::uint64_t> marks;
  for (const auto& tie : ties) {
    const std::uint64_t mark = tie.first >> kMarkShift;
    if (std::find(marks.begin(), marks.end(), mark) != marks.end()) continue;
    if (marks.size() == kMostMarks) return false;
    marks.push_back(mark);
  }
  std::sort(marks.begin(), marks.end());
  std::vector<std::size_t> start(marks.size() + 1, 0);
  auto class_of = [&marks](std::uint64_t key) {
    return static_cast<std::size_t>(std::lower_bound(marks.begin(), marks.end(), key >> kMarkShift) - marks.begin());
  };
  for (const auto& tie : ties) start[class_of(tie.first) + 1] += 1;
  for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
  std::vector<std::pair<std::uint64_t, std::uint32_t>> laid(ties.size());
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  for (const auto& tie : ties) laid[next[class_of(tie.first)]++] = tie;
  for (std::size_t c = 0; c + 1 < start.size(); ++c) {
    auto from = laid.begin() + static_cast<std::ptrdiff_t>(start[c]);
    auto to = laid.begin() + static_cast<std::ptrdiff_t>(start[c + 1]);
    if (!std::is_sorted(from, to)) std::sort(from, to);
  }
  ties.swap(laid);
  return true;
}

// Sorts the ties of one place; false when they were in order already. The deletions of one
// place come in their order, with the place's own File2 record after them: a few ascending
// runs, merged in a pass each.
bool PutInOrder(std::vector<std::pair<std::uint64_t, std::uint32_t>>& ties) {
  constexpr int kMergedRuns = 8;  // more runs than this are sorted instead
  std::vector<std::size_t> run_ends;
  for (std::size_t k = 1; k < ties.size() && static_cast<int>(run_ends.size()) <= kMergedRuns; ++k) {
    if (ties[k] < ties[k - 1]) run_ends.push_back(k);
  }
  if (run_ends.empty()) return false;
  if (static_cast<int>(run_ends.size()) > kMergedRuns) {
    if (!SortByMarks(ties)) std::sort(ties.begin(), ties.end());
    return true;
  }
  run_ends.push_back(ties.size());
  for (std::size_t r = 0; r + 1 < run_ends.size(); ++r) {
    std::inplace_merge(ties.begin(), ties.begin() + static_cast<std::ptrdiff_t>(run_ends[r]),
                       ties.begin() + static_cast<std::ptrdiff_t>(run_ends[r + 1]));
  }
  return true;
}

enum class Ties { kInOrder, kPlaced, kNotByKind, kFailed };

// A record read on a worker thread; false, with the element noted, when it cannot be.
bool PeekRecord(const EngineContext& ctx, std::uint32_t element, std::string_view& r, FailedElement& failed) {
  if (ctx.store.Peek(kRecordArray, element, r).ok()) return true;
  failed.Note(element);
  return false;
}

// Puts the ties order[from..to) in order by counting when the records of each kind of mark
// (the three bytes the tie key starts with) stand in the order of the rest of their keys
// already, as the deletions and moves of one place do: the order is then the kinds by their
// bytes, each as it stands. The elements are lent to spare meanwhile, 4 bytes each (a place
// may hold half the file). kNotByKind: more kinds than kMostKinds, or a kind out of order.
Ties PlaceTiesByKind(const EngineContext& ctx, std::vector<std::uint32_t>& order, std::uint32_t from,
                     std::uint32_t to, std::vector<std::uint32_t>& spare, FailedElement& failed) {
  std::uint64_t kind[kMostKinds], last_own[kMostKinds];
  std::uint32_t last_element[kMostKinds];
  std::uint32_t count[kMostKinds] = {};
  int kinds = 0;
  bool rising = true;  // every record after the one before it
  std::uint64_t previous = 0;
  spare.clear();
  spare.reserve(to - from);
  for (std::uint32_t k = from; k < to; ++k) {
    std::string_view r;
    if (!PeekRecord(ctx, order[k], r, failed)) return Ties::kFailed;
    const std::uint64_t key = TieKey(ctx.rec, r);
    const std::uint64_t mark = key >> kOwnBits;
    const std::uint64_t own = key & ((std::uint64_t{1} << kOwnBits) - 1);
    int c = 0;
    while (c < kinds && kind[c] != mark) ++c;
    if (c == kinds) {
      if (kinds == kMostKinds) return Ties::kNotByKind;
      kind[kinds++] = mark;
    } else if (own < last_own[c] || (own == last_own[c] && order[k] < last_element[c])) {
      return Ties::kNotByKind;  // within a kind: by the own number, then the element
    }
    last_own[c] = own;
    last_element[c] = order[k];
    count[c] += 1;
    rising = rising && (k == from || key > previous || (key == previous && order[k] > order[k - 1]));
    previous = key;
    spare.push_back(order[k] | static_cast<std::uint32_t>(c) << kKindShift);
  }
  if (rising) return Ties::kInOrder;
  // Each kind's first slot, the kinds taken in the order of their bytes.
  std::uint32_t next[kMostKinds];
  for (int c = 0; c < kinds; ++c) {
    next[c] = from;
    for (int d = 0; d < kinds; ++d) {
      if (kind[d] < kind[c]) next[c] += count[d];
    }
  }
  for (std::uint32_t e : spare) order[next[e >> kKindShift]++] = e & kElementPart;
  return Ties::kPlaced;
}

// Puts the ties of one place, order[from..to), in order; false when a fetch failed (noted).
bool PutTiesInOrder(const EngineContext& ctx, std::vector<std::uint32_t>& order, std::uint32_t from,
                    std::uint32_t to, std::vector<std::pair<std::uint64_t, std::uint32_t>>& ties,
                    std::vector<std::uint32_t>& spare, FailedElement& failed) {
  const Ties by_kind = PlaceTiesByKind(ctx, order, from, to, spare, failed);
  if (by_kind == Ties::kFailed) return false;
  if (by_kind != Ties::kNotByKind) return true;
  ties.clear();
  ties.reserve(to - from);  // one place may hold half the file: no doubling beyond it
  for (std::uint32_t k = from; k < to; ++k) {
    std::string_view r;
    if (!PeekRecord(ctx, order[k], r, failed)) return false;
    ties.emplace_back(TieKey(ctx.rec, r), order[k]);
  }
  if (!PutInOrder(ties)) return true;
  for (std::uint32_t k = from; k < to; ++k) order[k] = ties[k - from].second;
  return true;
}

// The places of elements first..last into out[0..]: the number of each record (at most n),
// with kFileOne set for file column "1". Read on worker threads; false when a fetch failed
// (shown under "SortBlock").
bool ReadPlaces(EngineContext& ctx, std::int64_t first, std::int64_t last, std::uint32_t* out) {
  const std::int64_t n = ctx.n;
  FailedElement failed;
  ForEachPiece(first, last, ctx.threads, kSmallestPiece, [&](std::int64_t from, std::int64_t to) {
    for (std::int64_t i = from; i <= to; ++i) {
      std::string_view r;
      if (!ctx.store.Peek(kRecordArray, i, r).ok()) {
        failed.Note(i);
        return;
      }
      const std::uint32_t number = static_cast<std::uint32_t>(std::min<std::int64_t>(ctx.rec.LineNumber(r), n));
      out[i - first] = number | (ctx.rec.FileColumn(r) == '1' ? kFileOne : 0);
    }
  });
  return failed.element() == 0 || ctx.FailedFetch(failed.element(), "SortBlock");
}

// Puts the ties of every place of order[ahead..n) in order, on worker threads: a place begins
// at each bit of begins and ends where the next begins (n is always one), and each piece of
// order takes the places that begin within it.
bool PutEveryPlaceInOrder(EngineContext& ctx, std::vector<std::uint32_t>& order,
                          const std::vector<std::uint64_t>& begins, std::uint32_t ahead) {
  const std::uint32_t n = static_cast<std::uint32_t>(order.size());
  auto begin_from = [&begins, n](std::uint32_t k) {  // the first place to begin at k or after
    std::size_t w = k >> 6;
    for (std::uint64_t bits = begins[w] & (~std::uint64_t{0} << (k & 63));; bits = begins[w]) {
      if (bits != 0) return static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits)));
      if (++w == begins.size()) return n;
    }
  };
  FailedElement failed;
  ForEachPiece(ahead, std::int64_t{n} - 1, ctx.threads, kSmallestPiece, [&](std::int64_t first, std::int64_t last) {
    std::vector<std::pair<std::uint64_t, std::uint32_t>> ties;
    std::vector<std::uint32_t> spare;
    for (std::uint32_t from = begin_from(static_cast<std::uint32_t>(first)); from <= last && from < n;) {
      const std::uint32_t to = begin_from(from + 1);
      if (to - from >= 2 && !PutTiesInOrder(ctx, order, from, to, ties, spare, failed)) return;
      from = to;
    }
  });
  return failed.element() == 0 || ctx.FailedFetch(failed.element(), "SortBlock");
}

// Whether keeping each record's place (4 bytes) through the placing pass weighs much next to
// the records themselves: more than a tenth of their bytes.
bool PlacesWeighMuch(const EngineContext& ctx) {
  return ctx.n * std::int64_t{4} * 10 > ctx.store.TextBytes(kRecordArray);
}

}  // namespace

bool PutInFinalOrder(EngineContext& ctx) {
  if (ctx.aborted()) return false;
  const std::int64_t n = ctx.n;
  // The file column and number of each record, read on worker threads: the number, with
  // kFileOne set for file column "1".
  // Taken from fresh pages and written first by the workers, which take its page faults.
  ZeroedArray<std::uint32_t> places(static_cast<std::size_t>(n + 1));
  if (n > 0 && !ReadPlaces(ctx, 1, n, &places[1])) return false;
  auto place = [&places](std::int64_t i, bool& file1, std::int64_t& number) {
    const std::uint32_t p = places[static_cast<std::size_t>(i)];
    file1 = (p & kFileOne) != 0;
    number = p & ~kFileOne;
    return true;
  };
  // First pass: whether every record already stands after the one before it (then the order
  // is final as it is), whether the records of file column "1" come in the order of their
  // numbers (as they do, keeping the numbers they were loaded with; then they need no buckets
  // and go first as they stand), and the count of each File2 position.
  const std::int64_t n2 = std::max<std::int64_t>(0, n - ctx.n1);
  std::vector<std::uint32_t> end(static_cast<std::size_t>(n2 + 1), 0);
  std::int64_t top1 = 0, top2 = 0, ones = 0;
  bool rising = true, ones_rising = true;
  std::int64_t last_bucket = -1, last_one = -1;
  for (std::int64_t i = 1; i <= n; ++i) {
    bool file1;
    std::int64_t number;
    if (!place(i, file1, number)) return false;
    if (file1) {
      top1 = std::max(top1, number);
      ones_rising = ones_rising && number > last_one;
      last_one = number;
      ++ones;
    } else {
      top2 = std::max(top2, number);
      if (number <= n2) end[static_cast<std::size_t>(number)] += 1;
    }
    std::int64_t b = file1 ? number : n + 1 + number;  // the order of buckets, for this test only
    rising = rising && b > last_bucket;
    last_bucket = b;
  }
  if (rising) return true;
  // Bucket b: file column "1" with number k is bucket k (unless they go first as they stand);
  // "2" with position p is the bucket after those plus p.
  const std::int64_t ones_buckets = ones_rising ? 0 : top1 + 1;
  const std::uint32_t ahead = ones_rising ? static_cast<std::uint32_t>(ones) : 0;
  auto bucket = [ones_buckets](bool file1, std::int64_t number) {
    return static_cast<std::size_t>(file1 ? number : ones_buckets + number);
  };
  if (!ones_rising || top2 > n2) {  // counted again, in buckets for every number in use
    end.assign(static_cast<std::size_t>(ones_buckets + top2 + 1), 0);
    for (std::int64_t i = 1; i <= n; ++i) {
      bool file1;
      std::int64_t number;
      if (!place(i, file1, number)) return false;
      if (!(file1 && ones_rising)) end[bucket(file1, number)] += 1;
    }
  }
  // end[b] becomes the start of bucket b, and after the placing pass its end.
  std::uint32_t sum = ahead;
  for (std::uint32_t& e : end) {
    std::uint32_t count = e;
    e = sum;
    sum += count;
  }
  // Where the places weigh much next to the records (short lines), they are given back before
  // the order takes as much again, and read once more, a block at a time, for the placing
  // pass; else they are kept for it.
  const bool read_again = PlacesWeighMuch(ctx);
  if (read_again) places.Reset(0);
  std::vector<std::uint32_t> order(static_cast<std::size_t>(n));
  std::vector<std::uint32_t> block(read_again ? static_cast<std::size_t>(std::min<std::int64_t>(n, kPlaceBlock)) : 0);
  std::uint32_t next_one = 0;
  for (std::int64_t first = 1; first <= n; first += kPlaceBlock) {
    const std::int64_t last = std::min(n, first + kPlaceBlock - 1);
    const std::uint32_t* at_first = read_again ? nullptr : &places[static_cast<std::size_t>(first)];
    if (read_again) {
      if (!ReadPlaces(ctx, first, last, block.data())) return false;
      at_first = block.data();
    }
    for (std::int64_t i = first; i <= last; ++i) {
      const std::uint32_t p = at_first[i - first];
      const bool file1 = (p & kFileOne) != 0;
      std::uint32_t& at = file1 && ones_rising ? next_one : end[bucket(file1, p & ~kFileOne)];
      order[at++] = static_cast<std::uint32_t>(i);
    }
  }
  places.Reset(0);
  // Where each place begins in the order, a bit each, instead of the ends of the buckets,
  // so that the spare of the ties takes their room.
  std::vector<std::uint64_t> begins(static_cast<std::size_t>(n / 64 + 1), 0);
  auto note_begin = [&begins](std::uint32_t k) { begins[k >> 6] |= std::uint64_t{1} << (k & 63); };
  note_begin(ahead);
  for (std::uint32_t e : end) note_begin(e);  // the last is n, the end of the last place
  std::vector<std::uint32_t>().swap(end);
  if (!PutEveryPlaceInOrder(ctx, order, begins, ahead)) return false;
  std::vector<std::uint64_t>().swap(begins);  // room for the reordering
  Status s = ctx.store.Reorder(kRecordArray, std::move(order));
  if (s == kOk) return true;
  ctx.host.Fail(s, "SortBlock");
  return false;
}

}  // namespace parvex
