// A file's own text as screen cells. Valid UTF-8 beyond ASCII becomes its characters, one
// cell each or two for a wide (East Asian) character; ASCII printables are their own bytes;
// every other byte (control bytes, bytes of invalid UTF-8, C1 controls and characters of no
// width such as combining marks) stays one cell of its code page 437 glyph, so nothing of a
// file reaches the terminal as a control and every cell's width is known here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "toolbox/screen/cell_store.h"

namespace parvex {

// Cells a character takes on the screen: 2 for wide ones, 0 for combining marks and other
// characters of no width, 1 for the rest.
int CharacterWidth(char32_t c);

struct TextCell {
  std::uint8_t byte = kBlankChar;  // the code page 437 byte, when character is 0
  char32_t character = 0;          // a character of its own, or kRightHalf
  std::size_t source_begin = 0;    // the bytes of the text the cell shows
  std::size_t source_end = 0;
  bool operator==(const TextCell&) const = default;
};

// The cells of text; its first bytes_as_glyphs bytes are always shown as single-byte glyphs
// (the number and mark columns of a listing line).
std::vector<TextCell> TextToCells(std::string_view text, std::size_t bytes_as_glyphs = 0);

// Cells from (row, column) onwards, each in its attribute (attributes[i] for cells[i]). A right
// half without its character at the start, and a wide character whose right half is not
// among the cells at the end, are shown as blanks.
void PrintCells(CellStore& store, std::span<const TextCell> cells,
                std::span<const Attribute> attributes, int page, int row, int column);

// What a cell shows: its own character (or kRightHalf), else its byte's code page 437 glyph.
char32_t ShownGlyph(const CellStore& store, long offset);

}  // namespace parvex
