// The line store's arrays: index, space accounting and the blocks that hold the texts.
#include "input/line_store.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace parvex {
namespace {

// Texts are kept in blocks of 1 MiB less the allocator's header, so that a block takes whole
// pages and no more.
constexpr std::int64_t kBlockSize = static_cast<std::int64_t>(LineStore::kHeldBlockBytes);
// The largest budget: as many accounting chunks as an entry can name (about 1 TiB).
constexpr std::int64_t kLargestBudget = ((std::int64_t{1} << 24) - 2) * ChunkSpace::kChunkSize;
constexpr std::size_t kMostBlocks = std::size_t{1} << 20;  // blocks an entry can name

std::int64_t RoundUp16(std::int64_t n) { return (n + 15) / 16 * 16; }

std::string_view Slice(std::string_view text, int start, int length) {
  std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
  if (from >= text.size()) return {};
  std::string_view rest = text.substr(from);
  return length > 0 ? rest.substr(0, static_cast<std::size_t>(length)) : rest;
}

}  // namespace

struct LineStore::Array {
  // Where an element's text lies, in 8 bytes. From the top: its accounting chunk, in as many
  // bits as the array's chunks need (all ones for the empty text); the text's length, in the
  // bits the chunk leaves of 24; the text's block (20 bits) and its offset there (20 bits).
  // A length too large for its bits (they are then all ones) stands in the block in front of
  // the text: one byte below 255, else 255 and four bytes.
  struct Entry {
    std::uint64_t bits = ~std::uint64_t{0};
  };
  static constexpr int kChunkAndLengthBits = 24;
  static constexpr int kPlaceBits = 40;
  static constexpr std::uint64_t kField = (std::uint64_t{1} << 20) - 1;
  static constexpr std::uint64_t kPlace = (std::uint64_t{1} << kPlaceBits) - 1;
  static constexpr unsigned char kLongLength = 255;

  static std::size_t LengthBytes(std::size_t length) { return length < kLongLength ? 1 : 5; }

  std::int64_t budget = 0;
  std::vector<Entry> index;  // elements 0..count
  ChunkSpace space;
  std::vector<std::unique_ptr<char[]>> blocks;
  std::vector<std::int64_t> block_sizes;
  std::int64_t tail_used = 0;   // bytes used in the last block
  std::int64_t live_bytes = 0;  // bytes of the texts now held
  std::int64_t dead_bytes = 0;  // bytes of replaced texts still in the blocks
  std::size_t held_block = 0;   // the block held last, and its bytes (0: none held)
  std::size_t held_size = 0;
  bool shares = false;          // some texts share their bytes (PutShared): Put writes none in place
  int chunk_shift = kPlaceBits;
  std::uint64_t no_chunk = (std::uint64_t{1} << kChunkAndLengthBits) - 1;
  std::uint64_t length_field = 0;  // all ones over the length's bits

  // Starts the accounting over the data area, and fits the entry's fields to its chunks.
  void ResetSpace(std::int64_t data_area) {
    space.Reset(data_area);
    FitEntriesToChunks();
  }
  void FitEntriesToChunks() {
    int chunk_bits = std::bit_width(static_cast<std::uint64_t>(std::max<std::int64_t>(1, space.chunk_count())));
    chunk_bits = std::min(chunk_bits, kChunkAndLengthBits);
    chunk_shift = 64 - chunk_bits;
    no_chunk = (std::uint64_t{1} << chunk_bits) - 1;
    length_field = (std::uint64_t{1} << (kChunkAndLengthBits - chunk_bits)) - 1;
  }

  std::int64_t count() const { return static_cast<std::int64_t>(index.size()) - 1; }

  bool Empty(const Entry& e) const { return (e.bits >> chunk_shift) == no_chunk; }
  std::int64_t ChunkOf(const Entry& e) const { return static_cast<std::int64_t>(e.bits >> chunk_shift); }
  bool LengthInEntry(std::size_t length) const { return length < length_field; }
  std::size_t HeadBytes(std::size_t length) const { return LengthInEntry(length) ? 0 : LengthBytes(length); }

  // The length field of an entry carried over from fields whose all-ones is old_length_field,
  // where it held stored: a length in front of the text stays there. False when the length no
  // longer fits the field (the text must then be placed anew, with its length in front).
  bool CarriedLengthField(std::uint64_t stored, std::uint64_t old_length_field,
                          std::uint64_t& field) const {
    field = length_field;
    if (stored == old_length_field) return true;
    if (!LengthInEntry(stored)) return false;
    field = stored;
    return true;
  }

  void SetChunk(Entry& e, std::int64_t chunk) const {
    e.bits = (e.bits & ((std::uint64_t{1} << chunk_shift) - 1)) | static_cast<std::uint64_t>(chunk) << chunk_shift;
  }
  // Sets the length field and the place, keeping the chunk.
  void SetPlace(Entry& e, std::size_t length, std::uint64_t block_number, std::uint64_t at) const {
    std::uint64_t field = LengthInEntry(length) ? length : length_field;
    std::uint64_t chunk_part = e.bits & ~((std::uint64_t{1} << chunk_shift) - 1);
    e.bits = chunk_part | field << kPlaceBits | block_number << 20 | at;
  }
  void SetLength(Entry& e, std::size_t length) const {
    SetPlace(e, length, e.bits >> 20 & kField, e.bits & kField);
  }

  static char* SlotIn(const std::vector<std::unique_ptr<char[]>>& in, const Entry& e) {
    return in[static_cast<std::size_t>(e.bits >> 20 & kField)].get() + (e.bits & kField);
  }
  char* Slot(const Entry& e) const { return SlotIn(blocks, e); }

  std::string_view ViewIn(const std::vector<std::unique_ptr<char[]>>& in, const Entry& e) const {
    if (Empty(e)) return {};
    const char* slot = SlotIn(in, e);
    std::uint64_t field = e.bits >> kPlaceBits & length_field;
    if (field != length_field) return std::string_view(slot, static_cast<std::size_t>(field));
    unsigned char first = static_cast<unsigned char>(slot[0]);
    if (first < kLongLength) return std::string_view(slot + 1, first);
    std::uint32_t length;
    std::memcpy(&length, slot + 1, sizeof length);
    return std::string_view(slot + 5, length);
  }
  std::string_view View(const Entry& e) const { return ViewIn(blocks, e); }

  // Writes the text at slot, with its length in front where the entry has no room for it
  // (the text may overlap the bytes there).
  void WriteAt(char* slot, std::string_view text) const {
    std::size_t head = HeadBytes(text.size());
    std::memmove(slot + head, text.data(), text.size());
    if (head == 1) {
      slot[0] = static_cast<char>(text.size());
    } else if (head == 5) {
      slot[0] = static_cast<char>(kLongLength);
      std::uint32_t length = static_cast<std::uint32_t>(text.size());
      std::memcpy(slot + 1, &length, sizeof length);
    }
  }

  void Forget(Entry& e) {
    if (Empty(e)) return;
    std::int64_t length = static_cast<std::int64_t>(View(e).size());
    space.Free(ChunkOf(e), ChunkSpace::Cost(length));
    live_bytes -= length;
    dead_bytes += length;
    e = Entry{};
  }

  // Whether Place finds room, in the last block or in a block more that an entry can name.
  bool Placeable(std::size_t length) const {
    std::int64_t n = static_cast<std::int64_t>(HeadBytes(length) + length);
    return blocks.size() < kMostBlocks || tail_used + n <= block_sizes.back();
  }

  // Places the text (and its length, where the entry has no room for it) in the last block,
  // or in a new one.
  void Place(Entry& e, std::string_view text) {
    std::int64_t n = static_cast<std::int64_t>(HeadBytes(text.size()) + text.size());
    if (blocks.empty() || tail_used + n > block_sizes.back()) {
      std::int64_t size = std::max(kBlockSize, n);
      blocks.push_back(std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size)));
      block_sizes.push_back(size);
      tail_used = 0;
    }
    SetPlace(e, text.size(), blocks.size() - 1, static_cast<std::uint64_t>(tail_used));
    WriteAt(blocks.back().get() + tail_used, text);
    tail_used += n;
  }

  // Copies the live texts into fresh blocks, in element order, dropping replaced ones. A
  // held block is kept after them, for the texts of it not stored yet.
  void Compact() {
    std::vector<std::unique_ptr<char[]>> old_blocks;
    old_blocks.swap(blocks);
    block_sizes.clear();
    tail_used = 0;
    for (Entry& e : index) {
      if (Empty(e)) continue;
      std::string_view text = ViewIn(old_blocks, e);
      Place(e, text);
    }
    dead_bytes = 0;
    shares = false;  // each text has its own copy now
    const std::size_t held = std::exchange(held_size, 0);
    if (held > 0) (void)Hold(old_blocks[held_block], held);  // fewer blocks now: it fits
  }

  // The first chunk with room for a text of this cost, garbage reclaimed when none has; -1
  // when there is none even then.
  std::int64_t FindRoom(std::int64_t cost) {
    std::int64_t chunk = space.FirstFit(cost);
    if (chunk < 0 && space.Reclaim()) chunk = space.FirstFit(cost);
    return chunk;
  }

  // Takes over an accounting in which every text keeps its chunk. Where its chunks need
  // another width of the entries' chunk field, each entry is written again; a length that no
  // longer fits the narrower length field goes in front of a copy of the text, placed anew
  // (the old copy then counts as replaced).
  void KeepChunks(ChunkSpace kept) {
    const int old_shift = chunk_shift;
    const std::uint64_t old_no_chunk = no_chunk;
    const std::uint64_t old_length_field = length_field;
    space = std::move(kept);
    FitEntriesToChunks();
    if (chunk_shift == old_shift) return;
    std::vector<std::pair<std::size_t, std::size_t>> placed_anew;  // element, length
    for (std::size_t i = 0; i < index.size(); ++i) {
      Entry& e = index[i];
      const std::uint64_t chunk = e.bits >> old_shift;
      if (chunk == old_no_chunk) {
        e = Entry{};
        continue;
      }
      const std::uint64_t stored = e.bits >> kPlaceBits & old_length_field;
      std::uint64_t field;
      if (!CarriedLengthField(stored, old_length_field, field)) placed_anew.emplace_back(i, stored);
      e.bits = chunk << chunk_shift | field << kPlaceBits | (e.bits & kPlace);
    }
    for (const auto& [i, length] : placed_anew) {
      Entry& e = index[i];
      Place(e, std::string_view(Slot(e), length));
      dead_bytes += static_cast<std::int64_t>(length);
    }
  }

  // Takes the block over as the last one, full as far as Place is concerned: its texts are
  // stored where they lie by PutHeld. (Compact keeps it, so the room for it is always there.)
  bool Hold(std::unique_ptr<char[]>& block, std::size_t size) {
    if (blocks.size() >= kMostBlocks) return false;
    blocks.push_back(std::move(block));
    block_sizes.push_back(static_cast<std::int64_t>(size));
    tail_used = static_cast<std::int64_t>(size);
    held_block = blocks.size() - 1;
    held_size = size;
    return true;
  }

  // The accounting of a text of length bytes that already lies at offset at of block
  // block_number, and the entry naming them.
  Status NameInPlace(Entry& e, std::size_t length, std::uint64_t block_number, std::uint64_t at) {
    const std::int64_t cost = ChunkSpace::Cost(static_cast<std::int64_t>(length));
    const std::int64_t chunk = FindRoom(cost);
    if (chunk < 0) return kStoreNoRoom;
    space.Take(chunk, cost);
    SetPlace(e, length, block_number, at);
    SetChunk(e, chunk);
    live_bytes += static_cast<std::int64_t>(length);
    return kOk;
  }

  // Put, for a text that lies at offset of the held block: only its accounting and its
  // entry are made.
  Status PutHeld(std::int64_t element, std::size_t offset, std::size_t length) {
    const std::string_view text(blocks[held_block].get() + offset, length);
    Entry& e = index[static_cast<std::size_t>(element)];
    if (!Empty(e) || length == 0 || !LengthInEntry(length)) return Put(element, text);
    return NameInPlace(e, length, held_block, offset);
  }

  // Put, for a text that is the first length bytes of element from's: only its accounting
  // and its entry are made, the entry naming the same bytes. A text whose length cannot stand
  // in its entry is copied.
  Status PutShared(std::int64_t element, std::int64_t from, std::size_t length) {
    const Entry source = index[static_cast<std::size_t>(from)];
    const std::string_view text = View(source).substr(0, length);
    if (element == from || length == 0 || !LengthInEntry(length)) return Put(element, std::string(text));
    Entry& e = index[static_cast<std::size_t>(element)];
    Forget(e);
    const std::uint64_t head = static_cast<std::uint64_t>(text.data() - Slot(source));
    const Status named = NameInPlace(e, length, source.bits >> 20 & kField, (source.bits & kField) + head);
    if (named != kOk) return named;
    shares = true;
    if (dead_bytes > (1 << 24) && dead_bytes > live_bytes) Compact();
    return kOk;
  }

  Status Put(std::int64_t element, std::string_view text) {
    Entry& e = index[static_cast<std::size_t>(element)];
    std::string_view old = View(e);
    bool in_place = !shares && !text.empty() && text.size() <= old.size();
    Entry old_place = e;
    Forget(e);
    if (text.empty()) return kOk;
    std::int64_t length = static_cast<std::int64_t>(text.size());
    std::int64_t cost = ChunkSpace::Cost(length);
    std::int64_t chunk = FindRoom(cost);
    if (chunk < 0) return kStoreNoRoom;
    if (!in_place && !Placeable(text.size())) {
      Compact();
      if (!Placeable(text.size())) return kStoreNoRoom;
    }
    space.Take(chunk, cost);
    if (in_place) {
      e = old_place;
      SetLength(e, text.size());
      WriteAt(Slot(e), text);
      dead_bytes -= length;
    } else {
      Place(e, text);
    }
    SetChunk(e, chunk);
    live_bytes += length;
    if (dead_bytes > (1 << 24) && dead_bytes > live_bytes) Compact();
    return kOk;
  }
};

LineStore::LineStore(const MemoryProbe& memory) : memory_(memory), arrays_(kLastArray + 1) {}

LineStore::~LineStore() = default;

LineStore::Array* LineStore::Find(int array) const {
  if (array < 0 || array > kLastArray) return nullptr;
  return arrays_[static_cast<std::size_t>(array)].get();
}

std::int64_t LineStore::IndexBytes(std::int64_t count) {
  return RoundUp16((count + 1) * kIndexBytesPerElement + kIndexBaseBytes);
}

std::int64_t LineStore::Granted() const {
  std::int64_t sum = 0;
  for (const auto& a : arrays_) {
    if (a) sum += a->budget;
  }
  return sum;
}

std::int64_t LineStore::BudgetGiven(std::int64_t budget) {
  // A budget beyond what an entry can name is more than any memory gives anyway: the array
  // is given what an entry can name.
  return std::min(RoundUp16(budget), kLargestBudget);
}

Status LineStore::Create(int array, std::int64_t budget, std::int64_t count) {
  if (array < 0 || array > kLastArray) return kStoreBadArray;
  if (budget <= 0) return kStoreZeroBudget;
  if (count < 0 || count > kMaxElements) return kStoreTooManyElements;
  const std::int64_t rounded = BudgetGiven(budget);
  std::int64_t index_bytes = IndexBytes(count);
  if (index_bytes >= rounded) return kStoreTooManyElements;
  auto& slot = arrays_[static_cast<std::size_t>(array)];
  if (slot) {
    if (rounded > slot->budget) return kStoreNoMemory;
  } else if (rounded > memory_.Obtainable() - Granted()) {
    return kStoreNoMemory;
  }
  auto fresh = std::make_unique<Array>();
  fresh->budget = rounded;
  fresh->index.assign(static_cast<std::size_t>(count + 1), Array::Entry{});
  fresh->ResetSpace(rounded - index_bytes);
  slot = std::move(fresh);
  return kOk;
}

Status LineStore::Store(int array, std::int64_t element, std::string_view text) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (element < 0 || element > a->count()) return kStoreBeyondCount;
  return a->Put(element, text);
}

Status LineStore::HoldBlock(int array, std::unique_ptr<char[]>& block, std::size_t size) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (size > kHeldBlockBytes || !a->Hold(block, size)) return kStoreNoRoom;
  return kOk;
}

Status LineStore::StoreHeld(int array, std::int64_t element, std::size_t offset, std::size_t length) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (element < 0 || element > a->count()) return kStoreBeyondCount;
  if (a->held_size == 0 || offset > a->held_size || length > a->held_size - offset) {
    return kStoreBeyondCount;
  }
  return a->PutHeld(element, offset, length);
}

Status LineStore::StoreShared(int array, std::int64_t element, std::int64_t from, std::size_t length) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (element < 0 || element > a->count() || from < 0 || from > a->count()) return kStoreBeyondCount;
  if (length > a->View(a->index[static_cast<std::size_t>(from)]).size()) return kStoreBeyondCount;
  return a->PutShared(element, from, length);
}

Status LineStore::Enlarge(int array, std::int64_t budget, std::int64_t count) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  std::int64_t rounded = std::max(RoundUp16(budget), a->budget);
  count = std::max(count, a->count());
  if (count > kMaxElements) return kStoreTooManyElements;
  std::int64_t index_bytes = IndexBytes(count);
  if (index_bytes >= rounded) return kStoreTooManyElements;
  if (rounded > a->budget && rounded - a->budget > memory_.Obtainable() - Granted()) {
    return kStoreNoMemory;
  }
  // The texts stay where they lie. Their accounting stays as it is where the new data area
  // keeps every chunk in use (ChunkSpace::KeepOver); else it is made again over the new area,
  // in element order, as storing each of them afresh would make it.
  ChunkSpace space = a->space;
  if (space.KeepOver(rounded - index_bytes)) {
    a->index.resize(static_cast<std::size_t>(count + 1));  // the new elements come empty
    a->KeepChunks(std::move(space));
    a->budget = rounded;
    return kOk;
  }
  space.Reset(rounded - index_bytes);
  auto fresh = std::make_unique<Array>();
  fresh->budget = rounded;
  fresh->index.assign(static_cast<std::size_t>(count + 1), Array::Entry{});
  fresh->space = std::move(space);
  fresh->FitEntriesToChunks();
  // The larger area may narrow the entries' length field: a text whose length no longer fits
  // its entry (and had none in front of it) is placed anew, with its length in front.
  std::vector<std::size_t> placed_anew;
  for (std::size_t i = 0; i < a->index.size(); ++i) {
    const Array::Entry& old = a->index[i];
    if (a->Empty(old)) continue;
    const std::size_t length = a->View(old).size();
    const std::int64_t cost = ChunkSpace::Cost(static_cast<std::int64_t>(length));
    const std::int64_t chunk = fresh->space.FirstFit(cost);
    if (chunk < 0) return kStoreNoRoom;
    fresh->space.Take(chunk, cost);
    const std::uint64_t stored = old.bits >> Array::kPlaceBits & a->length_field;
    std::uint64_t field;
    if (!fresh->CarriedLengthField(stored, a->length_field, field)) placed_anew.push_back(i);
    Array::Entry& moved = fresh->index[i];
    moved.bits = field << Array::kPlaceBits | (old.bits & Array::kPlace);
    fresh->SetChunk(moved, chunk);
  }
  // From here nothing fails: the blocks change hands, and the texts placed anew go after
  // the others (each old copy then counts as replaced).
  fresh->blocks = std::move(a->blocks);
  fresh->block_sizes = std::move(a->block_sizes);
  fresh->tail_used = a->tail_used;
  fresh->held_block = a->held_block;
  fresh->held_size = a->held_size;
  fresh->shares = a->shares;
  fresh->live_bytes = a->live_bytes;
  fresh->dead_bytes = a->dead_bytes;
  for (std::size_t i : placed_anew) {
    const std::string_view text = a->ViewIn(fresh->blocks, a->index[i]);
    fresh->Place(fresh->index[i], text);
    fresh->dead_bytes += static_cast<std::int64_t>(text.size());
  }
  arrays_[static_cast<std::size_t>(array)] = std::move(fresh);
  return kOk;
}

Status LineStore::Insert(int array, std::int64_t element, std::string_view text) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (element < 0 || element > a->count()) return kStoreBeyondCount;
  a->Forget(a->index.back());
  std::move_backward(a->index.begin() + element, a->index.end() - 1, a->index.end());
  a->index[static_cast<std::size_t>(element)] = Array::Entry{};
  return a->Put(element, text);
}

Status LineStore::Fetch(int array, std::int64_t element, std::string& text) const {
  std::string_view view;
  Status s = Peek(array, element, view);
  text.assign(view.data(), view.size());
  return s;
}

Status LineStore::Peek(int array, std::int64_t element, std::string_view& text) const {
  text = {};
  const Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (element < 0 || element > a->count()) return kStoreBeyondCount;
  text = a->View(a->index[static_cast<std::size_t>(element)]);
  return kOk;
}

Status LineStore::Overwrite(int array, std::int64_t element, std::size_t offset,
                            std::string_view bytes) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (element < 0 || element > a->count()) return kStoreBeyondCount;
  Array::Entry& e = a->index[static_cast<std::size_t>(element)];
  std::string_view text = a->View(e);
  if (offset + bytes.size() > text.size()) return kStoreBeyondCount;
  if (!bytes.empty()) std::memcpy(const_cast<char*>(text.data()) + offset, bytes.data(), bytes.size());
  return kOk;
}

Status LineStore::Rotate(int array, std::int64_t first, std::int64_t middle, std::int64_t last) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (first < 1 || middle < first || last < middle || last > a->count()) return kStoreBeyondCount;
  std::rotate(a->index.begin() + first, a->index.begin() + middle, a->index.begin() + last + 1);
  return kOk;
}

Status LineStore::Reorder(int array, std::vector<std::uint32_t> order) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  std::size_t last = order.size();
  if (static_cast<std::int64_t>(last) > a->count()) return kStoreBeyondCount;
  std::vector<bool> put_aside(last + 1, false);
  std::size_t later = 0, earlier = 0;
  for (std::size_t k = 1; k <= last; ++k) {
    std::uint32_t from = order[k - 1];
    if (from < 1 || from > last || put_aside[from]) return kStoreBeyondCount;
    put_aside[from] = true;
    later += from < k;
    earlier += from > k;
  }
  // Element k takes the entry of element order[k - 1]. Written from the front, an entry that
  // moves to a later element is overwritten before it is wanted, so those entries are put
  // aside first; written from the back, those that move to an earlier element are. The
  // direction with fewer is taken: at most half of the elements. Each one put aside keeps
  // the low half of its entry in its own place of order, which it no longer needs, and only
  // the high half in a list of its own.
  const bool from_front = later <= earlier;
  auto step = [&](std::size_t i) { return from_front ? i : last + 1 - i; };
  auto overwritten_first = [from_front](std::size_t from, std::size_t k) {
    return from_front ? from < k : from > k;
  };
  std::vector<std::uint32_t> high_halves;
  high_halves.reserve(from_front ? later : earlier);
  for (std::size_t i = 1; i <= last; ++i) {
    std::size_t k = step(i);
    std::size_t from = order[k - 1];
    put_aside[k] = overwritten_first(from, k);
    if (!put_aside[k]) continue;
    std::uint64_t bits = a->index[from].bits;
    order[k - 1] = static_cast<std::uint32_t>(bits);
    high_halves.push_back(static_cast<std::uint32_t>(bits >> 32));
  }
  std::size_t next_aside = 0;
  for (std::size_t i = 1; i <= last; ++i) {
    std::size_t k = step(i);
    if (put_aside[k]) {
      a->index[k].bits = std::uint64_t{high_halves[next_aside++]} << 32 | order[k - 1];
    } else {
      a->index[k] = a->index[order[k - 1]];
    }
  }
  return kOk;
}

Status LineStore::Sort(int array, std::int64_t last, int start, int length) {
  return SortWith(array, last, [start, length](std::string_view x, std::string_view y) {
    return TextLess(Slice(x, start, length), Slice(y, start, length));
  });
}

Status LineStore::SortWith(int array, std::int64_t last, const Less& less) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (last > a->count()) return kStoreBeyondCount;
  if (last < 2) return kOk;
  std::stable_sort(a->index.begin() + 1, a->index.begin() + last + 1,
                   [a, &less](const Array::Entry& x, const Array::Entry& y) {
                     return less(a->View(x), a->View(y));
                   });
  return kOk;
}

Status LineStore::Release(int array) {
  if (array < 0 || array > kLastArray) return kStoreBadArray;
  // Releasing an array that was never created has nothing to give back.
  arrays_[static_cast<std::size_t>(array)].reset();
  return kOk;
}

void LineStore::ReleaseAll() {
  for (auto& a : arrays_) a.reset();
}

bool LineStore::Exists(int array) const { return Find(array) != nullptr; }

std::int64_t LineStore::ElementCount(int array) const {
  const Array* a = Find(array);
  return a ? a->count() : 0;
}

std::int64_t LineStore::Budget(int array) const {
  const Array* a = Find(array);
  return a ? a->budget : 0;
}

std::int64_t LineStore::TextBytes(int array) const {
  const Array* a = Find(array);
  return a ? a->live_bytes : 0;
}

}  // namespace parvex
