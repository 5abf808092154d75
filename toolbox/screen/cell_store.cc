// The cell store's initial state and whole-store fill.
#include "toolbox/screen/cell_store.h"

namespace parvex {

CellStore::CellStore() { Fill(kBlankChar, kPlainAttribute); }

void CellStore::Fill(std::uint8_t c, Attribute a) {
  for (int i = 0; i < kCellStoreBytes; i += kCellBytes) {
    bytes_[i] = c;
    bytes_[i + 1] = a;
  }
}

}  // namespace parvex
