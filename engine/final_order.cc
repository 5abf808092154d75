// Bucket order of the record array by file column and position, then by mark and line.
#include "engine/final_order.h"

#include <algorithm>
#include <vector>

namespace parvex {

namespace {

// Within one position: mark column, the two letters after it, then the record's own number.
std::uint64_t TieKey(const LineRecord& rec, std::string_view r) {
  auto byte = [&](int column) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(
        static_cast<std::size_t>(column) <= r.size() ? r[column - 1] : ' '));
  };
  int mark = rec.layout().mark_column();
  std::uint64_t own = static_cast<std::uint64_t>(LineRecord::ReadNumber(rec.Trailer(r)));
  return byte(mark) << 56 | byte(mark + 1) << 48 | byte(mark + 2) << 40 | (own & 0xFFFFFFFFFFull);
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
    std::sort(ties.begin(), ties.end());
    return true;
  }
  run_ends.push_back(ties.size());
  for (std::size_t r = 0; r + 1 < run_ends.size(); ++r) {
    std::inplace_merge(ties.begin(), ties.begin() + static_cast<std::ptrdiff_t>(run_ends[r]),
                       ties.begin() + static_cast<std::ptrdiff_t>(run_ends[r + 1]));
  }
  return true;
}

}  // namespace

bool PutInFinalOrder(EngineContext& ctx) {
  if (ctx.aborted()) return false;
  std::int64_t n = ctx.n;
  // Bucket b: file column "1" with number k is bucket k; "2" with position p is n + 1 + p.
  std::vector<std::uint32_t> bucket_of(static_cast<std::size_t>(n + 1), 0);
  bool rising = true;  // every bucket after the one before: the order is already final
  for (std::int64_t i = 1; i <= n; ++i) {
    std::string_view r;
    if (!ctx.View(i, r, "SortBlock")) return false;
    std::int64_t number = std::min<std::int64_t>(ctx.rec.LineNumber(r), n);
    std::int64_t b = ctx.rec.FileColumn(r) == '1' ? number : n + 1 + number;
    bucket_of[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(b);
    rising = rising && (i == 1 || bucket_of[static_cast<std::size_t>(i - 1)] < b);
  }
  if (rising) return true;
  std::vector<std::uint32_t> start(static_cast<std::size_t>(2 * n + 3), 0);
  for (std::int64_t i = 1; i <= n; ++i) start[bucket_of[static_cast<std::size_t>(i)] + 1] += 1;
  for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
  std::vector<std::uint32_t> order(static_cast<std::size_t>(n));
  std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
  for (std::int64_t i = 1; i <= n; ++i) order[fill[bucket_of[static_cast<std::size_t>(i)]]++] = static_cast<std::uint32_t>(i);
  std::vector<std::uint32_t>().swap(bucket_of);  // given back before the next allocations
  std::vector<std::uint32_t>().swap(fill);
  std::vector<std::pair<std::uint64_t, std::uint32_t>> ties;
  for (std::size_t b = 0; b + 1 < start.size(); ++b) {
    std::uint32_t from = start[b], to = start[b + 1];
    if (to - from < 2) continue;
    ties.clear();
    for (std::uint32_t k = from; k < to; ++k) {
      std::string_view r;
      if (!ctx.View(order[k], r, "SortBlock")) return false;
      ties.emplace_back(TieKey(ctx.rec, r), order[k]);
    }
    if (!PutInOrder(ties)) continue;
    for (std::uint32_t k = from; k < to; ++k) order[k] = ties[k - from].second;
  }
  std::vector<std::uint32_t>().swap(start);
  Status s = ctx.store.Reorder(kRecordArray, order);
  if (s == kOk) return true;
  ctx.host.Fail(s, "SortBlock");
  return false;
}

}  // namespace parvex
