// Delete, Insert and ProcChange: the marks of the Composite.
#include "engine/composite_marks.h"

#include <array>
#include <string>

#include "engine/marks_in_pieces.h"

namespace parvex {

bool LeftAlone(const EngineContext& ctx, std::string_view r) {
  return ctx.rec.IsProcessed(r) || (ctx.settings.blank_lines_ignored && ctx.rec.IsBlank(r));
}

bool MarkDeleted(const EngineContext& ctx, std::string& r, std::int64_t position, std::int64_t sequence) {
  const bool moved = ctx.rec.Partner(r) != 0;
  // The number must reach the trailer before SetNumberField below replaces it with the File2
  // position, or the line's own File1 number would be lost.
  ctx.rec.SetTrailer(r, ctx.rec.NumberField(r));
  r[0] = '2';
  ctx.rec.SetNumberField(r, position);
  // The code has four characters: a deletion spends two on its sequence, while a moved line has
  // room only for the second sequence character.
  const std::array<char, 4> code =
      moved ? std::array<char, 4>{'M', 'F', ' ', LineRecord::SeqCodeSecond(sequence)}
            : std::array<char, 4>{'D', 'e', LineRecord::SeqCodeFirst(sequence), LineRecord::SeqCodeSecond(sequence)};
  ctx.rec.WriteMarkField(r, kBlock, std::string_view(code.data(), code.size()));
  return moved;
}

bool MarkInserted(const EngineContext& ctx, std::string& r) {
  const bool moved = ctx.rec.Partner(r) != 0;
  ctx.rec.WriteMarkField(r, ctx.marks.mu, moved ? "MT " : "Ins", ctx.marks.pointer);
  return moved;
}

std::int64_t PositionBefore(EngineContext& ctx, std::string_view position_record) {
  return ctx.rec.LineNumber(position_record) - 1;
}

std::int64_t Delete(EngineContext& ctx, std::int64_t first, std::int64_t position,
                    std::int64_t last, bool mark_ticked) {
  // Only the mark_ticked form may go in pieces, since it ends at last + 1, while the other form
  // must report the ticked element where it stopped.
  if (mark_ticked && DeleteInPieces(ctx, first, position, last)) return last + 1;
  std::int64_t sequence = 1;
  std::string& r = ctx.scratch;
  for (std::int64_t i = first; i <= last; ++i) {
    // A failed fetch or store returns last + 1 as well, so callers learn of a stop from aborted(),
    // not from the result.
    if (!ctx.Get(i, r, "Delete")) return last + 1;
    if (!mark_ticked && ctx.rec.MarkColumn(r) == kTick) return i;
    // A skipped record uses up no sequence number: if the second of three lines is left alone, the
    // others get 1 and 2.
    if (LeftAlone(ctx, r)) continue;
    if (MarkDeleted(ctx, r, position, sequence)) ctx.counters.moved += 1;
    if (!ctx.PutProcessed(i, r, "Delete")) return last + 1;
    // Moved lines count here too, because CompositeStart relies on this total: with n1 = 100 and 3
    // removed, the Composite starts at 98.
    ctx.counters.removed += 1;
    sequence += 1;
  }
  return last + 1;
}

std::int64_t Insert(EngineContext& ctx, std::int64_t first, std::int64_t last, bool mark_ticked) {
  if (mark_ticked && InsertInPieces(ctx, first, last)) return last + 1;
  std::string& r = ctx.scratch;
  for (std::int64_t i = first; i <= last; ++i) {
    if (!ctx.Get(i, r, "Insert")) return last + 1;
    if (!mark_ticked && ctx.rec.MarkColumn(r) == kTick) return i;
    if (LeftAlone(ctx, r)) continue;
    if (MarkInserted(ctx, r)) ctx.counters.moved += 1;
    if (!ctx.PutProcessed(i, r, "Insert")) return last + 1;
    ctx.counters.added += 1;
  }
  return last + 1;
}

bool ProcChange(EngineContext& ctx, std::string old_record, std::string new_record,
                std::int64_t old_element, std::int64_t new_element) {
  std::size_t prefix = static_cast<std::size_t>(ctx.rec.layout().prefix_length());
  // The old text takes over the new record's whole prefix, and Was is written afterwards so that
  // this copy cannot overwrite it.
  old_record.replace(0, prefix, new_record.substr(0, prefix));
  ctx.rec.WriteMarkField(old_record, ctx.marks.mu, "Was", ctx.marks.pointer);
  if (!ctx.PutProcessed(old_element, old_record, "ProcChange")) return false;
  ctx.counters.removed += 1;
  ctx.rec.WriteMarkField(new_record, ctx.marks.mu, "Is ", ctx.marks.pointer);
  if (!ctx.PutProcessed(new_element, new_record, "ProcChange")) return false;
  ctx.counters.added += 1;
  return true;
}

}  // namespace parvex
