// The colour table of the mark kinds.
#include "listing/mark_colours.h"

#include <array>

namespace parvex {
namespace {

// PC colour numbers.
constexpr int kBlackColour = 0;
constexpr int kBrownColour = 6;
constexpr int kLightGreyColour = 7;
constexpr int kLightBlueColour = 9;
constexpr int kLightGreenColour = 10;
constexpr int kLightCyanColour = 11;
constexpr int kLightRedColour = 12;
constexpr int kLightMagentaColour = 13;

struct CodeKind {
  std::string_view code;
  MarkKind kind;
};
// Codes are compared whole, so the trailing blank of the two-letter ones is part of the key: "MT "
// is found, "MT" is not.
constexpr std::array<CodeKind, 6> kCodes = {{{"Ins", MarkKind::kInserted},
                                             {"Del", MarkKind::kDeleted},
                                             {"MT ", MarkKind::kMovedTo},
                                             {"MF ", MarkKind::kMovedFrom},
                                             {"Is ", MarkKind::kChangedNew},
                                             {"Was", MarkKind::kChangedOld}}};

}  // namespace

MarkKind MarkKindOfCode(std::string_view code) {
  // The match is exact and case-sensitive; "ins", blanks and an empty code run through the table
  // and end as kUnchanged.
  for (const CodeKind& entry : kCodes) {
    if (entry.code == code) return entry.kind;
  }
  return MarkKind::kUnchanged;
}

MarkColour MarkColourOf(MarkKind kind) {
  // With no default label, a compiler that warns about unhandled enumerators can point here when a
  // kind is added. A new colour must differ from the others and from 14, 1 and 7, or the colour
  // test fails.
  switch (kind) {
    case MarkKind::kInserted: return {kLightGreenColour, kBlackColour};
    case MarkKind::kDeleted: return {kLightRedColour, kBlackColour};
    case MarkKind::kMovedTo: return {kLightCyanColour, kBlackColour};
    case MarkKind::kMovedFrom: return {kLightMagentaColour, kBlackColour};
    case MarkKind::kChangedNew: return {kBrownColour, kBlackColour};
    case MarkKind::kChangedOld: return {kLightBlueColour, kBlackColour};
    // Leaves the switch for the plain return below, which also covers a value outside the
    // enumerators.
    case MarkKind::kUnchanged: break;
  }
  return {kLightGreyColour, kBlackColour};
}

}  // namespace parvex
