// Text and attribute writes and text reads on the cell model.
#include "toolbox/screen/screen_text.h"

#include <algorithm>

namespace parvex {

// Writes strings and attributes into consecutive cells and reads characters back. Each function
// turns its row and column into a byte offset once and then steps one cell at a time, with no stop
// at the right edge of the row. An invalid page or nothing to do makes each of them return without
// a change.
void PrintAt(CellStore& cells, std::string_view text, int page, int row, int column,
             Attribute attribute) {
  if (text.empty() || !CellStore::ValidPage(page)) return;
  long offset = CellStore::CellOffset(page, row, column);
  for (char c : text) {
    cells.SetCell(offset, static_cast<std::uint8_t>(c), attribute);
    offset += kCellBytes;
  }
}

void SetAttributes(CellStore& cells, int page, int row, int column, Attribute attribute,
                   int count) {
  if (count <= 0 || !CellStore::ValidPage(page)) return;
  long offset = CellStore::CellOffset(page, row, column);
  for (int i = 0; i < count; ++i, offset += kCellBytes) cells.SetAttr(offset, attribute);
}

void ReadScreenText(const CellStore& cells, std::string& buffer, int page, int row, int column,
                    int count) {
  if (count <= 0 || buffer.empty() || !CellStore::ValidPage(page)) return;
  // The buffer is filled in place and never resized, so its length limits the count. If the cells
  // run out first, the rest of it keeps its old characters.
  int copied = std::min<long>(count, static_cast<long>(buffer.size()));
  long offset = CellStore::CellOffset(page, row, column);
  for (int i = 0; i < copied; ++i, offset += kCellBytes) {
    if (!CellStore::Contains(offset)) break;
    buffer[i] = static_cast<char>(cells.CharAt(offset));
  }
}

}  // namespace parvex
