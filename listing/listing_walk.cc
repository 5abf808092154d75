// The Delta and Composite walks over the record array, prepared piece by piece on workers.
#include "listing/listing_walk.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/comparison.h"
#include "toolbox/system/worker_pool.h"

namespace parvex {
namespace {

// Records prepared by one worker at a time: larger pieces hand out fewer tasks, smaller ones
// hold less memory in the window in preparation (a piece a thread). Pieces grow from the
// smallest while that window holds at most a third of the records, so that its memory follows
// the size of the files.
constexpr std::int64_t kSmallestPiece = 8192;
constexpr std::int64_t kLargestPiece = 16384;

std::int64_t PieceRecords(std::int64_t records, int threads) {
  return std::clamp<std::int64_t>(records / (3 * std::max(threads, 1)), kSmallestPiece, kLargestPiece);
}

// Pieces in preparation at once: one a thread, as long as they hold at most a sixth of the
// records or kSmallWindow records, whichever is more (larger files take no more memory than
// their size allows for their listings; smaller ones keep every thread busy for a few MB).
constexpr std::int64_t kSmallWindow = 65536;
int PiecesAtOnce(std::int64_t records, std::int64_t piece, int threads) {
  const std::int64_t window = std::max(records / 6, kSmallWindow);
  return static_cast<int>(std::clamp<std::int64_t>(window / piece, 1, std::max(threads, 1)));
}
constexpr int kMostThreads = 8;

// The listing lines of a run of consecutive records, end to end.
struct Piece {
  std::string bytes;
  std::vector<std::size_t> ends;  // end of each line in bytes
  std::int64_t failed = 0;        // element whose fetch failed (0: none); nothing after it
};

enum class Listing { kDelta, kComposite };

// The fatal-error box's label of a fetch that failed in each listing.
constexpr std::string_view kDeltaLabel = "PrntThem";
constexpr std::string_view kCompositeLabel = "GetMrkStr";

// Appends one listing line, head then text, in the piece's form: the first
// format->mark_columns bytes of it (the number and marks, within head) through append_marks.
void AppendLine(Piece& piece, const LineFormat* format, std::string_view head, std::string_view text) {
  std::size_t marks = 0;
  if (format != nullptr && format->append_marks != nullptr) {
    marks = std::min(format->mark_columns, head.size());
  }
  if (marks > 0) format->append_marks(piece.bytes, head.substr(0, marks));
  piece.bytes += head.substr(marks);
  piece.bytes += text;
  if (format != nullptr) piece.bytes += '\n';
  piece.ends.push_back(piece.bytes.size());
}

// Prepares one record of a listing into the piece (a Delta leaves out what is no difference).
// Preparation rewrites only the columns before the text and the trailer, so a record that
// holds them all is prepared as those columns alone (skeleton), its text going to the piece
// from the store; a shorter record, or a form that sends text through append_marks, is
// prepared whole.
void PrepareRecord(const EngineContext& ctx, Listing listing, const ListingMarks& style,
                   const LineFormat* format, std::string_view view, std::string& skeleton,
                   std::string& listed, NumberField& numbers, Piece& piece) {
  const RecordLayout& layout = ctx.rec.layout();
  const std::size_t prefix = static_cast<std::size_t>(layout.prefix_length());
  const std::size_t trailer = layout.TrailerOf(view);
  const bool whole = view.size() < prefix + trailer ||
                     (format != nullptr && format->mark_columns > MarkColumns(ctx.rec));
  if (whole) {
    skeleton.assign(view);
  } else {
    skeleton.assign(view.substr(0, prefix));
    skeleton.append(view.substr(view.size() - trailer));
  }
  PrepareDifference(ctx.rec, ctx.marks, skeleton);
  if (listing == Listing::kDelta) {
    if (!IsDifference(ctx.rec, ctx.marks, skeleton)) return;
  } else {
    PrepareComposite(ctx.rec, style, skeleton);
  }
  // A skeleton's listing line is the number and marks alone; the text follows from the store.
  const std::string_view text =
      whole ? std::string_view() : view.substr(prefix, view.size() - prefix - trailer);
  AppendLine(piece, format, ListingLine(ctx.rec, skeleton, listed, &numbers), text);
}

// Prepares records first..last (only reads the store, so pieces may run side by side) into
// piece, a piece listed before whose buffers are kept: a walk touches the memory of its window
// once instead of fresh pages for every piece.
// format: the lines in a destination's form (null: as they are, without line ends).
Piece PreparePiece(const EngineContext& ctx, Listing listing, const ListingMarks& style,
                   const LineFormat* format, std::int64_t first, std::int64_t last, Piece piece) {
  piece.bytes.clear();
  piece.ends.clear();
  piece.failed = 0;
  piece.bytes.reserve(static_cast<std::size_t>(last - first + 1) * 96);
  piece.ends.reserve(static_cast<std::size_t>(last - first + 1));
  std::string skeleton, listed;
  NumberField numbers(ctx.rec.layout().width);  // the listed numbers, counted up along the piece
  for (std::int64_t i = first; i <= last; ++i) {
    std::string_view view;
    if (ctx.store.Peek(kRecordArray, i, view) != kOk) {
      piece.failed = i;
      break;
    }
    if (listing == Listing::kDelta) {
      char mark = ctx.rec.MarkColumn(view);
      if (mark != kBlock && mark != ctx.marks.mu) continue;  // preparation leaves it unchanged
    }
    PrepareRecord(ctx, listing, style, format, view, skeleton, listed, numbers, piece);
  }
  return piece;
}

// Where the lines of a walk go: one by one, or a piece at a time in a destination's form.
struct Output {
  const ListingSink* lines = nullptr;
  const BlockSink* blocks = nullptr;
  const LineFormat* format = nullptr;
};

// Hands a piece's lines to the sink; false when the listing ends here.
bool EmitPiece(EngineContext& ctx, const Piece& piece, const Output& out, std::string_view label) {
  if (out.blocks != nullptr) {
    if (ctx.aborted()) return false;
    if (!piece.ends.empty() && !(*out.blocks)(piece.bytes, piece.ends)) return false;
  } else {
    std::size_t begin = 0;
    for (std::size_t end : piece.ends) {
      if (ctx.aborted()) return false;
      if (!(*out.lines)(std::string_view(piece.bytes).substr(begin, end - begin))) return false;
      begin = end;
    }
  }
  if (piece.failed != 0) return ctx.FailedFetch(piece.failed, label);
  return !ctx.aborted();
}

// One listing of a walk: what it lists, in what style, where to, and what runs on the calling
// thread before its first line (null: nothing; false from it ends the walk there).
struct Leg {
  Listing listing;
  const ListingMarks* style;
  Output out;
  std::string_view label;
  const std::function<bool()>* before = nullptr;
};

bool BeginLeg(const Leg& leg) { return leg.before == nullptr || (*leg.before)(); }

// Lists the legs one after the other, each over records C..N; returns how many were listed
// whole. The pieces of a leg are made while the last ones of the leg before are listed.
std::size_t Walk(EngineContext& ctx, const std::vector<Leg>& legs, int threads) {
  const std::int64_t start = CompositeStart(ctx);
  if (ctx.aborted()) return 0;
  const std::int64_t piece_records = PieceRecords(ctx.n - start + 1, threads);
  auto piece_last = [&](std::int64_t first) { return std::min(ctx.n, first + piece_records - 1); };
  if (threads <= 1) {
    Piece piece;
    for (std::size_t k = 0; k < legs.size(); ++k) {
      const Leg& leg = legs[k];
      if (!BeginLeg(leg)) return k;
      for (std::int64_t first = start; first <= ctx.n; first += piece_records) {
        piece = PreparePiece(ctx, leg.listing, *leg.style, leg.out.format, first, piece_last(first), std::move(piece));
        if (!EmitPiece(ctx, piece, leg.out, leg.label)) return k;
      }
    }
    return legs.size();
  }
  // A window of pieces in preparation; the oldest is listed while the others are made. The
  // pieces listed go back to spare for the next ones.
  struct Pending {
    std::size_t leg;
    std::future<Piece> piece;
  };
  std::deque<Pending> window;
  std::vector<Piece> spare;
  // The next piece to make: its leg and first element (every leg done: legs.size()).
  std::size_t next_leg = start <= ctx.n ? 0 : legs.size();
  std::int64_t next = start;
  auto launch = [&] {
    const std::int64_t first = next, last = piece_last(next);
    const Leg& leg = legs[next_leg];
    next = last + 1;
    const EngineContext& shared = ctx;
    const Listing listing = leg.listing;
    const ListingMarks* style = leg.style;
    const LineFormat* format = leg.out.format;
    auto reuse = std::make_shared<Piece>();
    if (!spare.empty()) {
      *reuse = std::move(spare.back());
      spare.pop_back();
    }
    auto prepare = [&shared, listing, style, format, first, last, reuse] {
      return PreparePiece(shared, listing, *style, format, first, last, std::move(*reuse));
    };
    auto task = std::make_shared<std::packaged_task<Piece()>>(prepare);
    window.push_back({next_leg, task->get_future()});
    if (!RunOnWorker([task] { (*task)(); })) {
      // No thread to be had (an address-space limit, a process limit): the piece is made on
      // this thread when its turn comes.
      window.back().piece = std::async(std::launch::deferred, prepare);
    }
    if (next > ctx.n) {
      next_leg += 1;
      next = start;
    }
  };
  // No worker outlives the walk, whatever ends it.
  struct WaitForWindow {
    std::deque<Pending>& window;
    ~WaitForWindow() {
      for (auto& pending : window) {
        const bool on_worker = pending.piece.valid() && pending.piece.wait_for(std::chrono::seconds(0)) !=
                                                            std::future_status::deferred;
        if (on_worker) pending.piece.wait();
      }
    }
  } wait_for_window{window};
  const int at_once = PiecesAtOnce(ctx.n - start + 1, piece_records, threads);
  while (next_leg < legs.size() && static_cast<int>(window.size()) < at_once) launch();
  std::size_t listed = 0;  // legs listed whole
  bool begun = false;      // whether legs[listed] has begun
  while (!window.empty()) {
    const std::size_t leg = window.front().leg;
    Piece piece = window.front().piece.get();
    window.pop_front();
    if (next_leg < legs.size()) launch();
    for (; listed < leg; ++listed, begun = false) {  // the legs before this piece's are whole
      if (!begun && !BeginLeg(legs[listed])) return listed;
    }
    if (!begun && !BeginLeg(legs[leg])) return listed;
    begun = true;
    if (!EmitPiece(ctx, piece, legs[leg].out, legs[leg].label)) return listed;
    spare.push_back(std::move(piece));
  }
  // The last leg listed, and legs without a piece (no records C..N).
  for (; listed < legs.size(); ++listed, begun = false) {
    if (!begun && !BeginLeg(legs[listed])) return listed;
  }
  return listed;
}

bool WalkOne(EngineContext& ctx, Listing listing, const ListingMarks& style, const Output& out,
             int threads, std::string_view label) {
  return Walk(ctx, {Leg{listing, &style, out, label}}, threads) == 1;
}

}  // namespace

int DefaultListingThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(static_cast<int>(cores), 1, kMostThreads);
}

ListingMarks CommandLineStyle(const EngineContext& ctx) {
  ListingMarks style;
  style.marks = ctx.marks;
  style.bar_on_blank_mark = ctx.settings.blank_lines_ignored;
  return style;
}

bool ListDelta(EngineContext& ctx, const ListingSink& sink, int threads) {
  return WalkOne(ctx, Listing::kDelta, ListingMarks{}, Output{&sink, nullptr, nullptr}, threads, kDeltaLabel);
}

bool ListComposite(EngineContext& ctx, const ListingMarks& style, const ListingSink& sink,
                   int threads) {
  return WalkOne(ctx, Listing::kComposite, style, Output{&sink, nullptr, nullptr}, threads, kCompositeLabel);
}

bool ListDeltaBlocks(EngineContext& ctx, const LineFormat& format, const BlockSink& sink, int threads) {
  return WalkOne(ctx, Listing::kDelta, ListingMarks{}, Output{nullptr, &sink, &format}, threads, kDeltaLabel);
}

bool ListCompositeBlocks(EngineContext& ctx, const ListingMarks& style, const LineFormat& format,
                         const BlockSink& sink, int threads) {
  return WalkOne(ctx, Listing::kComposite, style, Output{nullptr, &sink, &format}, threads, kCompositeLabel);
}

BothListed ListDeltaThenCompositeBlocks(EngineContext& ctx, const ListingMarks& style, const LineFormat& format,
                                        const BlockSink& delta, const std::function<bool()>& between,
                                        const BlockSink& composite, int threads) {
  const ListingMarks no_style;
  const std::size_t listed =
      Walk(ctx,
           {Leg{Listing::kDelta, &no_style, Output{nullptr, &delta, &format}, kDeltaLabel},
            Leg{Listing::kComposite, &style, Output{nullptr, &composite, &format}, kCompositeLabel, &between}},
           threads);
  return static_cast<BothListed>(listed);
}

}  // namespace parvex
