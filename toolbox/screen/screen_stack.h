// The screen stack: rectangles of the cell model saved into numbered slots of a caller's byte
// buffer and put back later. The buffer holds its own bookkeeping:
//   bytes 0-1  buffer size        bytes 2-3  slot count n
//   then n entries of (offset, length), 16-bit little-endian words; offset 0 = slot not reached
//   then the slot data, slot 1's right after the table, each slot's after the previous one's.
// A saved rectangle takes width x height x 2 bytes, row by row, character then attribute. Saving
// a slot again with a larger rectangle grows it in place, moving the data of higher slots up.
#pragma once

#include <cstdint>
#include <span>

#include "toolbox/screen/cell_store.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr int kStackInitialise = 0;
constexpr int kStackSave = 1;
constexpr int kStackRestore = 2;

constexpr int kStackMinimumBytes = 1024;

constexpr Status kStackNoBuffer{Module::kScreenStack, 1};
constexpr Status kStackBadSlot{Module::kScreenStack, 2};          // slot outside 1..n, or no slots on initialising
constexpr Status kStackSlotTooSmall{Module::kScreenStack, 3};     // restoring more than the slot holds
constexpr Status kStackLowerSlotUnused{Module::kScreenStack, 4};  // saving into a slot not reached yet
constexpr Status kStackNoRoom{Module::kScreenStack, 5};           // buffer under 1,024 bytes, or no room to save
constexpr Status kStackBadOperation{Module::kScreenStack, 10};
constexpr Status kStackEmptyRectangle{Module::kScreenStack, 11};

// Operation 0 initialises the stack: buffer size from frame_style, slot count from slot.
// Operation 1 saves the rectangle into slot and then, when frame_style is not 0, frames it in
// attribute (1 single line, anything else double); operation 2 restores it. A page outside 0
// to 3 makes a save or restore do nothing. A failed call leaves the stack as it was.
Status ScreenStack(CellStore& cells, Attribute attribute, std::span<std::uint8_t> buffer,
                   int operation, int page, int top, int left, int bottom, int right, int slot,
                   int frame_style);

}  // namespace parvex
