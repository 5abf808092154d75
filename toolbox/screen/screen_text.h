// Writing text, setting attributes and reading text back, straight in the cell model. Writes
// run on from the end of a row into the next row; a page outside 0 to 3 makes each of them
// do nothing.
#pragma once

#include <string>
#include <string_view>

#include "toolbox/screen/cell_store.h"

namespace parvex {

// Writes the characters of text into consecutive cells from (row, column), each with attribute.
void PrintAt(CellStore& cells, std::string_view text, int page, int row, int column,
             Attribute attribute);

// Sets the attribute of count consecutive cells from (row, column); characters stay.
void SetAttributes(CellStore& cells, int page, int row, int column, Attribute attribute,
                   int count);

// Copies the characters (not the attributes) of consecutive cells from (row, column) into the
// first positions of buffer: count of them, or buffer's length when that is smaller. The
// buffer's length never changes.
void ReadScreenText(const CellStore& cells, std::string& buffer, int page, int row, int column,
                    int count);

}  // namespace parvex
