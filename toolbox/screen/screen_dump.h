// Screens as text, for tests to compare with expected blocks: the characters of the cells as
// their code page 437 glyphs in UTF-8 (a cell's own character as itself, a wide one once for
// its two cells), one line per row, and the attributes as a separate map
// with one character per cell.
#pragma once

#include <map>
#include <string>

#include "toolbox/screen/cell_store.h"

namespace parvex {

// The glyphs of the rectangle's cells on page 0 (or page), rows joined by '\n', every cell kept.
std::string DumpText(const CellStore& cells, const ScreenRect& rect, int page = 0);

// Rows 1 to rows of page 0, each with its trailing blanks removed, joined by '\n'.
std::string DumpScreen(const CellStore& cells, int rows);

// One character per cell of the rectangle: the legend's character for the cell's attribute,
// '?' for an attribute not in the legend. Rows joined by '\n'.
std::string DumpAttributes(const CellStore& cells, const ScreenRect& rect,
                           const std::map<Attribute, char>& legend, int page = 0);

}  // namespace parvex
