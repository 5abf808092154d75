// Preparing the records of an interactive comparison and gathering its Delta.
#include "listing/copy_marks.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/comparison.h"
#include "engine/parallel_pieces.h"

namespace parvex {
namespace {

constexpr std::string_view kFetchStep = "GetMrkStr";
constexpr std::int64_t kPieceRecords = 16384;  // records one worker prepares at a time
constexpr std::int64_t kPiecesPerThread = 4;    // pieces of a window for each worker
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

// Moves the Composite (first..ctx.n) up by extra elements, leaving empty elements in front of
// it. False when the store cannot grow (nothing moved) or on a fatal error (ctx.aborted()).
bool MakeRoom(EngineContext& ctx, std::int64_t first, std::int64_t extra) {
  const std::int64_t last = ctx.n + extra;
  // Elements beyond the old count come empty; those up to it are emptied.
  const std::int64_t had = std::min(last, ctx.store.ElementCount(kRecordArray));
  Status s = EnlargeCount(ctx.store, last);
  if (s == kOk) {
    for (std::int64_t i = ctx.n + 1; i <= had && s == kOk; ++i) s = ctx.store.Store(kRecordArray, i, "");
  }
  // The empty elements n+1..last go in front of the Composite: a rotation of first..last.
  if (s == kOk) s = ctx.store.Rotate(kRecordArray, first, ctx.n + 1, last);
  if (s == kOk) {
    ctx.n += extra;
    ctx.n1 += extra;
    return true;
  }
  if (!CannotGrow(s)) ctx.host.Fail(s, kStoreStep);
  return false;
}

// Stores a Delta record: store_once tries it once at its element. When the budget has no room
// left, it is grown by what the remaining records can take at most (each no longer than the
// longest record less its trailer, with the chunks' own bytes), as often as a store still
// fails. Returns the store's status (kStoreNoRoom: the store cannot grow).
template <typename StoreOnce>
Status StoreDelta(EngineContext& ctx, std::int64_t remaining, StoreOnce&& store_once) {
  Status s = store_once();
  while (s == kStoreNoRoom) {
    const std::int64_t per_record =
        ctx.longest - ctx.rec.layout().trailer_length() + ChunkSpace::kTextOverhead;
    const std::int64_t bytes = remaining * per_record;
    const std::int64_t chunks = bytes / (ChunkSpace::kChunkSize - per_record) + 1;
    const std::int64_t budget =
        ctx.store.Budget(kRecordArray) + bytes + chunks * (ChunkSpace::kChunkOverhead + per_record);
    Status grown = ctx.store.Enlarge(kRecordArray, budget, ctx.store.ElementCount(kRecordArray));
    if (grown != kOk) return CannotGrow(grown) ? kStoreNoRoom : grown;
    s = store_once();
  }
  return s;
}

// The files have no differences: the Composite is prepared and the no-differences line put in
// front of everything.
bool GatherNoDifferences(EngineContext& ctx, PreparedListings& out, int threads) {
  WaDeMF walk(ctx, CompositeStart(ctx), threads);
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

WaDeMF::WaDeMF(EngineContext& ctx, std::int64_t composite_first, int threads)
    : ctx_(ctx),
      threads_(std::max(1, threads)),
      style_(InteractiveStyle(ctx)),
      cursor_(composite_first) {}

namespace {

// Prepares records first..last in place, keeping each difference (only reads and overwrites
// these records, so pieces may run side by side).
void PreparePiece(const EngineContext& ctx, const ListingMarks& style, std::int64_t first,
                  std::int64_t last, WaDeMF::Piece& piece) {
  const RecordLayout& layout = ctx.rec.layout();
  std::string record;
  for (std::int64_t element = first; element <= last; ++element) {
    std::string_view stored;
    if (!ctx.store.Peek(kRecordArray, element, stored).ok()) {
      piece.failed = element;
      return;
    }
    record.assign(stored);
    PrepareDifference(ctx.rec, ctx.marks, record);
    PrepareComposite(ctx.rec, style, record);
    if (record != stored) {
      Status s = ctx.store.Overwrite(kRecordArray, element, 0, record);
      if (!s.ok()) {
        piece.failed = element;
        piece.failure = s;
        return;
      }
    }
    if (IsDifference(ctx.rec, ctx.marks, record)) {
      piece.differences.push_back({element, record.size() - std::min(layout.TrailerOf(record), record.size())});
    }
  }
}

}  // namespace

void WaDeMF::PrepareWindow() {
  const std::int64_t pieces = kPiecesPerThread * threads_;
  const std::int64_t left = ctx_.n - cursor_ + 1;
  const std::int64_t count = std::min(pieces, (left + kPieceRecords - 1) / kPieceRecords);
  window_.clear();
  window_.resize(static_cast<std::size_t>(count));
  const std::int64_t from = cursor_;
  const EngineContext& shared = ctx_;
  ForEachPiece(0, count - 1, threads_, 1, [&](std::int64_t first, std::int64_t last) {
    for (std::int64_t k = first; k <= last; ++k) {
      const std::int64_t begin = from + k * kPieceRecords;
      PreparePiece(shared, style_, begin, std::min(shared.n, begin + kPieceRecords - 1),
                   window_[static_cast<std::size_t>(k)]);
    }
  });
  cursor_ = std::min(ctx_.n, from + count * kPieceRecords - 1) + 1;
  piece_ = 0;
  delta_ = 0;
}

bool WaDeMF::Next(std::string& delta) {
  Place place;
  if (!NextPlace(place)) return false;
  std::string_view record;
  if (!ctx_.View(place.element, record, kFetchStep)) return false;
  delta.assign(record.substr(0, place.length));
  return true;
}

bool WaDeMF::NextPlace(Place& place) {
  while (true) {
    if (piece_ >= window_.size()) {
      if (ctx_.aborted() || cursor_ > ctx_.n) return false;
      PrepareWindow();
    }
    Piece& piece = window_[piece_];
    if (delta_ < piece.differences.size()) {
      place = piece.differences[delta_++];
      return true;
    }
    if (piece.failed != 0) {
      std::string_view unused;
      if (!piece.failure.ok()) {
        ctx_.host.Fail(piece.failure, kStoreStep);
      } else if (ctx_.View(piece.failed, unused, kFetchStep)) {
        ctx_.host.Fail(kStoreBeyondCount, kFetchStep);  // the fetch that failed on a worker
      }
      window_.clear();
      cursor_ = ctx_.n + 1;
      return false;
    }
    ++piece_;
    delta_ = 0;
  }
}

bool CopyMarks(EngineContext& ctx, PreparedListings& out, int threads) {
  out = PreparedListings{};
  out.layout = ctx.rec.layout();
  const std::int64_t differences = ctx.counters.removed + ctx.counters.added;
  if (differences == 0) {
    if (!GatherNoDifferences(ctx, out, threads)) return false;
  } else {
    std::int64_t first = CompositeStart(ctx);
    const std::int64_t extra = differences - (first - 1);
    if (extra > 0 && MakeRoom(ctx, first, extra)) first += extra;
    if (ctx.aborted()) return false;

    WaDeMF walk(ctx, first, threads);
    WaDeMF::Place delta;
    std::int64_t stored = 0;
    while (walk.NextPlace(delta)) {
      if (out.collision) continue;  // the rest of the Composite is still prepared
      if (stored + 1 >= first) {
        out.collision = true;
        continue;
      }
      // The Delta's text is the start of the prepared Composite record: the two share its bytes.
      const std::int64_t element = stored + 1;
      Status s = StoreDelta(ctx, differences - stored, [&ctx, &delta, element] {
        return ctx.store.StoreShared(kRecordArray, element, delta.element, delta.length);
      });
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
