// Text dumps of the cell model.
#include "toolbox/screen/screen_dump.h"

#include "toolbox/screen/cp437.h"
#include "toolbox/screen/wide_cells.h"

namespace parvex {
namespace {

// Turns cells into strings that tests can compare. The two text dumps share RowGlyphs, which reads
// one row's glyphs and encodes them as UTF-8; DumpText keeps blanks, while DumpScreen trims them
// at the end of each row. DumpAttributes goes its own way, translating each attribute through the
// caller's legend. In all three the line break goes before every row but the first, so the result
// never ends in an added one.
constexpr char kUnknownAttribute = '?';

std::string RowGlyphs(const CellStore& cells, int page, int row, int left, int right) {
  std::string line;
  // The second cell of a wide character adds nothing: the character already stands for both.
  for (int column = left; column <= right; ++column) {
    char32_t glyph = ShownGlyph(cells, CellStore::CellOffset(page, row, column));
    if (glyph != kRightHalf) AppendUtf8(line, glyph);
  }
  return line;
}

}  // namespace

std::string DumpText(const CellStore& cells, const ScreenRect& rect, int page) {
  std::string out;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    if (row != rect.top) out += '\n';
    out += RowGlyphs(cells, page, row, rect.left, rect.right);
  }
  return out;
}

std::string DumpScreen(const CellStore& cells, int rows) {
  std::string out;
  for (int row = 1; row <= rows; ++row) {
    if (row != 1) out += '\n';
    std::string line = RowGlyphs(cells, 0, row, 1, kScreenColumns);
    // On a row of blanks alone the search returns npos, and npos + 1 wraps to 0, so the whole line
    // is erased. For "ab  " it returns 1 and erasing starts at 2.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
  }
  return out;
}

std::string DumpAttributes(const CellStore& cells, const ScreenRect& rect,
                           const std::map<Attribute, char>& legend, int page) {
  std::string out;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    if (row != rect.top) out += '\n';
    for (int column = rect.left; column <= rect.right; ++column) {
      auto found = legend.find(cells.Attr(page, row, column));
      out += found == legend.end() ? kUnknownAttribute : found->second;
    }
  }
  return out;
}

}  // namespace parvex
