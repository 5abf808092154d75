// The cell store's initial state, whole-store fill and the cells' own characters.
#include "toolbox/screen/cell_store.h"

namespace parvex {

// Characters beyond code page 437 sit in a map keyed by cell offset, beside the byte pairs, and
// the methods here keep the two in step.
CellStore::CellStore() { Fill(kBlankChar, kPlainAttribute); }

void CellStore::Fill(std::uint8_t c, Attribute a) {
  for (int i = 0; i < kCellStoreBytes; i += kCellBytes) {
    bytes_[i] = c;
    bytes_[i + 1] = a;
  }
  characters_.clear();
}

void CellStore::SetCharacter(long offset, char32_t c, Attribute a) {
  // SetCell ignores an outside offset by itself, but the map would still gain an entry.
  if (!Contains(offset)) return;
  SetCell(offset, kCharacterCellByte, a);
  characters_[offset] = c;
}

std::optional<char32_t> CellStore::CharacterAt(long offset) const {
  if (CharAt(offset) != kCharacterCellByte) return std::nullopt;
  auto found = characters_.find(offset);
  if (found == characters_.end()) return std::nullopt;
  return found->second;
}

void CellStore::CopyCell(long from, long to) {
  if (!Contains(from) || !Contains(to)) return;
  SetCell(to, CharAt(from), AttrAt(from));
  auto found = characters_.find(from);
  if (found != characters_.end()) {
    characters_[to] = found->second;
  } else {
    // Otherwise a copied kCharacterCellByte would show the character the target held before.
    characters_.erase(to);
  }
}

}  // namespace parvex
