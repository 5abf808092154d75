// Pairing and ambiguous marks from the key groups of the record array.
#include "engine/identify.h"

#include <string>
#include <vector>

#include "engine/key_groups.h"

namespace parvex {
namespace {

constexpr std::size_t kAbortCheckEvery = 4096;

bool WriteMark(EngineContext& ctx, std::uint32_t element, const std::string& field) {
  if (ctx.aborted()) return false;
  Status s = ctx.store.Overwrite(kRecordArray, element,
                                 static_cast<std::size_t>(ctx.rec.layout().mark_column() - 1), field);
  if (s == kOk) return true;
  ctx.host.Fail(s, "MarkBlk");
  return false;
}

constexpr std::uint32_t kAmbiguousMark = 0xFFFFFFFF;
constexpr std::int64_t kSmallestPiece = 1 << 13;  // elements worth a thread of their own

// Turns each element's group into its mark: 0 for none, kAmbiguousMark for a tick alone, else
// the partner's line number. The k-th occurrence of a group in File1 is paired with its k-th
// in File2 when both files hold the key equally often; else every occurrence is ambiguous.
void GroupsToMarks(EngineContext& ctx, const KeyGroups& groups, ZeroedArray<std::uint32_t>& mark) {
  const std::vector<KeyGroups::Group>& g = groups.groups();
  const std::uint32_t n1 = static_cast<std::uint32_t>(ctx.n1);
  const std::uint32_t n = static_cast<std::uint32_t>(ctx.n);
  // File1's occurrences of the paired groups, group after group; cursor: each group's next.
  std::vector<std::uint32_t> cursor(g.size());
  std::uint32_t paired = 0;
  for (std::size_t k = 0; k < g.size(); ++k) {
    cursor[k] = paired;
    if (g[k].file1 == g[k].file2) paired += g[k].file1;
  }
  std::vector<std::uint32_t> file1(paired);
  for (std::uint32_t e = 1; e <= n1; ++e) {
    const std::uint32_t group = mark[e];
    if (group == 0) continue;
    const KeyGroups::Group& x = g[group - 1];
    if (x.file2 == 0) {
      mark[e] = 0;
    } else if (x.file1 != x.file2) {
      mark[e] = kAmbiguousMark;
    } else {
      file1[cursor[group - 1]++] = e;
      mark[e] = 0;  // its partner's number comes with File2
    }
  }
  for (std::size_t k = 0; k < g.size(); ++k) {
    if (g[k].file1 == g[k].file2) cursor[k] -= g[k].file1;
  }
  for (std::uint32_t e = n1 + 1; e <= n; ++e) {
    const std::uint32_t group = mark[e];
    if (group == 0) continue;
    const KeyGroups::Group& x = g[group - 1];
    if (x.file1 != x.file2) {
      mark[e] = kAmbiguousMark;
      continue;
    }
    const std::uint32_t a = file1[cursor[group - 1]++];
    mark[e] = a;
    mark[a] = e - n1;
  }
}

// Writes the marks into the records' mark columns, on worker threads.
bool WriteMarks(EngineContext& ctx, const ZeroedArray<std::uint32_t>& mark) {
  const int partner_width = ctx.rec.layout().partner_width();
  const std::size_t column = static_cast<std::size_t>(ctx.rec.layout().mark_column() - 1);
  LineStore& store = ctx.store;
  FailedElement failed;
  ForEachPiece(1, ctx.n, ctx.threads, kSmallestPiece, [&](std::int64_t first, std::int64_t last) {
    std::string field(static_cast<std::size_t>(partner_width + 1), kTick);
    const std::string_view tick(field.data(), 1);
    for (std::int64_t e = first; e <= last; ++e) {
      const std::uint32_t m = mark[static_cast<std::size_t>(e)];
      if (m == 0) continue;
      if (m != kAmbiguousMark) RecordLayout::JustifyInto(field.data() + 1, m, partner_width);
      Status s = store.Overwrite(kRecordArray, e, column, m == kAmbiguousMark ? tick : field);
      if (!s.ok()) {
        failed.Note(e);
        return;
      }
    }
  });
  if (failed.element() != 0) {
    // The same write again, from this thread, for its status.
    Status s = store.Overwrite(kRecordArray, failed.element(), column, std::string(1, kTick));
    ctx.host.Fail(!s.ok() ? s : kStoreBeyondCount, "MarkBlk");
    return false;
  }
  return !ctx.aborted();
}

// Files whose keys are equal line for line: every key occurs equally often in both, and its
// k-th occurrences stand on the same line, so each line pairs with its own line number.
bool SameKeysLineForLine(EngineContext& ctx) {
  if (ctx.n != 2 * ctx.n1) return false;
  for (std::int64_t i = 1; i <= ctx.n1; ++i) {
    std::string_view a, b;
    if (!ctx.View(i, a, "idblock") || !ctx.View(ctx.n1 + i, b, "idblock")) return false;
    if (ctx.rec.Key(a) != ctx.rec.Key(b)) return false;
  }
  return true;
}

bool PairLineWithLine(EngineContext& ctx) {
  int partner_width = ctx.rec.layout().partner_width();
  std::string field(static_cast<std::size_t>(partner_width + 1), kTick);
  for (std::int64_t i = 1; i <= ctx.n1; ++i) {
    if (i % kAbortCheckEvery == 0 && ctx.StepAbort()) return false;
    std::string_view r;
    if (!ctx.View(i, r, "idblock")) return false;
    if (ctx.settings.blank_lines_ignored && ctx.rec.IsBlank(r)) continue;
    RecordLayout::JustifyInto(field.data() + 1, i, partner_width);
    if (!WriteMark(ctx, static_cast<std::uint32_t>(i), field) ||
        !WriteMark(ctx, static_cast<std::uint32_t>(ctx.n1 + i), field)) {
      return false;
    }
  }
  return !ctx.aborted();
}

}  // namespace

bool IdentifyLines(EngineContext& ctx) {
  if (SameKeysLineForLine(ctx)) return PairLineWithLine(ctx);
  if (ctx.aborted()) return false;
  ZeroedArray<std::uint32_t> mark;
  {
    KeyGroups groups;
    if (!groups.Build(ctx, ctx.settings.blank_lines_ignored)) return false;
    GroupsToMarks(ctx, groups, groups.group_of());
    mark = std::move(groups.group_of());
  }
  if (ctx.StepAbort()) return false;
  return WriteMarks(ctx, mark);
}

}  // namespace parvex
