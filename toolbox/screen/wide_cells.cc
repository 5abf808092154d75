// UTF-8 decoding into cells, character widths, and writing the cells.
#include "toolbox/screen/wide_cells.h"

#include <algorithm>
#include <array>

#include "toolbox/screen/cp437.h"

namespace parvex {
namespace {

// Turns text into TextCell values and writes them to a CellStore. TextToCells walks the bytes:
// DecodeAt tries each non-ASCII position as UTF-8, CharacterWidth looks the result up in the two
// range tables, and whatever fails or has no width falls back to one cell per byte. PrintCells
// then stores each cell as a character or as a byte, blanking wide characters that were cut in
// two. ShownGlyph reads a cell back in the same order of preference, character first and byte
// second.
struct Range {
  char32_t first;
  char32_t last;
};

// East Asian wide and fullwidth characters.
constexpr std::array<Range, 18> kWide = {{{0x1100, 0x115F},
                                          {0x2E80, 0x303E},
                                          {0x3041, 0x33FF},
                                          {0x3400, 0x4DBF},
                                          {0x4E00, 0x9FFF},
                                          {0xA000, 0xA4CF},
                                          {0xA960, 0xA97F},
                                          {0xAC00, 0xD7A3},
                                          {0xF900, 0xFAFF},
                                          {0xFE10, 0xFE19},
                                          {0xFE30, 0xFE6F},
                                          {0xFF00, 0xFF60},
                                          {0xFFE0, 0xFFE6},
                                          {0x1F300, 0x1F64F},
                                          {0x1F900, 0x1F9FF},
                                          {0x20000, 0x2FFFD},
                                          {0x30000, 0x3FFFD},
                                          {0x1B000, 0x1B2FF}}};

// Combining marks, joiners, direction marks and other characters of no width.
constexpr std::array<Range, 17> kZeroWidth = {{{0x0300, 0x036F},
                                               {0x0483, 0x0489},
                                               {0x0591, 0x05BD},
                                               {0x0610, 0x061A},
                                               {0x064B, 0x065F},
                                               {0x1160, 0x11FF},
                                               {0x1AB0, 0x1AFF},
                                               {0x1DC0, 0x1DFF},
                                               {0x200B, 0x200F},
                                               {0x2028, 0x202E},
                                               {0x2060, 0x2064},
                                               {0x20D0, 0x20FF},
                                               {0xFE00, 0xFE0F},
                                               {0xFE20, 0xFE2F},
                                               {0xFEFF, 0xFEFF},
                                               {0xFFF9, 0xFFFB},
                                               {0xE0000, 0xE0FFF}}};

constexpr char32_t kFirstNonAscii = 0x80;
constexpr char32_t kLastC1Control = 0x9F;
// Surrogates exist only as halves of UTF-16 pairs, so UTF-8 that encodes one is invalid.
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kLastCharacter = 0x10FFFF;

template <std::size_t N>
bool InRanges(const std::array<Range, N>& ranges, char32_t c) {
  // Both ends of a range belong to it. The scan is linear, so the tables need no order; kWide in
  // fact ends with a range lower than the two before it, which a binary search would trip over.
  return std::any_of(ranges.begin(), ranges.end(),
                     [c](const Range& r) { return c >= r.first && c <= r.last; });
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The character of the UTF-8 sequence at text[at] and its length; length 0 when the bytes
// there are not a valid sequence of a character beyond ASCII.
std::pair<char32_t, std::size_t> DecodeAt(std::string_view text, std::size_t at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  char32_t c;
  char32_t least;
  // C0 and C1 are left out because they could only begin overlong forms of ASCII, and F5 upwards
  // because they would pass U+10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    // The mask keeps the lead byte's payload bits; least is the smallest character that needs this
    // many bytes.
    length = 2, c = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, c = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, c = lead & 0x07, least = 0x10000;
  } else {
    return {0, 0};
  }
  // Must come before the loop, which reads up to text[at + length - 1].
  if (at + length > text.size()) return {0, 0};
  for (std::size_t k = 1; k < length; ++k) {
    unsigned char b = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(b)) return {0, 0};
    // Each continuation byte adds six bits: E6 BC A2 starts at 6, becomes 1BC, then 6F22.
    c = (c << 6) | (b & 0x3F);
  }
  // Catches what the lead byte alone cannot: E0 80 AF gives 2F, which is below 800; ED A0 80 gives
  // the surrogate D800; F4 90 80 80 gives 110000.
  if (c < least || c > kLastCharacter || (c >= kFirstSurrogate && c <= kLastSurrogate)) {
    return {0, 0};
  }
  return {c, length};
}

void PushByte(std::vector<TextCell>& cells, std::string_view text, std::size_t at) {
  cells.push_back({static_cast<std::uint8_t>(text[at]), 0, at, at + 1});
}

}  // namespace

int CharacterWidth(char32_t c) {
  if (InRanges(kZeroWidth, c)) return 0;
  if (InRanges(kWide, c)) return 2;
  return 1;
}

std::vector<TextCell> TextToCells(std::string_view text, std::size_t bytes_as_glyphs) {
  std::vector<TextCell> cells;
  // Enough for any text: a character of two cells takes at least three bytes, and everything else
  // gives at most one cell per byte.
  cells.reserve(text.size());
  std::size_t at = 0;
  // The min stops the loop at the end of a text shorter than the prefix.
  for (; at < std::min(bytes_as_glyphs, text.size()); ++at) PushByte(cells, text, at);
  while (at < text.size()) {
    unsigned char b = static_cast<unsigned char>(text[at]);
    if (b < kFirstNonAscii) {
      PushByte(cells, text, at++);
      continue;
    }
    auto [c, length] = DecodeAt(text, at);
    // Width 0 gathers three cases that stay bytes: an invalid sequence, a C1 control and a
    // character of no width.
    int width = length == 0 || c <= kLastC1Control ? 0 : CharacterWidth(c);
    if (width == 0) {
      // Moves on one byte, not the whole sequence. The continuation bytes left behind cannot be
      // lead bytes, so they become glyphs in turn: C2 9B gives the two cells C2 and 9B.
      PushByte(cells, text, at++);
      continue;
    }
    cells.push_back({kCharacterCellByte, c, at, at + length});
    // Both halves carry the same source range, so either one leads back to the whole character.
    if (width == 2) cells.push_back({kCharacterCellByte, kRightHalf, at, at + length});
    at += length;
  }
  return cells;
}

void PrintCells(CellStore& store, std::span<const TextCell> cells,
                std::span<const Attribute> attributes, int page, int row, int column) {
  if (!CellStore::ValidPage(page)) return;
  long offset = CellStore::CellOffset(page, row, column);
  for (std::size_t i = 0; i < cells.size(); ++i, offset += kCellBytes) {
    const TextCell& cell = cells[i];
    Attribute a = i < attributes.size() ? attributes[i] : kPlainAttribute;
    // A wide character is whole only when the very next cell is its right half.
    bool wide = i + 1 < cells.size() && cells[i + 1].character == kRightHalf;
    // Two cuts are possible: a right half in the first cell, and a wide character with no right
    // half after it. Either would leave half a character on the screen.
    bool cut = (cell.character == kRightHalf && i == 0) ||
               (cell.character != 0 && cell.character != kRightHalf && !wide &&
                CharacterWidth(cell.character) == 2);
    if (cut) {
      store.SetCell(offset, kBlankChar, a);
      store.ForgetCharacter(offset);
    } else if (cell.character != 0) {
      store.SetCharacter(offset, cell.character, a);
    } else {
      store.SetCell(offset, cell.byte, a);
      // Needed even though the byte is replaced: a character left in the store would show again if
      // the new byte equals kCharacterCellByte.
      store.ForgetCharacter(offset);
    }
  }
}

char32_t ShownGlyph(const CellStore& store, long offset) {
  if (std::optional<char32_t> c = store.CharacterAt(offset)) return *c;
  return Cp437ToUnicode(store.CharAt(offset));
}

}  // namespace parvex
