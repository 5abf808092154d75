// The Delta and Composite walks over the record array.
#include "listing/listing_walk.h"

#include <string>

#include "engine/comparison.h"

namespace parvex {

ListingMarks CommandLineStyle(const EngineContext& ctx) {
  ListingMarks style;
  style.marks = ctx.marks;
  style.bar_on_blank_mark = ctx.settings.blank_lines_ignored;
  return style;
}

bool ListDelta(EngineContext& ctx, const ListingSink& sink) {
  std::string& record = ctx.scratch;
  // Records in front of the Composite are File1 lines that kept their place: never a difference.
  for (std::int64_t i = CompositeStart(ctx); i <= ctx.n; ++i) {
    std::string_view view;
    if (!ctx.View(i, view, "PrntThem")) return false;
    char mark = ctx.rec.MarkColumn(view);
    if (mark != kBlock && mark != ctx.marks.mu) continue;  // preparation leaves it unchanged
    record.assign(view);
    PrepareDifference(ctx.rec, ctx.marks, record);
    if (IsDifference(ctx.rec, ctx.marks, record) && !sink(ListingLine(ctx.rec, record))) return false;
  }
  return true;
}

bool ListComposite(EngineContext& ctx, const ListingMarks& style, const ListingSink& sink) {
  std::string& record = ctx.scratch;
  for (std::int64_t i = CompositeStart(ctx); i <= ctx.n; ++i) {
    if (!ctx.Get(i, record, "GetMrkStr")) return false;
    PrepareDifference(ctx.rec, ctx.marks, record);
    PrepareComposite(ctx.rec, style, record);
    if (!sink(ListingLine(ctx.rec, record))) return false;
  }
  return true;
}

}  // namespace parvex
