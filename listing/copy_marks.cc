// Preparing the records of an interactive comparison and gathering its Delta.
#include "listing/copy_marks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/comparison.h"

namespace parvex {
namespace {

constexpr std::string_view kFetchStep = "GetMrkStr";
constexpr std::string_view kStoreStep = "CopyMarks";

bool CannotGrow(Status s) {
  return s == kStoreNoMemory || s == kStoreTooManyElements || s == kStoreNoRoom;
}

// Enlarges the record array to count elements: first within its budget, then with the budget
// grown by the index's extra bytes. Returns the status of the last try.
Status EnlargeCount(LineStore& store, std::int64_t count) {
  if (store.ElementCount(kRecordArray) >= count) return kOk;
  Status s = store.Enlarge(kRecordArray, store.Budget(kRecordArray), count);
  if (s != kStoreNoRoom && s != kStoreTooManyElements) return s;
  std::int64_t index_growth =
      LineStore::IndexBytes(count) - LineStore::IndexBytes(store.ElementCount(kRecordArray));
  return store.Enlarge(kRecordArray, store.Budget(kRecordArray) + index_growth, count);
}

// Reverses the order of elements from..to among elements 1..last.
Status Reverse(LineStore& store, std::int64_t from, std::int64_t to, std::int64_t last) {
  if (from >= to) return kOk;
  std::vector<std::uint32_t> order(static_cast<std::size_t>(last));
  for (std::int64_t k = 1; k <= last; ++k) {
    const std::int64_t source = k < from || k > to ? k : from + to - k;
    order[static_cast<std::size_t>(k - 1)] = static_cast<std::uint32_t>(source);
  }
  return store.Reorder(kRecordArray, std::move(order));
}

// Moves the Composite (first..ctx.n) up by extra elements, leaving empty elements in front of
// it. False when the store cannot grow (nothing moved) or on a fatal error (ctx.aborted()).
bool MakeRoom(EngineContext& ctx, std::int64_t first, std::int64_t extra) {
  const std::int64_t last = ctx.n + extra;
  Status s = EnlargeCount(ctx.store, last);
  if (s == kOk) {
    for (std::int64_t i = ctx.n + 1; i <= last && s == kOk; ++i) s = ctx.store.Store(kRecordArray, i, "");
  }
  // The empty elements n+1..last go in front of the Composite: a rotation of first..last,
  // made as three reversals, since each moves only half its entries to a later element.
  if (s == kOk) s = Reverse(ctx.store, first, last, last);
  if (s == kOk) s = Reverse(ctx.store, first, first + extra - 1, last);
  if (s == kOk) s = Reverse(ctx.store, first + extra, last, last);
  if (s == kOk) {
    ctx.n += extra;
    ctx.n1 += extra;
    return true;
  }
  if (!CannotGrow(s)) ctx.host.Fail(s, kStoreStep);
  return false;
}

// Stores a Delta record at element. When the budget has no room left, it is grown by what the
// remaining records can take at most (each no longer than the longest record less its trailer,
// with the chunks' own bytes), as often as a store still fails. Returns the store's status
// (kStoreNoRoom: the store cannot grow).
Status StoreDelta(EngineContext& ctx, std::int64_t element, const std::string& delta,
                  std::int64_t remaining) {
  Status s = ctx.store.Store(kRecordArray, element, delta);
  while (s == kStoreNoRoom) {
    const std::int64_t per_record =
        ctx.longest - ctx.rec.layout().trailer_length() + ChunkSpace::kTextOverhead;
    const std::int64_t bytes = remaining * per_record;
    const std::int64_t chunks = bytes / (ChunkSpace::kChunkSize - per_record) + 1;
    const std::int64_t budget =
        ctx.store.Budget(kRecordArray) + bytes + chunks * (ChunkSpace::kChunkOverhead + per_record);
    Status grown = ctx.store.Enlarge(kRecordArray, budget, ctx.store.ElementCount(kRecordArray));
    if (grown != kOk) return CannotGrow(grown) ? kStoreNoRoom : grown;
    s = ctx.store.Store(kRecordArray, element, delta);
  }
  return s;
}

// The files have no differences: the Composite is prepared and the no-differences line put in
// front of everything.
bool GatherNoDifferences(EngineContext& ctx, PreparedListings& out) {
  WaDeMF walk(ctx, CompositeStart(ctx));
  std::string unused;
  while (walk.Next(unused)) {
  }
  if (ctx.aborted()) return false;
  const std::string_view line = NoDifferencesLine(ctx.longest, ctx.rec.layout());
  Status s = EnlargeCount(ctx.store, ctx.n + 1);
  if (s == kOk) s = ctx.store.Insert(kRecordArray, 1, line);
  if (s != kOk) {
    ctx.host.Fail(s, kStoreStep);
    return false;
  }
  ctx.n += 1;
  ctx.n1 += 1;
  out.no_differences = true;
  out.delta_count = 1;
  return true;
}

}  // namespace

std::string_view NoDifferencesLine(std::int64_t longest_record, const RecordLayout& layout) {
  return longest_record - layout.overhead() > kNoDifferencesLongAbove ? kNoDifferencesLong
                                                                       : kNoDifferencesShort;
}

ListingMarks InteractiveStyle(const EngineContext& ctx) {
  ListingMarks style;
  style.marks = ctx.marks;
  style.bar_on_blank_mark = true;
  style.blank_trailer = true;
  return style;
}

WaDeMF::WaDeMF(EngineContext& ctx, std::int64_t composite_first)
    : ctx_(ctx), style_(InteractiveStyle(ctx)), cursor_(composite_first) {}

bool WaDeMF::Next(std::string& delta) {
  while (cursor_ <= ctx_.n) {
    const std::int64_t element = cursor_++;
    std::string_view stored;
    if (!ctx_.View(element, stored, kFetchStep)) return false;
    record_.assign(stored);
    PrepareDifference(ctx_.rec, ctx_.marks, record_);
    PrepareComposite(ctx_.rec, style_, record_);
    if (record_ != stored) {
      Status s = ctx_.store.Overwrite(kRecordArray, element, 0, record_);
      if (s != kOk) {
        ctx_.host.Fail(s, kStoreStep);
        return false;
      }
    }
    if (IsDifference(ctx_.rec, ctx_.marks, record_)) {
      std::size_t trailer = static_cast<std::size_t>(ctx_.rec.layout().trailer_length());
      delta.assign(record_, 0, record_.size() - std::min(trailer, record_.size()));
      return true;
    }
  }
  return false;
}

bool CopyMarks(EngineContext& ctx, PreparedListings& out) {
  out = PreparedListings{};
  out.layout = ctx.rec.layout();
  const std::int64_t differences = ctx.counters.removed + ctx.counters.added;
  if (differences == 0) {
    if (!GatherNoDifferences(ctx, out)) return false;
  } else {
    std::int64_t first = CompositeStart(ctx);
    const std::int64_t extra = differences - (first - 1);
    if (extra > 0 && MakeRoom(ctx, first, extra)) first += extra;
    if (ctx.aborted()) return false;

    WaDeMF walk(ctx, first);
    std::string delta;
    std::int64_t stored = 0;
    while (walk.Next(delta)) {
      if (out.collision) continue;  // the rest of the Composite is still prepared
      if (stored + 1 >= first) {
        out.collision = true;
        continue;
      }
      Status s = StoreDelta(ctx, stored + 1, delta, differences - stored);
      if (s == kStoreNoRoom) {
        out.collision = true;
      } else if (s != kOk) {
        ctx.host.Fail(s, kStoreStep);
        return false;
      } else {
        ++stored;
      }
    }
    if (ctx.aborted()) return false;
    out.delta_count = stored;
  }
  out.composite_first = CompositeStart(ctx);
  out.composite_last = ctx.n;
  return true;
}

}  // namespace parvex
