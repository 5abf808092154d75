// Text-order grouping, tagging of repeated lines, and the paired and ambiguous marks.
#include "engine/identify.h"

#include <algorithm>
#include <vector>

namespace parvex {
namespace {

// Counts the run that starts at element start by file; leaves its last element.
bool CountRun(EngineContext& ctx, std::int64_t start, RunCount& out, std::string_view label) {
  std::string_view first;
  if (!ctx.View(start, first, label)) return false;
  std::string key(ctx.rec.Key(first));
  std::int64_t ones = 0, twos = 0, i = start;
  for (; i <= ctx.n; ++i) {
    std::string_view r;
    if (!ctx.View(i, r, label)) return false;
    if (i > start + 1 && ctx.rec.Key(r) != key) break;
    (ctx.rec.FileColumn(r) == '1' ? ones : twos) += 1;
  }
  out.last = i - 1;
  if (ones == 0 || twos == 0) out.result = -1;
  else out.result = ones == twos ? static_cast<int>(std::min<std::int64_t>(ones, 1 << 30)) : 0;
  return true;
}

// Gives the k-th File1 occurrence of a run the tag 2k and the k-th File2 occurrence 2k + 1,
// written zero-padded over the whole trailer so that tags never repeat however long the run.
bool IdBlock(EngineContext& ctx, std::int64_t start, std::int64_t last) {
  struct Copy {
    char file;
    std::int64_t line;
    std::int64_t element;
  };
  std::vector<Copy> copies;
  copies.reserve(static_cast<std::size_t>(last - start + 1));
  for (std::int64_t i = start; i <= last; ++i) {
    std::string_view r;
    if (!ctx.View(i, r, "idblock")) return false;
    copies.push_back({ctx.rec.FileColumn(r), ctx.rec.LineNumber(r), i});
  }
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  std::int64_t tag1 = 0, tag2 = 1;
  int width = ctx.rec.layout().trailer_length();
  std::string record;
  for (const Copy& c : copies) {
    std::int64_t& counter = c.file == '1' ? tag1 : tag2;
    std::string tag = std::to_string(counter);
    counter += 2;
    if (static_cast<int>(tag.size()) < width) tag.insert(0, width - tag.size(), '0');
    if (!ctx.Get(c.element, record, "idblock")) return false;
    ctx.rec.SetTrailer(record, tag);
    if (!ctx.Put(c.element, record, "IdBlock")) return false;
  }
  return true;
}

bool WritePair(EngineContext& ctx, std::int64_t a, std::int64_t b) {
  std::string ra, rb;
  if (!ctx.Get(a, ra, "MarkBlk") || !ctx.Get(b, rb, "MarkBlk")) return false;
  std::int64_t line_a = ctx.rec.LineNumber(ra), line_b = ctx.rec.LineNumber(rb);
  ctx.rec.SetPartner(ra, line_b);
  ctx.rec.SetPartner(rb, line_a);
  return ctx.Put(a, ra, "MarkBlk") && ctx.Put(b, rb, "MarkBlk");
}

// Ticks every record of the run from start to last; partner fields stay blank.
bool MarkAmbiguous(EngineContext& ctx, std::int64_t start, std::int64_t last) {
  std::string r;
  for (std::int64_t i = start; i <= last; ++i) {
    if (!ctx.Get(i, r, "MarkAmbiguous")) return false;
    ctx.rec.SetMarkField(r, std::string(1, kTick));
    if (!ctx.Put(i, r, "MarkAmbiguous")) return false;
  }
  return true;
}

bool Skippable(EngineContext& ctx, std::string_view r) {
  return ctx.settings.blank_lines_ignored && ctx.rec.IsBlank(r);
}

}  // namespace

RunCount NumberMatches(EngineContext& ctx, std::int64_t start) {
  RunCount out;
  CountRun(ctx, start, out, "NumberMatches");
  return out;
}

bool TagRuns(EngineContext& ctx, bool& found) {
  std::int64_t i = 1;
  while (i <= ctx.n && !ctx.aborted()) {
    if (i + 1 > ctx.n) break;
    std::string_view a, b, c;
    if (!ctx.View(i, a, "idblock") || !ctx.View(i + 1, b, "idblock")) return false;
    if (ctx.rec.Key(a) != ctx.rec.Key(b)) {
      i += 1;
      continue;
    }
    if (i + 2 > ctx.n) break;
    if (!ctx.View(i + 2, c, "idblock")) return false;
    if (ctx.rec.Key(c) != ctx.rec.Key(b)) {
      i += 2;
      continue;
    }
    RunCount run;
    if (!CountRun(ctx, i, run, "NumberMatches")) return false;
    if (run.result > 1) {
      found = true;
      if (!IdBlock(ctx, i, run.last)) return false;
    }
    i = run.last + 1;
  }
  return !ctx.aborted();
}

bool RemoveTags(EngineContext& ctx) {
  std::string r;
  for (std::int64_t i = 1; i <= ctx.n; ++i) {
    std::string_view view;
    if (!ctx.View(i, view, "RemoveTags")) return false;
    std::string_view trailer = ctx.rec.Trailer(view);
    if (trailer.empty() || static_cast<unsigned char>(trailer[0]) <= ' ') continue;
    r.assign(view);
    ctx.rec.SetTrailer(r, ctx.rec.NumberField(r));
    if (!ctx.Put(i, r, "RemoveMrks")) return false;
  }
  return true;
}

bool MarkBlk(EngineContext& ctx, std::int64_t first, std::int64_t last) {
  std::int64_t i = first;
  while (i <= last) {
    if (ctx.StepAbort()) return false;
    std::string_view a, b;
    if (!ctx.View(i, a, "MarkBlk")) return false;
    if (Skippable(ctx, a) || i + 1 > last) {
      i += 1;
      continue;
    }
    if (!ctx.View(i + 1, b, "MarkBlk")) return false;
    if (Skippable(ctx, b) || ctx.rec.Key(a) != ctx.rec.Key(b)) {
      i += 1;
      continue;
    }
    RunCount run;
    if (!CountRun(ctx, i, run, "NumberMatches")) return false;
    if (run.result > 0) {
      for (std::int64_t j = i; j + 1 <= run.last; j += 2) {
        std::string_view x, y;
        if (!ctx.View(j, x, "MarkBlk") || !ctx.View(j + 1, y, "MarkBlk")) return false;
        if (ctx.rec.Key(x) != ctx.rec.Key(y)) {
          ctx.host.Fail(kOk, "MarkBlock");
          return false;
        }
        if (!WritePair(ctx, j, j + 1)) return false;
      }
      i = run.last + 1;
    } else if (run.result == 0) {
      if (!MarkAmbiguous(ctx, i, run.last)) return false;
      i = run.last;  // the run's last record meets the record after the run
    } else {
      i = run.last + 1;
    }
  }
  return !ctx.aborted();
}

bool IdentifyLines(EngineContext& ctx) {
  if (!ctx.SortText("SortBlock")) return false;
  bool found = false;
  if (!TagRuns(ctx, found)) return false;
  if (found && (!ctx.SortText("SortBlock") || !RemoveTags(ctx))) return false;
  if (!MarkBlk(ctx, 1, ctx.n)) return false;
  return ctx.SortFile("SortBlock");
}

}  // namespace parvex
