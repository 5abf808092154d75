// Block moves on the cell model, cell by cell in an order that never loses an overlapped cell.
#include "toolbox/screen/move_block.h"

#include <algorithm>

namespace parvex {
namespace {

// Shifts a rectangle of cells by count rows or columns within one page and fills the cells it
// leaves behind. MoveBlock rejects an invalid page or empty sizes, wraps the arguments in a Block
// and picks one of four movers. Source and target share the same cells, so each mover starts at
// the side that faces the direction of travel.
struct Block {
  CellStore& cells;
  int page, top, left, width, height;

  void Copy(int from_row, int from_column, int to_row, int to_column) const {
    long from = CellStore::CellOffset(page, from_row, from_column);
    long to = CellStore::CellOffset(page, to_row, to_column);
    cells.CopyCell(from, to);
  }
  void CopyRow(int from_row, int to_row) const {
    for (int i = 0; i < width; ++i) Copy(from_row, left + i, to_row, left + i);
  }
  void Fill(int row, int column, std::uint8_t c, Attribute a) const {
    cells.SetCell(CellStore::CellOffset(page, row, column), c, a);
  }
  void FillRow(int row, std::uint8_t c, Attribute a) const {
    for (int i = 0; i < width; ++i) Fill(row, left + i, c, a);
  }
};

void MoveUp(const Block& b, int count, std::uint8_t c, Attribute a) {
  // Top row first: with count 1, row top + 1 lands on top only after top has been copied to top -
  // 1.
  for (int r = 0; r < b.height; ++r) b.CopyRow(b.top + r, b.top + r - count);
  // Height 5 and count 2 clear the last two rows. Count 7 clears all five and leaves the two rows
  // between the old and new places as they were.
  int filled = std::min(count, b.height);
  for (int r = b.height - filled; r < b.height; ++r) b.FillRow(b.top + r, c, a);
}

void MoveDown(const Block& b, int count, std::uint8_t c, Attribute a) {
  // Bottom row first, since the targets lie below and would overwrite rows not yet copied.
  for (int r = b.height - 1; r >= 0; --r) b.CopyRow(b.top + r, b.top + r + count);
  int filled = std::min(count, b.height);
  for (int r = 0; r < filled; ++r) b.FillRow(b.top + r, c, a);
}

void MoveLeft(const Block& b, int count, std::uint8_t c, Attribute a) {
  int filled = std::min(count, b.width);
  for (int r = 0; r < b.height; ++r) {
    int row = b.top + r;
    // Copied from the left, so a cell is read before its right-hand neighbours land on it.
    for (int i = 0; i < b.width; ++i) b.Copy(row, b.left + i, row, b.left + i - count);
    for (int i = b.width - filled; i < b.width; ++i) b.Fill(row, b.left + i, c, a);
  }
}

void MoveRight(const Block& b, int count, std::uint8_t c, Attribute a) {
  int filled = std::min(count, b.width);
  for (int r = 0; r < b.height; ++r) {
    int row = b.top + r;
    // Copied from the right for the same reason, mirrored.
    for (int i = b.width - 1; i >= 0; --i) b.Copy(row, b.left + i, row, b.left + i + count);
    for (int i = 0; i < filled; ++i) b.Fill(row, b.left + i, c, a);
  }
}

}  // namespace

void MoveBlock(CellStore& cells, int page, int top, int left, int width, int height,
               int direction, int count, std::uint8_t fill_char, Attribute fill_attribute) {
  // A count below 1 is refused here, so the movers can rely on a real shift and never reverse
  // direction.
  if (!CellStore::ValidPage(page) || width < 1 || height < 1 || count < 1) return;
  Block block{cells, page, top, left, width, height};
  switch (direction) {
    case kMoveUp: MoveUp(block, count, fill_char, fill_attribute); break;
    case kMoveDown: MoveDown(block, count, fill_char, fill_attribute); break;
    case kMoveLeft: MoveLeft(block, count, fill_char, fill_attribute); break;
    case kMoveRight: MoveRight(block, count, fill_char, fill_attribute); break;
    default: break;
  }
}

}  // namespace parvex
