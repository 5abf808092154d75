// Frames on the cell model. A style names a set of code page 437 frame characters; any other
// value is itself the character used for all eight frame positions.
#pragma once

#include "toolbox/screen/cell_store.h"

namespace parvex {

constexpr int kFrameSingle = 1;            // ┌ ┐ └ ┘ ─ │
constexpr int kFrameDouble = 2;            // ╔ ╗ ╚ ╝ ═ ║
constexpr int kFrameDoubleHorizontal = 3;  // ╒ ╕ ╘ ╛ ═ │
constexpr int kFrameDoubleVertical = 4;    // ╓ ╖ ╙ ╜ ─ ║

// Code page 437 frame characters.
constexpr std::uint8_t kSingleHorizontal = 0xC4;
constexpr std::uint8_t kSingleVertical = 0xB3;
constexpr std::uint8_t kDoubleHorizontal = 0xCD;
constexpr std::uint8_t kDoubleVertical = 0xBA;

// Draws a frame on the outer cells of the rectangle (frame-inclusive; top and bottom, left and
// right are put in order first) in attribute. When fill is not 0 the interior becomes blanks
// in fill; otherwise it is left as it is. A page outside 0 to 3 does nothing.
void DrawBox(CellStore& cells, Attribute fill, int style, Attribute attribute, int page, int top,
             int left, int bottom, int right);

}  // namespace parvex
