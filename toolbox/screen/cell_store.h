// The cell model: the program's stand-in for the PC's text video memory, and the truth that
// every terminal layer shows. Cells are a character byte (code page 437) followed by an
// attribute byte; a row is 80 cells (160 bytes) whatever the line mode; display pages 0 to 3
// begin 4,096 bytes apart. Rows and columns count from 1.
//
// The store is bounded: a cell whose position lies outside it is neither written nor read (it
// reads as 0), so a write that runs past the end of the store stops there. Nothing else clips:
// a column past 80 is the next row's cell, as in video memory.
//
// A cell may also carry a character beyond code page 437 (a letter of a file's own UTF-8
// text): its character byte is then kCharacterCellByte and the character is held beside the
// bytes, by the cell's position. The character counts only while the cell's byte is still
// kCharacterCellByte: writing another byte over the cell hides it, and putting the byte back
// (the screen stack restoring what a box covered) shows it again. A character two cells wide
// is held by its first cell; the second holds kRightHalf.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

#include "toolbox/screen/attributes.h"

namespace parvex {

constexpr int kScreenColumns = 80;
constexpr int kCellBytes = 2;
constexpr int kRowBytes = kScreenColumns * kCellBytes;  // 160
constexpr int kPageCount = 4;
constexpr int kPageBytes = 4096;
// The colour adapter's 32 KB of text memory: room for page 3 even in the 50-row mode.
constexpr int kCellStoreBytes = 32768;

constexpr std::uint8_t kBlankChar = 0x20;
constexpr Attribute kPlainAttribute = 0x07;  // light grey on black
// The character byte of a cell that carries a character of its own: 0FFh, which valid UTF-8
// never holds and the program's own texts do not write.
constexpr std::uint8_t kCharacterCellByte = 0xFF;
// What the second cell of a wide character carries.
constexpr char32_t kRightHalf = 0x110000;

// A rectangle of cells, frame included, counted from 1.
struct ScreenRect {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool operator==(const ScreenRect&) const = default;
};

class CellStore {
 public:
  // Every cell a blank in attribute 07h.
  CellStore();

  static bool ValidPage(int page) { return page >= 0 && page < kPageCount; }
  // Byte position of a cell's character byte; may lie outside the store.
  static long CellOffset(int page, int row, int column) {
    return static_cast<long>(page) * kPageBytes +
           (static_cast<long>(row - 1) * kScreenColumns + (column - 1)) * kCellBytes;
  }
  static bool Contains(long offset) { return offset >= 0 && offset + 1 < kCellStoreBytes; }

  std::uint8_t CharAt(long offset) const { return Contains(offset) ? bytes_[offset] : 0; }
  Attribute AttrAt(long offset) const { return Contains(offset) ? bytes_[offset + 1] : 0; }
  void SetChar(long offset, std::uint8_t c) {
    if (Contains(offset)) bytes_[offset] = c;
  }
  void SetAttr(long offset, Attribute a) {
    if (Contains(offset)) bytes_[offset + 1] = a;
  }
  void SetCell(long offset, std::uint8_t c, Attribute a) {
    SetChar(offset, c);
    SetAttr(offset, a);
  }

  std::uint8_t Char(int page, int row, int column) const {
    return CharAt(CellOffset(page, row, column));
  }
  Attribute Attr(int page, int row, int column) const {
    return AttrAt(CellOffset(page, row, column));
  }

  // Every cell of the store set to c in a; no cell keeps a character of its own.
  void Fill(std::uint8_t c, Attribute a);

  // The cell carries character c (or kRightHalf) in attribute a.
  void SetCharacter(long offset, char32_t c, Attribute a);
  // The cell no longer carries a character of its own (its byte stays).
  void ForgetCharacter(long offset) {
    if (!characters_.empty()) characters_.erase(offset);
  }
  // The cell's own character while its byte is kCharacterCellByte; nothing otherwise.
  std::optional<char32_t> CharacterAt(long offset) const;
  // Copies the cell at from to to: byte, attribute and its own character.
  void CopyCell(long from, long to);

  std::span<std::uint8_t> bytes() { return bytes_; }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::array<std::uint8_t, kCellStoreBytes> bytes_;
  std::unordered_map<long, char32_t> characters_;
};

}  // namespace parvex
