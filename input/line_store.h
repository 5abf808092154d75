// The line store: numbered arrays 0 to 20 of variable-length texts, each created with a byte
// budget and an element count. Array 1 holds the line records of a comparison, array 3 is the
// run scratch array and array 4 the directory list of the full-screen program.
//
// An array refuses a text once its budget is used up, by the space accounting of ChunkSpace;
// the texts themselves live in large blocks owned by the array, so storing and fetching touch
// each byte once. Statuses are those of kStore* below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/chunk_space.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/status.h"

namespace parvex {

constexpr Status kStoreNoMemory{Module::kLineStore, 1};        // not enough memory for the budget (create)
constexpr Status kStoreBadArray{Module::kLineStore, 3};        // array number above 20, or array not created
constexpr Status kStoreReleaseRefused{Module::kLineStore, 5};  // the platform refused to take the memory back
constexpr Status kStoreZeroBudget{Module::kLineStore, 6};      // budget of 0 bytes (create)
constexpr Status kStoreTooManyElements{Module::kLineStore, 7}; // element count above the limit, or index too big
constexpr Status kStoreBeyondCount{Module::kLineStore, 8};     // element number above the element count
constexpr Status kStoreNoRoom{Module::kLineStore, 10};         // no room for the text (store, insert)

constexpr int kRecordArray = 1;
constexpr int kScratchArray = 3;
constexpr int kDirectoryArray = 4;

class LineStore {
 public:
  static constexpr int kLastArray = 20;
  // The index of an array of n elements takes (n + 1) * 5 + 256 bytes, rounded up to 16.
  static constexpr std::int64_t kIndexBytesPerElement = 5;
  static constexpr std::int64_t kIndexBaseBytes = 256;
  // The element limit: the original 13049 was the limit of a 64 KB index; here the store
  // refuses only when memory does, so the limit only guards the index arithmetic.
  static constexpr std::int64_t kMaxElements = 1'000'000'000;

  using Less = std::function<bool(std::string_view, std::string_view)>;

  explicit LineStore(const MemoryProbe& memory);
  ~LineStore();
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;

  Status Create(int array, std::int64_t budget, std::int64_t count);
  // The budget Create gives an array asked for budget bytes (what Budget tells once it exists).
  static std::int64_t BudgetGiven(std::int64_t budget);
  Status Store(int array, std::int64_t element, std::string_view text);

  // The largest block of texts an array can take over whole (HoldBlock).
  static constexpr std::size_t kHeldBlockBytes = (std::size_t{1} << 20) - 64;
  // Hands the array a block of texts laid end to end (size bytes, at most kHeldBlockBytes),
  // so that StoreHeld can store them where they lie instead of copying them. The array owns
  // the block from here on, whether its texts are stored or not; later texts stored by copy
  // go to blocks of their own. Status 10 for a block over kHeldBlockBytes or when the array
  // can name no more blocks, 3 for an array not created: the block then stays with the
  // caller, and its texts must be stored by copy.
  Status HoldBlock(int array, std::unique_ptr<char[]>& block, std::size_t size);
  // Stores the text at bytes offset..offset+length of the block last held, as Store would
  // store a copy of it (same accounting, same statuses); a text whose length cannot stand in
  // its element's entry is copied.
  Status StoreHeld(int array, std::int64_t element, std::size_t offset, std::size_t length);
  // Stores the first length bytes of element from's text at element, as Store would store a
  // copy of them (same accounting, same statuses), the two naming the same bytes: a later
  // Store to either gives it bytes of its own, an Overwrite of either shows in both. Status 8
  // also for from above the count or a length beyond its text.
  Status StoreShared(int array, std::int64_t element, std::int64_t from, std::size_t length);
  // Grows an existing array to at least budget bytes and count elements, keeping every text at
  // its element; the elements added are empty. Status 1 when memory refuses the extra bytes,
  // 7 for a count the index cannot hold, 10 when the texts do not fit again; the array is then
  // left as it was.
  Status Enlarge(int array, std::int64_t budget, std::int64_t count);
  Status Insert(int array, std::int64_t element, std::string_view text);
  // Copies element's text into text.
  Status Fetch(int array, std::int64_t element, std::string& text) const;
  // Lends element's text without copying; the view holds until the array is next changed.
  Status Peek(int array, std::int64_t element, std::string_view& text) const;
  // Overwrites bytes of element's text from offset on, in place; the text keeps its length and
  // its space, so this never fails for room. Status 8 also when the bytes run past the text.
  Status Overwrite(int array, std::int64_t element, std::size_t offset, std::string_view bytes);
  // Puts elements 1..order.size() into the order given: new element k is old element order[k-1].
  // order must be a permutation of 1..order.size(). The order's memory is used while the
  // elements move (hand it over with std::move where it is not needed afterwards), so that
  // the move takes at most 2 bytes per element more.
  Status Reorder(int array, std::vector<std::uint32_t> order);
  // Rotates elements first..last so that element middle becomes element first (the elements
  // before it follow the last one), as Reorder with that order would, without an order.
  // Status 8 unless 1 <= first <= middle <= last <= the element count.
  Status Rotate(int array, std::int64_t first, std::int64_t middle, std::int64_t last);
  // Orders elements 1..last ascending by the part of each text that starts at column start
  // (from 1) and is length characters long (0: to the end); unsigned bytes, a text that is a
  // prefix of another first. Equal keys keep their order.
  Status Sort(int array, std::int64_t last, int start, int length);
  // Orders elements 1..last with a comparison of whole texts. Equal texts keep their order.
  Status SortWith(int array, std::int64_t last, const Less& less);
  Status Release(int array);
  void ReleaseAll();

  bool Exists(int array) const;
  // The figure of obtainable memory the store was made with.
  const MemoryProbe& memory() const { return memory_; }
  std::int64_t ElementCount(int array) const;  // 0 when not created
  std::int64_t Budget(int array) const;        // rounded budget; 0 when not created
  std::int64_t TextBytes(int array) const;     // bytes of the texts now held; 0 when not created
  // Sum of the budgets of all arrays now created.
  std::int64_t Granted() const;
  // Index bytes of an array of count elements, rounded up to a multiple of 16.
  static std::int64_t IndexBytes(std::int64_t count);

 private:
  struct Array;
  Array* Find(int array) const;
  const MemoryProbe& memory_;
  std::vector<std::unique_ptr<Array>> arrays_;
};

// Compares two texts by unsigned bytes; a text that is a prefix of the other comes first.
// (char_traits<char>::compare works as memcmp does, on unsigned bytes.)
inline bool TextLess(std::string_view a, std::string_view b) { return a.compare(b) < 0; }

}  // namespace parvex
