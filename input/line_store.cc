// The line store's arrays: index, space accounting and the blocks that hold the texts.
#include "input/line_store.h"

#include <algorithm>
#include <cstring>

namespace parvex {
namespace {

constexpr std::int64_t kBlockSize = 1 << 20;  // texts are kept in blocks of 1 MiB
// The largest budget: as many accounting chunks as an entry can name (about 1 TiB).
constexpr std::int64_t kLargestBudget = ((std::int64_t{1} << 24) - 2) * ChunkSpace::kChunkSize;
constexpr std::size_t kMostBlocks = std::size_t{1} << 20;  // blocks an entry can name
// Reorder puts aside the entries that move to a later element while they are at most one in
// this many (8 bytes each: at most 4 bytes per element). One in four sent the final order of
// a 1,000,000-line pair down the slow path (15% more time) for no measurable memory.
constexpr std::size_t kAsideShare = 2;

std::int64_t RoundUp16(std::int64_t n) { return (n + 15) / 16 * 16; }

std::string_view Slice(std::string_view text, int start, int length) {
  std::size_t from = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
  if (from >= text.size()) return {};
  std::string_view rest = text.substr(from);
  return length > 0 ? rest.substr(0, static_cast<std::size_t>(length)) : rest;
}

}  // namespace

struct LineStore::Array {
  // Where an element's text lies, in 8 bytes: its accounting chunk (24 bits; all ones for the
  // empty text), its block (20 bits) and its offset in the block (20 bits). The text's length
  // stands in the block in front of the text: one byte below 255, else 255 and four bytes.
  struct Entry {
    static constexpr std::uint64_t kNoChunk = (std::uint64_t{1} << 24) - 1;
    static constexpr std::uint64_t kField = (std::uint64_t{1} << 20) - 1;
    std::uint64_t bits = kNoChunk << 40;

    bool empty() const { return (bits >> 40) == kNoChunk; }
    std::int64_t chunk() const { return static_cast<std::int64_t>(bits >> 40); }
    std::uint32_t block() const { return static_cast<std::uint32_t>(bits >> 20 & kField); }
    std::uint32_t offset() const { return static_cast<std::uint32_t>(bits & kField); }
    void SetChunk(std::int64_t chunk) {
      bits = (bits & ((std::uint64_t{1} << 40) - 1)) | static_cast<std::uint64_t>(chunk) << 40;
    }
    void SetPlace(std::uint64_t block_number, std::uint64_t at) {
      bits = (bits & ~((std::uint64_t{1} << 40) - 1)) | block_number << 20 | at;
    }
  };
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

  std::int64_t count() const { return static_cast<std::int64_t>(index.size()) - 1; }

  char* Slot(const Entry& e) const { return blocks[e.block()].get() + e.offset(); }

  static std::string_view TextAt(const char* slot) {
    unsigned char first = static_cast<unsigned char>(slot[0]);
    if (first < kLongLength) return std::string_view(slot + 1, first);
    std::uint32_t length;
    std::memcpy(&length, slot + 1, sizeof length);
    return std::string_view(slot + 5, length);
  }

  std::string_view View(const Entry& e) const {
    if (e.empty()) return {};
    return TextAt(Slot(e));
  }

  // Writes the length and the text at slot (the text may overlap the bytes there).
  static void WriteAt(char* slot, std::string_view text) {
    std::size_t head = LengthBytes(text.size());
    std::memmove(slot + head, text.data(), text.size());
    if (head == 1) {
      slot[0] = static_cast<char>(text.size());
    } else {
      slot[0] = static_cast<char>(kLongLength);
      std::uint32_t length = static_cast<std::uint32_t>(text.size());
      std::memcpy(slot + 1, &length, sizeof length);
    }
  }

  void Forget(Entry& e) {
    if (e.empty()) return;
    std::int64_t length = static_cast<std::int64_t>(View(e).size());
    space.Free(e.chunk(), ChunkSpace::Cost(length));
    live_bytes -= length;
    dead_bytes += length;
    e = Entry{};
  }

  // Whether Place finds room, in the last block or in a block more that an entry can name.
  bool Placeable(std::size_t length) const {
    std::int64_t n = static_cast<std::int64_t>(LengthBytes(length) + length);
    return blocks.size() < kMostBlocks || tail_used + n <= block_sizes.back();
  }

  // Places the length and the text in the last block, or in a new one.
  void Place(Entry& e, std::string_view text) {
    std::int64_t n = static_cast<std::int64_t>(LengthBytes(text.size()) + text.size());
    if (blocks.empty() || tail_used + n > block_sizes.back()) {
      std::int64_t size = std::max(kBlockSize, n);
      blocks.push_back(std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size)));
      block_sizes.push_back(size);
      tail_used = 0;
    }
    e.SetPlace(blocks.size() - 1, static_cast<std::uint64_t>(tail_used));
    WriteAt(blocks.back().get() + tail_used, text);
    tail_used += n;
  }

  // Copies the live texts into fresh blocks, in element order, dropping replaced ones.
  void Compact() {
    std::vector<std::unique_ptr<char[]>> old_blocks;
    old_blocks.swap(blocks);
    block_sizes.clear();
    tail_used = 0;
    for (Entry& e : index) {
      if (e.empty()) continue;
      std::string_view text = TextAt(old_blocks[e.block()].get() + e.offset());
      Place(e, text);
    }
    dead_bytes = 0;
  }

  Status Put(std::int64_t element, std::string_view text) {
    Entry& e = index[static_cast<std::size_t>(element)];
    std::string_view old = View(e);
    bool in_place = !text.empty() && text.size() <= old.size();
    Entry old_place = e;
    Forget(e);
    if (text.empty()) return kOk;
    std::int64_t length = static_cast<std::int64_t>(text.size());
    std::int64_t cost = ChunkSpace::Cost(length);
    std::int64_t chunk = space.FirstFit(cost);
    if (chunk < 0 && space.Reclaim()) chunk = space.FirstFit(cost);
    if (chunk < 0) return kStoreNoRoom;
    if (!in_place && !Placeable(text.size())) {
      Compact();
      if (!Placeable(text.size())) return kStoreNoRoom;
    }
    space.Take(chunk, cost);
    if (in_place) {
      e = old_place;
      WriteAt(Slot(e), text);
      dead_bytes -= length;
    } else {
      Place(e, text);
    }
    e.SetChunk(chunk);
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

Status LineStore::Create(int array, std::int64_t budget, std::int64_t count) {
  if (array < 0 || array > kLastArray) return kStoreBadArray;
  if (budget <= 0) return kStoreZeroBudget;
  if (count < 0 || count > kMaxElements) return kStoreTooManyElements;
  std::int64_t rounded = RoundUp16(budget);
  // A budget beyond what an entry can name is more than any memory gives anyway: the array
  // is given what an entry can name.
  rounded = std::min(rounded, kLargestBudget);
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
  fresh->space.Reset(rounded - index_bytes);
  slot = std::move(fresh);
  return kOk;
}

Status LineStore::Store(int array, std::int64_t element, std::string_view text) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  if (element < 0 || element > a->count()) return kStoreBeyondCount;
  return a->Put(element, text);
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
  auto fresh = std::make_unique<Array>();
  fresh->budget = rounded;
  fresh->index.assign(static_cast<std::size_t>(count + 1), Array::Entry{});
  fresh->space.Reset(rounded - index_bytes);
  // The texts stay where they lie; only their accounting is made again over the larger data
  // area, in element order, as storing each of them afresh would make it.
  for (std::int64_t i = 0; i <= a->count(); ++i) {
    const Array::Entry& old = a->index[static_cast<std::size_t>(i)];
    if (old.empty()) continue;
    const std::int64_t cost = ChunkSpace::Cost(static_cast<std::int64_t>(a->View(old).size()));
    const std::int64_t chunk = fresh->space.FirstFit(cost);
    if (chunk < 0) return kStoreNoRoom;
    fresh->space.Take(chunk, cost);
    Array::Entry& moved = fresh->index[static_cast<std::size_t>(i)];
    moved = old;
    moved.SetChunk(chunk);
  }
  fresh->blocks = std::move(a->blocks);
  fresh->block_sizes = std::move(a->block_sizes);
  fresh->tail_used = a->tail_used;
  fresh->live_bytes = a->live_bytes;
  fresh->dead_bytes = a->dead_bytes;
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

Status LineStore::Reorder(int array, const std::vector<std::uint32_t>& order) {
  Array* a = Find(array);
  if (!a) return kStoreBadArray;
  std::size_t last = order.size();
  if (static_cast<std::int64_t>(last) > a->count()) return kStoreBeyondCount;
  std::vector<bool> seen(last + 1, false);
  for (std::size_t k = 0; k < last; ++k) {
    std::uint32_t from = order[k];
    if (from < 1 || from > last || seen[from]) return kStoreBeyondCount;
    seen[from] = true;
  }
  // Element k takes the entry of element order[k - 1]. Written from the front, an entry that
  // comes from behind (order[k - 1] >= k) is still where it was; the few that move to a later
  // element are put aside first. When many do, the permutation's cycles are followed instead,
  // with one entry held aside, which needs no memory but jumps through the whole index.
  std::vector<Array::Entry> aside;
  std::size_t later = 0;
  for (std::size_t k = 1; k <= last; ++k) later += order[k - 1] < k;
  if (later <= last / kAsideShare) {
    aside.reserve(later);
    for (std::size_t k = 1; k <= last; ++k) {
      if (order[k - 1] < k) aside.push_back(a->index[order[k - 1]]);
    }
    std::size_t next_aside = 0;
    for (std::size_t k = 1; k <= last; ++k) {
      std::size_t from = order[k - 1];
      a->index[k] = from < k ? aside[next_aside++] : a->index[from];
    }
    return kOk;
  }
  std::vector<bool>& done = seen;
  done.assign(last + 1, false);
  for (std::size_t k = 1; k <= last; ++k) {
    if (done[k]) continue;
    Array::Entry held = a->index[k];
    std::size_t j = k;
    while (true) {
      done[j] = true;
      std::size_t from = order[j - 1];
      if (from == k) {
        a->index[j] = held;
        break;
      }
      a->index[j] = a->index[from];
      j = from;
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

}  // namespace parvex
