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

std::int64_t LineOf(EngineContext& ctx, std::uint32_t element) {
  return element > ctx.n1 ? element - ctx.n1 : element;
}

// The k-th occurrence of the group in File1 with the k-th in File2.
bool MarkPairs(EngineContext& ctx, const KeyGroups& groups, const KeyGroups::Group& g,
               std::vector<std::uint32_t>& file1, std::vector<std::uint32_t>& file2) {
  file1.clear();
  file2.clear();
  for (std::uint32_t e = g.last; e != 0; e = groups.previous(e)) (e > ctx.n1 ? file2 : file1).push_back(e);
  int partner_width = ctx.rec.layout().partner_width();
  std::string field(static_cast<std::size_t>(partner_width + 1), kTick);
  for (std::size_t k = 0; k < file1.size(); ++k) {
    std::uint32_t a = file1[k], b = file2[k];
    RecordLayout::JustifyInto(field.data() + 1, LineOf(ctx, b), partner_width);
    if (!WriteMark(ctx, a, field)) return false;
    RecordLayout::JustifyInto(field.data() + 1, LineOf(ctx, a), partner_width);
    if (!WriteMark(ctx, b, field)) return false;
  }
  return true;
}

bool MarkAmbiguous(EngineContext& ctx, const KeyGroups& groups, const KeyGroups::Group& g) {
  std::string tick(1, kTick);
  for (std::uint32_t e = g.last; e != 0; e = groups.previous(e)) {
    if (ctx.aborted()) return false;
    Status s = ctx.store.Overwrite(kRecordArray, e, static_cast<std::size_t>(ctx.rec.layout().mark_column() - 1), tick);
    if (s != kOk) {
      ctx.host.Fail(s, "MarkAmbiguous");
      return false;
    }
  }
  return true;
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
  KeyGroups groups;
  if (!groups.Build(ctx, ctx.settings.blank_lines_ignored)) return false;
  std::vector<std::uint32_t> file1, file2;
  std::size_t done = 0;
  for (const KeyGroups::Group& g : groups.groups()) {
    if (++done % kAbortCheckEvery == 0 && ctx.StepAbort()) return false;
    if (!g.InBothFiles(static_cast<std::uint32_t>(ctx.n1))) continue;
    bool ok = g.SameCountInBoth() ? MarkPairs(ctx, groups, g, file1, file2) : MarkAmbiguous(ctx, groups, g);
    if (!ok) return false;
  }
  return !ctx.aborted();
}

}  // namespace parvex
