// The screen stack's slot bookkeeping inside the caller's buffer, and the cell copies.
#include "toolbox/screen/screen_stack.h"

#include <algorithm>
#include <cstring>

#include "toolbox/screen/draw_box.h"

namespace parvex {
namespace {

// Saves and restores rectangles of cells in a byte buffer that the caller owns; nothing is kept
// here between calls. ScreenStack checks the arguments and hands them to Initialise, Save or
// Restore, which read and write the bookkeeping words through StackBuffer. Initialising has to
// come first, as it gives slot 1 its offset. Each first save into a slot then gives the next slot
// its offset, so slots come into use in ascending order.
constexpr int kSizeField = 0;
constexpr int kCountField = 2;
constexpr int kSlotTable = 4;
constexpr int kSlotEntryBytes = 4;
constexpr int kMaxBufferBytes = 0xFFFF;  // the size field is one 16-bit word

// The bookkeeping words of an initialised buffer.
class StackBuffer {
 public:
  // Holds only a view, so the caller's bytes must outlive this object, and writes through it go
  // straight into them.
  explicit StackBuffer(std::span<std::uint8_t> bytes) : bytes_(bytes) {}

  // Must hold before Size or SlotCount is called, since those read the first four bytes without a
  // check of their own.
  bool HasHeader() const { return bytes_.size() >= kSlotTable; }
  // The stored size is capped by the span actually passed, in case the caller passes a shorter
  // buffer than the one initialised.
  int Size() const { return std::min<long>(Word(kSizeField), static_cast<long>(bytes_.size())); }
  int SlotCount() const {
    int count = Word(kCountField);
    // Limits the count to table entries that lie inside the buffer: 1,024 bytes have room for
    // (1024 - 4) / 4 = 255. The max with 0 covers a stored size below the header's four bytes.
    int fitting = (Size() - kSlotTable) / kSlotEntryBytes;
    return std::max(0, std::min(count, fitting));
  }
  int Offset(int slot) const { return Word(EntryAt(slot)); }
  int Length(int slot) const { return Word(EntryAt(slot) + 2); }
  void SetOffset(int slot, int value) { SetWord(EntryAt(slot), value); }
  void SetLength(int slot, int value) { SetWord(EntryAt(slot) + 2, value); }

  void Initialise(int size, int count) {
    SetWord(kSizeField, size);
    SetWord(kCountField, count);
    for (int slot = 1; slot <= count; ++slot) {
      SetOffset(slot, 0);
      SetLength(slot, 0);
    }
    // Slot 1's data starts right behind the table, at 4 + 15 * 4 = 64 for 15 slots. The other
    // slots keep offset 0 until the slot below them is saved.
    SetOffset(1, kSlotTable + count * kSlotEntryBytes);
  }

  std::uint8_t* Data(int offset) { return bytes_.data() + offset; }

 private:
  // Slots count from 1, so slot 1's entry is at byte 4 and slot 3's at byte 12.
  static int EntryAt(int slot) { return kSlotTable + (slot - 1) * kSlotEntryBytes; }
  int Word(int at) const { return bytes_[at] | (bytes_[at + 1] << 8); }
  void SetWord(int at, int value) {
    bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
  }
  std::span<std::uint8_t> bytes_;
};

Status Initialise(std::span<std::uint8_t> buffer, int size, int count) {
  size = std::min<long>(size, std::min<long>(static_cast<long>(buffer.size()), kMaxBufferBytes));
  if (size < kStackMinimumBytes) return kStackNoRoom;
  if (count <= 0) return kStackBadSlot;
  // Equality is refused too, because a table that ends exactly at the buffer's end leaves no byte
  // for data.
  if (kSlotTable + static_cast<long>(count) * kSlotEntryBytes >= size) return kStackNoRoom;
  StackBuffer(buffer).Initialise(size, count);
  return kOk;
}

// Makes slot `slot` at least size bytes long, moving the data of the higher reached slots up.
Status GrowSlot(StackBuffer& stack, int slot, int size) {
  int length = stack.Length(slot);
  if (size <= length) return kOk;
  int difference = size - length;
  int start = stack.Offset(slot) + length;
  int end = start;
  for (int higher = slot + 1; higher <= stack.SlotCount(); ++higher) {
    // Slots not reached have offset 0 and no data, so they take no part in finding the end of the
    // bytes in use.
    if (stack.Offset(higher) != 0) end = std::max(end, stack.Offset(higher) + stack.Length(higher));
  }
  // Checked before anything is moved, so a refused growth leaves offsets, lengths and data
  // unchanged.
  if (end + difference > stack.Size()) return kStackNoRoom;
  // Source and target can overlap, which memmove allows and memcpy does not. If slot 1 at 64 grows
  // from 4 to 100 bytes below a 36-byte slot 2, the bytes from 68 to 103 move to 164.
  std::memmove(stack.Data(start + difference), stack.Data(start), end - start);
  for (int higher = slot + 1; higher <= stack.SlotCount(); ++higher) {
    // An offset of 0 must stay 0; adding the difference would make an unreached slot look reached.
    if (stack.Offset(higher) != 0) stack.SetOffset(higher, stack.Offset(higher) + difference);
  }
  stack.SetLength(slot, size);
  return kOk;
}

// Writes width x height x 2 bytes without a limit of its own; Save makes sure of the room first.
void CopyOut(const CellStore& cells, int page, const ScreenRect& r, std::uint8_t* data) {
  for (int row = r.top; row <= r.bottom; ++row) {
    long offset = CellStore::CellOffset(page, row, r.left);
    for (int i = 0; i < r.width(); ++i, offset += kCellBytes) {
      *data++ = cells.CharAt(offset);
      *data++ = cells.AttrAt(offset);
    }
  }
}

void CopyIn(CellStore& cells, int page, const ScreenRect& r, const std::uint8_t* data) {
  for (int row = r.top; row <= r.bottom; ++row) {
    long offset = CellStore::CellOffset(page, row, r.left);
    for (int i = 0; i < r.width(); ++i, offset += kCellBytes, data += kCellBytes) {
      cells.SetCell(offset, data[0], data[1]);
    }
  }
}

Status Save(CellStore& cells, StackBuffer& stack, int page, const ScreenRect& r, int slot,
            int frame_style, Attribute attribute) {
  int offset = stack.Offset(slot);
  if (offset == 0) return kStackLowerSlotUnused;
  int size = r.width() * r.height() * kCellBytes;
  if (static_cast<long>(offset) + size > stack.Size()) return kStackNoRoom;
  if (Status status = GrowSlot(stack, slot, size); status != kOk) return status;
  // This happens on the first save into the slot only. It follows GrowSlot because the next slot
  // starts after the slot's new length; later growth moves that offset inside GrowSlot.
  if (slot < stack.SlotCount() && stack.Offset(slot + 1) == 0) {
    stack.SetOffset(slot + 1, offset + stack.Length(slot));
  }
  CopyOut(cells, page, r, stack.Data(offset));
  // The frame is drawn after the copy, so the slot holds the cells that were under it and a
  // restore removes the frame as well.
  if (frame_style != 0) {
    int style = frame_style == kFrameSingle ? kFrameSingle : kFrameDouble;
    DrawBox(cells, 0, style, attribute, page, r.top, r.left, r.bottom, r.right);
  }
  return kOk;
}

Status Restore(CellStore& cells, StackBuffer& stack, int page, const ScreenRect& r, int slot) {
  int size = r.width() * r.height() * kCellBytes;
  // A slot reached but never saved has length 0, so it fails here for any rectangle. The slot
  // stores no width or position: the caller has to pass the rectangle it saved, as another width
  // would spread the packed rows wrongly.
  if (size > stack.Length(slot)) return kStackSlotTooSmall;
  CopyIn(cells, page, r, stack.Data(stack.Offset(slot)));
  return kOk;
}

}  // namespace

Status ScreenStack(CellStore& cells, Attribute attribute, std::span<std::uint8_t> buffer,
                   int operation, int page, int top, int left, int bottom, int right, int slot,
                   int frame_style) {
  // Handled before the other checks, because a new buffer has no valid header yet and the slot
  // argument carries the slot count here.
  if (operation == kStackInitialise) return Initialise(buffer, frame_style, slot);
  StackBuffer stack(buffer);
  if (!stack.HasHeader()) return kStackNoBuffer;
  if (slot < 1 || slot > stack.SlotCount()) return kStackBadSlot;
  ScreenRect rect{top, left, bottom, right};
  if (rect.width() <= 0 || rect.height() <= 0) return kStackEmptyRectangle;
  if (operation != kStackSave && operation != kStackRestore) return kStackBadOperation;
  // Placed after the other checks, so a bad slot, rectangle or operation is reported even when the
  // page is invalid too.
  if (!CellStore::ValidPage(page)) return kOk;
  if (operation == kStackSave) {
    return Save(cells, stack, page, rect, slot, frame_style, attribute);
  }
  return Restore(cells, stack, page, rect, slot);
}

}  // namespace parvex
