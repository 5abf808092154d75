// Moving a block of cells by whole rows or columns, as the viewer does to scroll its text by
// one line. The cells left behind are filled with a character in an attribute.
#pragma once

#include <cstdint>

#include "toolbox/screen/cell_store.h"

namespace parvex {

constexpr int kMoveUp = 1;
constexpr int kMoveDown = 2;
constexpr int kMoveRight = 3;
constexpr int kMoveLeft = 4;

// The block is height rows of width cells from (top, left). Up: each row is copied count rows
// higher, top row first, and the bottom count rows of the block are filled; down: bottom row
// first, the top count rows filled; left and right: each row's cells are copied count columns
// over, from the end that keeps overlapping cells, and the count vacated cells are filled.
// Any other direction, a count or size below 1, or a page outside 0 to 3 does nothing.
void MoveBlock(CellStore& cells, int page, int top, int left, int width, int height,
               int direction, int count, std::uint8_t fill_char, Attribute fill_attribute);

}  // namespace parvex
