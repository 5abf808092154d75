// A view line's cells and attributes: marks in their kind's colour, differing words lit.
#include "views/line_paint.h"

#include "engine/line_record.h"
#include "toolbox/screen/attributes.h"
#include "views/word_diff.h"

namespace parvex {
namespace {

// Turns one line into cells with an attribute and a lit flag each. PaintLine gives every cell the
// normal attribute, then colours the mark columns by the kind KindOfRecord reads, and last lights
// the words that differ from the partner line. UnderBar later uses the lit flag to merge a cell's
// colour with the cursor bar.
constexpr Attribute kForegroundBits = 0x0F;
constexpr Attribute kBackgroundBits = 0xF0;

void LightRanges(PaintedLine& painted, std::size_t text_start,
                 const std::vector<ByteRange>& ranges, Attribute attribute) {
  for (std::size_t i = 0; i < painted.cells.size(); ++i) {
    const TextCell& cell = painted.cells[i];
    if (cell.source_begin < text_start) continue;
    // Cells carry byte offsets in the whole line while the ranges count from the start of the
    // text, so the mark columns are subtracted. A range's end is exclusive.
    std::size_t at = cell.source_begin - text_start;
    for (const ByteRange& r : ranges) {
      if (at >= r.begin && at < r.end) {
        painted.attributes[i] = attribute;
        painted.lit[i] = true;
        break;
      }
    }
  }
}

}  // namespace

MarkKind KindOfRecord(std::string_view line, const LineLook& look) {
  if (look.record_width <= 0) return MarkKind::kUnchanged;
  std::size_t flag = RecordFlagByte(look.record_width);
  // For width 5 the flag is at byte 6 and the code at bytes 7 to 9, so a line under 10 bytes is
  // taken as unchanged before any byte is read.
  if (line.size() < flag + 1 + kRecordCodeLength || line[flag] != kMu) return MarkKind::kUnchanged;
  return MarkKindOfCode(line.substr(flag + 1, kRecordCodeLength));
}

PaintedLine PaintLine(std::string_view line, const std::string* partner, const LineLook& look) {
  PaintedLine painted;
  std::size_t mark_columns = look.record_width > 0 ? RecordMarkColumns(look.record_width) : 0;
  if (look.utf8) {
    painted.cells = TextToCells(line, mark_columns);
  } else {
    painted.cells = TextToCells(line, line.size());
  }
  // Both vectors are sized before the first return, so each result has one entry per cell.
  painted.attributes.assign(painted.cells.size(), look.normal);
  painted.lit.assign(painted.cells.size(), false);
  MarkKind kind = KindOfRecord(line, look);
  if (kind == MarkKind::kUnchanged) return painted;

  if (look.colour) {
    MarkColour colour = MarkColourOf(kind);
    Attribute marks = MakeAttribute(colour.foreground, colour.background);
    for (std::size_t i = 0; i < painted.cells.size(); ++i) {
      if (painted.cells[i].source_begin < mark_columns) painted.attributes[i] = marks;
    }
  }
  bool is_new = kind == MarkKind::kChangedNew;
  if (partner == nullptr || (!is_new && kind != MarkKind::kChangedOld)) return painted;
  // substr throws when its start lies past the end, so both lengths are checked first.
  if (line.size() < mark_columns || partner->size() < mark_columns) return painted;
  std::string_view text = line.substr(mark_columns);
  std::string_view other = std::string_view(*partner).substr(mark_columns);
  // DiffWords takes the old text first, so the arguments swap with the side this line is on.
  WordDifference d = is_new ? DiffWords(other, text, look.ignore_case)
                            : DiffWords(text, other, look.ignore_case);
  Attribute words = !look.colour ? kWordsMonochrome
                    : is_new     ? kNewWordsAttribute
                                 : kOldWordsAttribute;
  LightRanges(painted, mark_columns, is_new ? d.new_ranges : d.old_ranges, words);
  return painted;
}

Attribute UnderBar(Attribute own, bool lit, Attribute bar) {
  if (!lit) return bar;
  // The high four bits come from the cell and the low four from the bar: 0x2F under 0x0E gives
  // 0x2E.
  return static_cast<Attribute>((own & kBackgroundBits) | (bar & kForegroundBits));
}

}  // namespace parvex
