// Runs of Delete and Insert marked in pieces on the worker threads.
#include "engine/marks_in_pieces.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/composite_marks.h"
#include "engine/parallel_pieces.h"

namespace parvex {
namespace {

// A run cut into pieces, one a thread and each at least a quarter of the shortest run marked
// so (1,024 records by default): starts[p] is piece p's first element, the last entry one
// past the run.
std::vector<std::int64_t> PieceStarts(const EngineContext& ctx, std::int64_t first, std::int64_t last) {
  const std::int64_t count = last - first + 1;
  const std::int64_t smallest = std::max<std::int64_t>(1, ctx.marking_in_pieces_from / 4);
  const std::int64_t pieces = std::clamp<std::int64_t>(count / smallest, 1, ctx.threads);
  const std::int64_t size = (count + pieces - 1) / pieces;
  std::vector<std::int64_t> starts;
  for (std::int64_t at = first; at <= last; at += size) starts.push_back(at);
  starts.push_back(last + 1);
  return starts;
}

bool WorthPieces(const EngineContext& ctx, std::int64_t first, std::int64_t last) {
  return ctx.threads > 1 && first >= 1 && last <= ctx.n && last - first + 1 >= ctx.marking_in_pieces_from &&
         !ctx.aborted();
}

// What each piece of a run holds: the records it marks, and whether every record is a whole
// one (at least its columns and trailer long). Reads only.
struct RunSurvey {
  std::vector<std::int64_t> starts;
  std::vector<std::int64_t> marked;  // records each piece marks
  bool whole = true;
};

RunSurvey Survey(const EngineContext& ctx, std::int64_t first, std::int64_t last) {
  RunSurvey survey;
  survey.starts = PieceStarts(ctx, first, last);
  const std::size_t pieces = survey.starts.size() - 1;
  survey.marked.assign(pieces, 0);
  std::atomic<bool> whole{true};
  const RecordLayout& layout = ctx.rec.layout();
  ForEachPiece(0, static_cast<std::int64_t>(pieces) - 1, ctx.threads, 1, [&](std::int64_t p0, std::int64_t p1) {
    for (std::int64_t p = p0; p <= p1; ++p) {
      const std::size_t at = static_cast<std::size_t>(p);
      std::int64_t marked = 0;
      for (std::int64_t i = survey.starts[at]; i < survey.starts[at + 1]; ++i) {
        std::string_view r;
        if (!ctx.store.Peek(kRecordArray, i, r).ok() || r.size() < layout.OverheadOf(r)) {
          whole = false;
          return;
        }
        if (!LeftAlone(ctx, r)) marked += 1;
      }
      survey.marked[at] = marked;
    }
  });
  survey.whole = whole;
  return survey;
}

// Marks each record of the run's pieces that is not left alone with mark(record, sequence),
// which writes the marks over a copy of the record and tells whether it was paired (moved);
// sequence counts the records marked from 1 in element order. The changed bytes (changed_from
// on, changed_length of them; all to the end when 0) go back over the record. Then tells the
// walk's index of each record marked, in that order. False when a write failed (shown).
template <typename Mark>
bool MarkPieces(EngineContext& ctx, const RunSurvey& survey, std::size_t changed_from,
                std::size_t changed_length, std::string_view label, const Mark& mark) {
  const std::size_t pieces = survey.starts.size() - 1;
  std::vector<std::int64_t> moved(pieces, 0);
  std::vector<Status> failed(pieces, kOk);
  // For the index: which records of each piece were marked, a bit each.
  std::vector<std::vector<bool>> told(ctx.watcher != nullptr ? pieces : 0);
  ForEachPiece(0, static_cast<std::int64_t>(pieces) - 1, ctx.threads, 1, [&](std::int64_t p0, std::int64_t p1) {
    std::string record;
    for (std::int64_t p = p0; p <= p1; ++p) {
      const std::size_t at = static_cast<std::size_t>(p);
      std::int64_t sequence = 1;
      for (std::size_t q = 0; q < at; ++q) sequence += survey.marked[q];
      if (!told.empty()) told[at].assign(static_cast<std::size_t>(survey.starts[at + 1] - survey.starts[at]), false);
      for (std::int64_t i = survey.starts[at]; i < survey.starts[at + 1]; ++i) {
        std::string_view r;
        (void)ctx.store.Peek(kRecordArray, i, r);  // surveyed: it is there
        if (LeftAlone(ctx, r)) continue;
        record.assign(r);
        if (mark(record, sequence)) moved[at] += 1;
        const std::string_view changed = std::string_view(record).substr(
            changed_from, changed_length > 0 ? changed_length : std::string_view::npos);
        failed[at] = ctx.store.Overwrite(kRecordArray, i, changed_from, changed);
        if (!failed[at].ok()) return;
        if (!told.empty()) told[at][static_cast<std::size_t>(i - survey.starts[at])] = true;
        sequence += 1;
      }
    }
  });
  for (const Status& s : failed) {
    if (!s.ok()) {
      ctx.host.Fail(s, label);
      return false;
    }
  }
  for (std::int64_t m : moved) ctx.counters.moved += m;
  for (std::size_t p = 0; p < told.size(); ++p) {
    for (std::size_t k = 0; k < told[p].size(); ++k) {
      if (!told[p][k]) continue;
      ctx.watcher->Processed(survey.starts[p] + static_cast<std::int64_t>(k));
    }
  }
  return true;
}

}  // namespace

bool DeleteInPieces(EngineContext& ctx, std::int64_t first, std::int64_t position, std::int64_t last) {
  if (!WorthPieces(ctx, first, last)) return false;
  const RunSurvey survey = Survey(ctx, first, last);
  if (!survey.whole) return false;
  auto mark = [&](std::string& record, std::int64_t sequence) { return MarkDeleted(ctx, record, position, sequence); };
  if (!MarkPieces(ctx, survey, 0, 0, "Delete", mark)) return true;  // the run stopped, as one by one
  for (std::int64_t marked : survey.marked) ctx.counters.removed += marked;
  return true;
}

bool InsertInPieces(EngineContext& ctx, std::int64_t first, std::int64_t last) {
  if (!WorthPieces(ctx, first, last)) return false;
  const RunSurvey survey = Survey(ctx, first, last);
  if (!survey.whole) return false;
  // Insert changes the mark field alone.
  const RecordLayout& layout = ctx.rec.layout();
  auto mark = [&](std::string& record, std::int64_t) { return MarkInserted(ctx, record); };
  if (!MarkPieces(ctx, survey, static_cast<std::size_t>(layout.mark_column() - 1),
                  static_cast<std::size_t>(layout.mark_width()), "Insert", mark)) {
    return true;
  }
  for (std::int64_t marked : survey.marked) ctx.counters.added += marked;
  return true;
}

}  // namespace parvex
