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

// Whether a group pairs its occurrences and holds more than one in each file.
bool PairsSeveral(const KeyGroups::Group& x) { return x.file1 == x.file2 && x.file1 > 1; }

// Turns each element's group into its mark: 0 for none, kAmbiguousMark for a tick alone, else
// the partner's line number. The k-th occurrence of a group in File1 is paired with its k-th
// in File2 when both files hold the key equally often; else every occurrence is ambiguous.
// A key that both files hold once pairs File2's line with the group's first element; the
// groups that pair several lines keep File1's occurrences in a list, their first element
// turned into the place of their next occurrence there (the groups are used up).
void GroupsToMarks(EngineContext& ctx, std::vector<KeyGroups::Group>& g, ZeroedArray<std::uint32_t>& mark) {
  const std::uint32_t n1 = static_cast<std::uint32_t>(ctx.n1);
  const std::uint32_t n = static_cast<std::uint32_t>(ctx.n);
  std::uint32_t listed = 0;
  for (KeyGroups::Group& x : g) {
    if (!PairsSeveral(x)) continue;
    x.first = listed;
    listed += x.file1;
  }
  std::vector<std::uint32_t> file1(listed);
  for (std::uint32_t e = 1; e <= n1; ++e) {
    const std::uint32_t group = mark[e];
    if (group == 0) continue;
    KeyGroups::Group& x = g[group - 1];
    if (x.file2 == 0) {
      mark[e] = 0;
    } else if (x.file1 != x.file2) {
      mark[e] = kAmbiguousMark;
    } else {
      if (x.file1 > 1) file1[x.first++] = e;
      mark[e] = 0;  // its partner's number comes with File2
    }
  }
  for (KeyGroups::Group& x : g) {
    if (PairsSeveral(x)) x.first -= x.file1;
  }
  for (std::uint32_t e = n1 + 1; e <= n; ++e) {
    const std::uint32_t group = mark[e];
    if (group == 0) continue;
    KeyGroups::Group& x = g[group - 1];
    if (x.file1 != x.file2) {
      mark[e] = kAmbiguousMark;
      continue;
    }
    const std::uint32_t a = x.file1 > 1 ? file1[x.first++] : x.first;
    mark[e] = a;
    mark[a] = e - n1;
  }
}

// Writes the marks into the records' mark columns, on worker threads.
bool WriteMarks(EngineContext& ctx, const ZeroedArray<std::uint32_t>& mark) {
  const RecordLayout& layout = ctx.rec.layout();
  const int partner_width = layout.partner_width();
  const std::size_t column = static_cast<std::size_t>(layout.mark_column() - 1);
  LineStore& store = ctx.store;
  FailedElement failed;
  ForEachPiece(1, ctx.n, ctx.threads, kSmallestPiece, [&](std::int64_t first, std::int64_t last) {
    std::string field(static_cast<std::size_t>(partner_width + 1), kTick);
    const std::string_view tick(field.data(), 1);
    for (std::int64_t e = first; e <= last; ++e) {
      const std::uint32_t m = mark[static_cast<std::size_t>(e)];
      if (m == 0) continue;
      if (m != kAmbiguousMark) layout.WriteNumber(field.data() + 1, m, partner_width);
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
    ctx.rec.layout().WriteNumber(field.data() + 1, i, partner_width);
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
    GroupsToMarks(ctx, groups.groups(), groups.group_of());
    mark = std::move(groups.group_of());
  }
  if (ctx.StepAbort()) return false;
  return WriteMarks(ctx, mark);
}

}  // namespace parvex
