// ProcBlock, ProcDiff and the handlers of its decision table.
#include "engine/change_detection.h"

#include <algorithm>

#include "engine/changed_lines.h"
#include "engine/composite_marks.h"
#include "engine/final_order.h"
#include "engine/walk_index.h"
#include "toolbox/system/freed_memory.h"

namespace parvex {
namespace {

constexpr std::int64_t kProgressEvery = 100;

// How a current line stands with the line after it in its file, as the decision table reads
// a place of the walk: the current line's type, then the next line's.
enum class LineAndNext {
  kPairedThenPaired,
  kPairedThenAmbiguous,
  kPairedThenUnmatched,
  kAmbiguousThenPaired,
  kAmbiguousThenAmbiguous,
  kAmbiguousThenUnmatched,
  kUnmatchedThenPaired,
  kUnmatchedThenAmbiguous,
  kUnmatchedThenUnmatched,
};

// Indexed by the current line's type and the next line's (kPaired, kAmbiguous, kUnmatched).
constexpr LineAndNext kLineAndNext[3][3] = {
    {LineAndNext::kPairedThenPaired, LineAndNext::kPairedThenAmbiguous, LineAndNext::kPairedThenUnmatched},
    {LineAndNext::kAmbiguousThenPaired, LineAndNext::kAmbiguousThenAmbiguous,
     LineAndNext::kAmbiguousThenUnmatched},
    {LineAndNext::kUnmatchedThenPaired, LineAndNext::kUnmatchedThenAmbiguous,
     LineAndNext::kUnmatchedThenUnmatched},
};

constexpr LineAndNext Classify(LineType current, LineType next) { return kLineAndNext[current - 1][next - 1]; }

constexpr bool CurrentPaired(LineAndNext place) {
  return place == LineAndNext::kPairedThenPaired || place == LineAndNext::kPairedThenAmbiguous ||
         place == LineAndNext::kPairedThenUnmatched;
}

// The local repairs of the decision table.
enum class Repair {
  kCrossed,        // both current lines paired, elsewhere: ProcCrossed picks the side
  kInsertToMatch,  // File2's lines up to its next paired one are inserted
  kInsertOne,      // File2's current line is inserted
  kDeleteToMatch,  // File1's lines up to its next paired one are deleted
  kDeleteOne,      // File1's current line is deleted
  kGap,            // a gap on both sides: paired by words, or the shorter side removed
  kChange,         // two lone unmatched lines before paired ones: one changed pair
  kChangedLines,   // the current lines as changed lines
};

// The decision table over the two places of the walk (File1's, File2's).
constexpr Repair RepairFor(LineAndNext one, LineAndNext two) {
  const bool paired1 = CurrentPaired(one), paired2 = CurrentPaired(two);
  if (paired1 && paired2) return Repair::kCrossed;
  if (paired1) return two == LineAndNext::kUnmatchedThenUnmatched ? Repair::kInsertToMatch : Repair::kInsertOne;
  if (paired2) return one == LineAndNext::kUnmatchedThenUnmatched ? Repair::kDeleteToMatch : Repair::kDeleteOne;
  if (one == LineAndNext::kUnmatchedThenUnmatched || two == LineAndNext::kUnmatchedThenUnmatched) {
    return Repair::kGap;
  }
  if (one == LineAndNext::kUnmatchedThenPaired && two == LineAndNext::kUnmatchedThenPaired) return Repair::kChange;
  return Repair::kChangedLines;
}

static_assert(RepairFor(LineAndNext::kPairedThenUnmatched, LineAndNext::kUnmatchedThenUnmatched) ==
              Repair::kInsertToMatch);
static_assert(RepairFor(LineAndNext::kUnmatchedThenUnmatched, LineAndNext::kUnmatchedThenPaired) == Repair::kGap);
static_assert(RepairFor(LineAndNext::kUnmatchedThenAmbiguous, LineAndNext::kUnmatchedThenPaired) ==
              Repair::kChangedLines);

// What LocalMatch did with an ambiguous record.
enum class LocalMatchOutcome {
  kPaired,     // paired with the first same record of the other file's stretch
  kNoPartner,  // none to pair with: the record is unticked
  kStopped,    // a store call failed and the run stopped
};

struct Walk {
  explicit Walk(EngineContext& context) : ctx(context), rnr1(1), rnr2(context.n1 + 1), index(context) {}
  ~Walk() { ctx.watcher = nullptr; }

  EngineContext& ctx;
  std::int64_t rnr1;
  std::int64_t rnr2;
  std::string rec1;  // the current records, as copies
  std::string rec2;
  WalkIndex index;   // built at the first search: files in step never need it
  bool indexed = false;

  // The index, built on first use; false when the searches must scan (asked to, or the
  // build stopped on a failed fetch).
  bool UseIndex() {
    if (ctx.scan_searches) return false;
    if (!indexed) {
      if (!index.Build()) return false;
      indexed = true;
      ctx.watcher = &index;
    }
    return true;
  }
  // Each search first scans a short window of records, which answers most searches of files
  // that are alike; only a search that runs past it asks the index (built then). Until the
  // searches have scanned what building the index would be worth, the window reaches as far
  // as that allows.
  std::int64_t WindowEnd(std::int64_t start, std::int64_t limit) const {
    if (ctx.scan_searches) return limit;
    std::int64_t window = std::max<std::int64_t>(1, ctx.search_window);
    if (!indexed) window = std::max(window, ScanBeforeIndex() - ctx.search_work);
    return std::min(limit, start + window - 1);
  }
  std::int64_t ScanBeforeIndex() const {
    return ctx.scan_before_index >= 0 ? ctx.scan_before_index : ctx.n / 8;
  }
  std::int64_t FirstTicked(std::int64_t start, std::int64_t limit) {
    std::int64_t edge = WindowEnd(start, limit);
    std::int64_t found = AnyMatch(ctx, start, edge);
    if (found <= edge || edge >= limit || !UseIndex()) return found <= edge ? found : limit + 1;
    return index.NextTicked(edge + 1, limit);
  }
  std::int64_t FirstPaired(std::int64_t start, std::int64_t limit) {
    std::int64_t edge = WindowEnd(start, limit);
    std::int64_t found = NxtMatchAt(ctx, start, edge);
    if (found <= edge || edge >= limit || !UseIndex()) return found <= edge ? found : limit + 1;
    return index.NextPaired(edge + 1, limit);
  }
  std::int64_t ContigEnd(std::int64_t start, const std::string& record, std::int64_t limit) {
    std::int64_t edge = WindowEnd(start, limit);
    std::int64_t last = GetContigBlk(ctx, start, record, edge);
    if (last < edge || edge >= limit || !UseIndex()) return last;
    // The run goes on at the window's edge: the index goes on from there.
    std::string_view v;
    if (!ctx.View(last, v, "GetContigBlk")) return last;
    return index.ContigEnd(last, r().Partner(v), limit);
  }

  const LineRecord& r() const { return ctx.rec; }
  std::int64_t n1() const { return ctx.n1; }
  std::int64_t n() const { return ctx.n; }

  // Partner index: the element of a paired record's partner in the other file.
  std::int64_t PartnerIndex1(const std::string& record) const { return r().Partner(record) + n1(); }
  std::int64_t PartnerIndex2(const std::string& record) const { return r().Partner(record); }

  LineType TypeAt(std::int64_t element) {
    std::string_view v;
    if (element > n()) return kUnmatched;  // the empty record after File2's last line
    if (!ctx.View(element, v, "GetNxtType")) return kUnmatched;
    return r().Type(v);
  }

  bool KeyAtEquals(std::int64_t element, const std::string& record, std::string_view label) {
    std::string_view v;
    if (element > n()) return false;
    if (!ctx.View(element, v, label)) return false;
    return r().Key(v) == r().Key(record);
  }

  // The deletes and inserts of the decision table; they set the positions behind them.
  void DeleteRange(std::int64_t last) {
    last = std::min(last, n1());
    std::int64_t next = Delete(ctx, rnr1, PositionBefore(ctx, rec2), last, true);
    rnr1 = next - 1;
    rnr2 -= 1;
  }
  void InsertRange(std::int64_t last) {
    last = std::min(last, n());
    std::int64_t next = Insert(ctx, rnr2, last, true);
    rnr2 = next - 1;
    rnr1 -= 1;
  }

  void Step();
  void ProcDiff();
  std::int64_t LocalPartner(const std::string& record, std::int64_t element, std::int64_t start,
                            std::int64_t end);
  LocalMatchOutcome LocalMatch(std::string& record, std::int64_t start, std::int64_t end);
  void ProcCrossed(LineAndNext one, LineAndNext two);
  void ProcGap();
  void Remaining();
};

// The element LocalMatch pairs the record with: the first ambiguous record of the same key
// in start..end with no paired record before it; 0 when there is none.
std::int64_t Walk::LocalPartner(const std::string& record, std::int64_t element, std::int64_t start,
                                std::int64_t end) {
  std::int64_t edge = WindowEnd(start, end);
  for (std::int64_t i = start; i <= edge; ++i) {
    std::string_view v;
    if (!ctx.View(i, v, "LocalMatch")) return 0;
    ctx.search_work += 1;
    LineType t = r().Type(v);
    if (t == kUnmatched) continue;
    if (t == kPaired) return 0;
    if (r().Key(v) == r().Key(record)) return i;
  }
  if (edge >= end || !UseIndex()) return 0;
  std::int64_t same = index.NextSameAmbiguous(element, edge + 1, end);
  if (same < 0) {  // not ambiguous when the index was built: scan the rest
    for (std::int64_t i = edge + 1; i <= end; ++i) {
      std::string_view v;
      if (!ctx.View(i, v, "LocalMatch")) return 0;
      ctx.search_work += 1;
      LineType t = r().Type(v);
      if (t == kPaired) return 0;
      if (t == kAmbiguous && r().Key(v) == r().Key(record)) return i;
    }
    return 0;
  }
  if (same == 0) return 0;
  return index.NextPaired(edge + 1, end) < same ? 0 : same;
}

LocalMatchOutcome Walk::LocalMatch(std::string& record, std::int64_t start, std::int64_t end) {
  auto not_paired = [this] { return ctx.aborted() ? LocalMatchOutcome::kStopped : LocalMatchOutcome::kNoPartner; };
  std::int64_t own = r().LineNumber(record);
  std::int64_t element = r().FileColumn(record) == '1' ? own : own + n1();
  std::int64_t i = LocalPartner(record, element, start, end);
  std::string_view v;
  if (i == 0 || !ctx.View(i, v, "LocalMatch")) return not_paired();
  std::string found(v);
  std::int64_t other = r().LineNumber(found);
  r().SetPartner(found, own);
  r().SetPartner(record, other);
  if (ctx.Put(i, found, "LocalMatch") && ctx.Put(element, record, "LocalMatch")) return LocalMatchOutcome::kPaired;
  return not_paired();
}

void Walk::ProcCrossed(LineAndNext one, LineAndNext two) {
  // F1CrossMatch: record 1's line stands next in File2.
  if (CurrentPaired(one) && two == LineAndNext::kPairedThenPaired && KeyAtEquals(rnr2 + 1, rec1, "F1CrossMatch")) {
    InsertRange(rnr2);
    return;
  }
  // F2CrossMatch: record 2's line stands next in File1.
  if (one == LineAndNext::kPairedThenPaired &&
      (two == LineAndNext::kPairedThenAmbiguous || two == LineAndNext::kPairedThenUnmatched) &&
      KeyAtEquals(rnr1 + 1, rec2, "ProcBlock")) {
    DeleteRange(rnr1);
    return;
  }
  // NextMatch: a one-line change shown as a deletion and an insertion.
  if (one == LineAndNext::kPairedThenAmbiguous && two == LineAndNext::kPairedThenAmbiguous) {
    std::string_view a, b;
    if (!ctx.View(rnr1 + 1, a, "NextMatch")) return;
    std::string next1(a);
    if (rnr2 + 1 <= n() && !ctx.View(rnr2 + 1, b, "NextMatch")) return;
    if (rnr2 + 1 <= n() && r().Key(next1) == r().Key(b)) {
      std::int64_t d = Delete(ctx, rnr1, PositionBefore(ctx, rec2), rnr1, true);
      std::int64_t i = Insert(ctx, rnr2, rnr2, true);
      rnr1 = d - 1;
      rnr2 = i - 1;
      return;
    }
  }
  if (one == LineAndNext::kPairedThenPaired && two == LineAndNext::kPairedThenPaired) {
    std::int64_t a = PartnerIndex2(rec2) - rnr1;
    std::int64_t b = PartnerIndex1(rec1) - rnr2;
    if (b > a) DeleteRange(PartnerIndex2(rec2) - 1);
    else InsertRange(PartnerIndex1(rec1) - 1);
    return;
  }
  std::int64_t e1 = ContigEnd(rnr1, rec1, n1());
  std::int64_t e2 = ContigEnd(rnr2, rec2, n());
  if (e2 - rnr2 > e1 - rnr1) DeleteRange(e1);
  else InsertRange(e2);
}

void Walk::ProcGap() {
  std::int64_t e1 = FirstTicked(rnr1 + 1, n1());
  std::int64_t e2 = FirstTicked(rnr2 + 1, n());
  std::int64_t gap1 = e1 - rnr1, gap2 = e2 - rnr2;
  if (gap1 <= ctx.settings.block_size && gap2 <= ctx.settings.block_size) {
    GetChngedLines(ctx, rnr1, rnr2, e1, e2);
  } else if (gap1 < gap2) {
    DeleteRange(e1 - 1);
  } else {
    InsertRange(e2 - 1);
  }
}

std::string SkippedLine(std::int64_t line, int file, bool interactive) {
  std::string head = interactive ? "    << WARNING >> Unknown problem occured at line"
                                 : "<< WARNING >> Unknown problem at line";
  return head + " " + std::to_string(line) + " of file " + std::to_string(file) + "--skipped line.";
}

void Walk::ProcDiff() {
  if (ctx.last_call.rnr1 == rnr1 && ctx.last_call.rnr2 == rnr2) {
    ctx.Warn(SkippedLine(rnr1, 1, ctx.interactive()));
    ctx.Warn(SkippedLine(ctx.File2Line(rnr2), 2, ctx.interactive()));
    return;
  }
  ctx.last_call = {rnr1, rnr2};
  LineType t1 = r().Type(rec1), t2 = r().Type(rec2);
  std::int64_t d1 = t2 == kPaired ? PartnerIndex2(rec2) - rnr1 : 0;
  std::int64_t d2 = t1 == kPaired ? PartnerIndex1(rec1) - rnr2 : 0;
  if (d2 < 0) return DeleteRange(d1 > 1 ? rnr1 + d1 - 1 : rnr1);
  if (d1 < 0) return InsertRange(d2 > 1 ? rnr2 + d2 - 1 : rnr2);
  if (d1 == 1) return DeleteRange(rnr1);
  if (d2 == 1) return InsertRange(rnr2);

  auto untick = [this](std::string& record) { r().SetMarkField(record, r().MarkField(' ', "")); };
  if (t1 == kAmbiguous) {
    if (LocalMatch(rec1, rnr2 + 1, n()) == LocalMatchOutcome::kNoPartner) untick(rec1);
    t1 = r().Type(rec1);
  }
  if (t2 == kAmbiguous) {
    if (LocalMatch(rec2, rnr1 + 1, n1()) == LocalMatchOutcome::kNoPartner) untick(rec2);
    t2 = r().Type(rec2);
  }
  if (ctx.aborted()) return;
  const LineAndNext one = Classify(t1, TypeAt(rnr1 + 1));
  const LineAndNext two = Classify(t2, TypeAt(rnr2 + 1));
  switch (RepairFor(one, two)) {
    case Repair::kCrossed: return ProcCrossed(one, two);
    case Repair::kInsertToMatch: return InsertRange(FirstPaired(rnr2 + 1, n()) - 1);
    case Repair::kInsertOne: return InsertRange(rnr2);
    case Repair::kDeleteToMatch: return DeleteRange(FirstPaired(rnr1 + 1, n1()) - 1);
    case Repair::kDeleteOne: return DeleteRange(rnr1);
    case Repair::kGap: return ProcGap();
    case Repair::kChange:
      ProcChange(ctx, rec1, rec2, rnr1, rnr2);
      return;
    case Repair::kChangedLines:
      GetChngedLines(ctx, rnr1, rnr2, rnr1 + 1, rnr2 + 1);
      return;
  }
}

void Walk::Step() {
  if (rnr1 == 0 || rnr2 == 0) {
    ctx.host.Fail(kOk, "rnr1 rnr2 ProcBlock");
    return;
  }
  std::string_view view1, view2;
  if (!ctx.View(rnr1, view1, "ProcBlock") || !ctx.View(rnr2, view2, "ProcBlock")) return;
  bool done1 = r().IsProcessed(view1), done2 = r().IsProcessed(view2);
  if (done1) {
    if (!done2) rnr2 -= 1;
  } else if (done2) {
    rnr1 -= 1;
  } else if (r().Key(view1) != r().Key(view2)) {
    rec1.assign(view1);
    rec2.assign(view2);
    ProcDiff();
  }
}

// File1 lines left after the walk go after File2's last line; File2 lines left are inserted.
void Walk::Remaining() {
  if (ctx.aborted()) return;
  if (rnr1 <= n1()) Delete(ctx, rnr1, n() - n1(), n1(), true);
  if (ctx.aborted()) return;
  if (rnr2 <= n()) Insert(ctx, rnr2, n(), true);
}

}  // namespace

std::int64_t AnyMatch(EngineContext& ctx, std::int64_t start, std::int64_t limit) {
  for (std::int64_t i = start; i <= limit; ++i) {
    std::string_view v;
    if (!ctx.View(i, v, "AnyMatch")) return limit + 1;
    ctx.search_work += 1;
    if (ctx.rec.MarkColumn(v) == kTick) return i;
  }
  return limit + 1;
}

std::int64_t NxtMatchAt(EngineContext& ctx, std::int64_t start, std::int64_t limit) {
  for (std::int64_t i = start; i <= limit; ++i) {
    std::string_view v;
    if (!ctx.View(i, v, "NxtMatchAt")) return limit + 1;
    ctx.search_work += 1;
    if (ctx.rec.Type(v) == kPaired) return i;
  }
  return limit + 1;
}

std::int64_t GetContigBlk(EngineContext& ctx, std::int64_t start, const std::string& record,
                          std::int64_t limit) {
  std::int64_t previous = ctx.rec.Partner(record);
  for (std::int64_t i = start + 1; i <= limit; ++i) {
    std::string_view v;
    if (!ctx.View(i, v, "GetContigBlk")) return i - 1;
    ctx.search_work += 1;
    std::int64_t q = ctx.rec.Partner(v);
    if (q != previous + 1) return i - 1;
    previous = q;
  }
  return limit;
}

namespace {

void WalkBothFiles(EngineContext& ctx) {
  Walk walk(ctx);
  while (walk.rnr1 <= ctx.n1 && walk.rnr2 <= ctx.n && !ctx.aborted()) {
    walk.Step();
    if (ctx.aborted() || ctx.StepAbort()) break;
    walk.rnr1 += 1;
    walk.rnr2 += 1;
    if (walk.rnr1 % kProgressEvery == 0 || walk.rnr2 % kProgressEvery == 0) ctx.host.ProgressStep();
  }
  walk.Remaining();
}

}  // namespace

bool DetectChanges(EngineContext& ctx) {
  ctx.search_work = 0;
  WalkBothFiles(ctx);  // its index is given back before the final order takes its own memory
  GiveFreedMemoryBack();
  if (ctx.aborted()) return false;
  bool ordered = PutInFinalOrder(ctx);
  GiveFreedMemoryBack();  // the final order's tables, before the listings
  return ordered;
}

}  // namespace parvex
