// Frame drawing with the four frame styles and character frames.
#include "toolbox/screen/draw_box.h"

#include <utility>

namespace parvex {
namespace {

// Turns a style number into six frame characters and writes them cell by cell around a rectangle.
// DrawBox orders the corners, looks the glyphs up once, then draws the top edge, the rows between
// and the bottom edge. Each write goes through Put, which turns page, row and column into a cell
// offset.
struct FrameGlyphs {
  std::uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

FrameGlyphs GlyphsOf(int style) {
  switch (style) {
    case kFrameSingle:
      return {0xDA, 0xBF, 0xC0, 0xD9, kSingleHorizontal, kSingleVertical};
    case kFrameDouble:
      return {0xC9, 0xBB, 0xC8, 0xBC, kDoubleHorizontal, kDoubleVertical};
    case kFrameDoubleHorizontal:
      return {0xD5, 0xB8, 0xD4, 0xBE, kDoubleHorizontal, kSingleVertical};
    case kFrameDoubleVertical:
      return {0xD6, 0xB7, 0xD3, 0xBD, kSingleHorizontal, kDoubleVertical};
    default: {
      // Keeps the low byte only: style 65 gives 'A' in each position, and so would 321 (0x141).
      auto c = static_cast<std::uint8_t>(style & 0xFF);
      return {c, c, c, c, c, c};
    }
  }
}

void Put(CellStore& cells, int page, int row, int column, std::uint8_t c, Attribute a) {
  cells.SetCell(CellStore::CellOffset(page, row, column), c, a);
}

void DrawEdgeRow(CellStore& cells, int page, int row, int left, int right, std::uint8_t first,
                 std::uint8_t middle, std::uint8_t last, Attribute a) {
  // When left equals right the loop does not run and last overwrites first in the same cell.
  Put(cells, page, row, left, first, a);
  for (int column = left + 1; column < right; ++column) Put(cells, page, row, column, middle, a);
  Put(cells, page, row, right, last, a);
}

}  // namespace

void DrawBox(CellStore& cells, Attribute fill, int style, Attribute attribute, int page, int top,
             int left, int bottom, int right) {
  if (!CellStore::ValidPage(page)) return;
  if (top > bottom) std::swap(top, bottom);
  if (left > right) std::swap(left, right);
  FrameGlyphs g = GlyphsOf(style);
  DrawEdgeRow(cells, page, top, left, right, g.top_left, g.horizontal, g.top_right, attribute);
  // Top 2 and bottom 5 give rows 3 and 4; with bottom at top + 1 or less only the edge rows are
  // drawn.
  for (int row = top + 1; row < bottom; ++row) {
    Put(cells, page, row, left, g.vertical, attribute);
    if (fill != 0) {
      for (int column = left + 1; column < right; ++column) {
        Put(cells, page, row, column, kBlankChar, fill);
      }
    }
    Put(cells, page, row, right, g.vertical, attribute);
  }
  DrawEdgeRow(cells, page, bottom, left, right, g.bottom_left, g.horizontal, g.bottom_right,
              attribute);
}

}  // namespace parvex
