// How one line of a view looks: its cells (the file's own text as characters, the marks as
// their glyphs) and each cell's attribute. On a colour display the number and mark columns of
// a difference line take the colour of its kind; in an "Is" line and the "Was" line paired
// with it, the words that differ between the two texts are shown in a highlight of their own,
// which the cursor bar keeps distinguishable. The rest is AttrNormal.
//
// In a comparison's views a line is its record: the file column, the number, the change flag,
// the mark code and the pointer or bar, then the text. A changed line's
// "Is" record comes right before the "Was" record it was paired with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "listing/mark_colours.h"
#include "toolbox/screen/wide_cells.h"

namespace parvex {

// A comparison record of number width W (5 for files up to 9999 lines): its text starts
// after 2W + 1 bytes, its change flag stands at byte W + 1 and its code right after it.
constexpr int kStandardRecordWidth = 5;
constexpr std::size_t kRecordCodeLength = 3;
constexpr std::size_t RecordMarkColumns(int width) { return static_cast<std::size_t>(2 * width + 1); }
constexpr std::size_t RecordFlagByte(int width) { return static_cast<std::size_t>(width + 1); }

// The words of the new text ("Is") and of the old text ("Was") that differ: white on green and
// white on red; reverse video on a monochrome display.
constexpr Attribute kNewWordsAttribute = 0x2F;
constexpr Attribute kOldWordsAttribute = 0x4F;
constexpr Attribute kWordsMonochrome = 0x70;

struct LineLook {
  int record_width = 0;  // W of a comparison's records; 0: a line of a browsed file, no marks
  bool utf8 = true;              // false: every byte one glyph (the Select File grid)
  bool colour = false;           // a colour display
  bool ignore_case = false;      // the comparison ignored case
  Attribute normal = 0x07;
};

struct PaintedLine {
  std::vector<TextCell> cells;
  std::vector<Attribute> attributes;  // one per cell
  std::vector<bool> lit;              // one per cell: a differing word's
};

// The kind of a record's difference, from its change flag and mark code.
MarkKind KindOfRecord(std::string_view line, const LineLook& look);

// The cells of line and their attributes. partner: the text of the record paired with it (the
// "Was" record after an "Is" record, or the "Is" record before a "Was" one), or null.
PaintedLine PaintLine(std::string_view line, const std::string* partner, const LineLook& look);

// A cell's attribute under the cursor bar: a differing word (lit) keeps its highlight's
// background under the bar's foreground; everything else takes the bar.
Attribute UnderBar(Attribute own, bool lit, Attribute bar);

}  // namespace parvex
