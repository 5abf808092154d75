// The colours of the marks of a listing line, one per kind of difference, as diff tools colour
// them: inserted green, deleted red, moved here cyan, moved away magenta, the new text of a
// changed line brown (dark yellow) and its old text light blue; an unchanged line keeps the
// plain light grey. All are foregrounds on the black of the listing area, bright where the
// dark colour would be hard to read, and none of them is the yellow of the cursor bar or the
// blue of the frames. Colour numbers are the 16 PC text colours (0 black ... 15 white); a
// monochrome display shows every mark plain.
#pragma once

#include <string_view>

namespace parvex {

enum class MarkKind { kUnchanged, kInserted, kDeleted, kMovedTo, kMovedFrom, kChangedNew, kChangedOld };

// The kind of a listing line's three-letter mark code ("Ins", "Del", "MT ", "MF ", "Is ",
// "Was"); anything else is unchanged.
MarkKind MarkKindOfCode(std::string_view code);

struct MarkColour {
  int foreground;
  int background;
  bool operator==(const MarkColour&) const = default;
};

// The colour of a kind's number and mark columns.
MarkColour MarkColourOf(MarkKind kind);

}  // namespace parvex
