// Tests of the line store: statuses, space accounting, insert and the sort order.
#include "input/line_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace parvex {
namespace {

class LineStoreTest : public ::testing::Test {
 protected:
  FixedMemoryProbe memory_{1 << 30};
  LineStore store_{memory_};
};

TEST_F(LineStoreTest, CreateStatuses) {
  EXPECT_EQ(store_.Create(21, 4096, 10), kStoreBadArray);
  EXPECT_EQ(store_.Create(-1, 4096, 10), kStoreBadArray);
  EXPECT_EQ(store_.Create(1, 0, 10), kStoreZeroBudget);
  EXPECT_EQ(store_.Create(1, 4096, LineStore::kMaxElements + 1), kStoreTooManyElements);
  // The index of 100 elements takes 101 * 5 + 256 = 761, rounded to 768 bytes.
  EXPECT_EQ(LineStore::IndexBytes(100), 768);
  EXPECT_EQ(store_.Create(1, 768, 100), kStoreTooManyElements);
  EXPECT_EQ(store_.Create(1, 769, 100), kOk);
  memory_.Set(10000);
  EXPECT_EQ(store_.Create(2, 20000, 10), kStoreNoMemory);
}

TEST_F(LineStoreTest, RecreateReusesOnlyNoLargerBudget) {
  ASSERT_EQ(store_.Create(1, 8000, 10), kOk);
  ASSERT_EQ(store_.Store(1, 1, "abc"), kOk);
  EXPECT_EQ(store_.Create(1, 8001 + 16, 10), kStoreNoMemory);
  EXPECT_EQ(store_.Create(1, 4000, 20), kOk);
  std::string text = "x";
  EXPECT_EQ(store_.Fetch(1, 1, text), kOk);
  EXPECT_EQ(text, "");
  EXPECT_EQ(store_.ElementCount(1), 20);
}

TEST_F(LineStoreTest, ArrayNotCreatedAndElementBeyondCount) {
  std::string text;
  EXPECT_EQ(store_.Fetch(1, 1, text), kStoreBadArray);
  EXPECT_EQ(store_.Store(1, 1, "a"), kStoreBadArray);
  ASSERT_EQ(store_.Create(1, 4096, 5), kOk);
  EXPECT_EQ(store_.Store(1, 6, "a"), kStoreBeyondCount);
  EXPECT_EQ(store_.Fetch(1, 6, text), kStoreBeyondCount);
  EXPECT_EQ(store_.Insert(1, 6, "a"), kStoreBeyondCount);
  EXPECT_EQ(store_.Store(1, 5, "a"), kOk);
  EXPECT_EQ(store_.Fetch(1, 4, text), kOk);  // never stored: the empty text
  EXPECT_EQ(text, "");
}

// Texts stored where they lie in a held block take the same accounting as copies: the same
// texts fill an array to the same element, with the same statuses, either way.
TEST_F(LineStoreTest, HeldTextsAreAccountedAsCopies) {
  const std::string texts = "first" "second" + std::string(700, 'x') + "fourth";
  const std::size_t ends[] = {5, 11, 711, 717};
  auto fill = [&](LineStore& store, bool held) {
    EXPECT_EQ(store.Create(1, 1024, 5), kOk);  // 726 bytes free in one chunk: 6 after the third
    auto block = std::make_unique<char[]>(texts.size());
    std::memcpy(block.get(), texts.data(), texts.size());
    if (held) {
      EXPECT_EQ(store.HoldBlock(1, block, texts.size()), kOk);
    }
    EXPECT_EQ(block == nullptr, held);
    std::vector<Status> statuses;
    std::size_t begin = 0;
    for (int i = 0; i < 4; ++i) {
      statuses.push_back(held ? store.StoreHeld(1, i + 1, begin, ends[i] - begin)
                              : store.Store(1, i + 1, texts.substr(begin, ends[i] - begin)));
      begin = ends[i];
    }
    return statuses;
  };
  FixedMemoryProbe memory{1 << 30};
  LineStore copied{memory}, held{memory};
  const std::vector<Status> expected = {kOk, kOk, kOk, kStoreNoRoom};
  EXPECT_EQ(fill(copied, false), expected);
  EXPECT_EQ(fill(held, true), expected);
  for (int i = 1; i <= 3; ++i) {
    std::string a, b;
    ASSERT_EQ(copied.Fetch(1, i, a), kOk);
    ASSERT_EQ(held.Fetch(1, i, b), kOk);
    EXPECT_EQ(a, b);
  }
}

// The blocks are compacted once replaced texts outweigh the live ones; the held block's texts
// not stored yet must survive it.
TEST_F(LineStoreTest, HeldTextsOutliveACompaction) {
  ASSERT_EQ(store_.Create(1, 64 << 20, 3), kOk);
  auto block = std::make_unique<char[]>(8);
  std::memcpy(block.get(), "abcdefgh", 8);
  ASSERT_EQ(store_.HoldBlock(1, block, 8), kOk);
  ASSERT_EQ(store_.StoreHeld(1, 1, 0, 4), kOk);
  for (int round = 0; round < 18; ++round) {  // 17 MiB replaced, more than the 1 MiB live
    ASSERT_EQ(store_.Store(1, 2, std::string((1 << 20) + round, 'z')), kOk);
  }
  ASSERT_EQ(store_.StoreHeld(1, 3, 4, 4), kOk);
  std::string one, three;
  ASSERT_EQ(store_.Fetch(1, 1, one), kOk);
  ASSERT_EQ(store_.Fetch(1, 3, three), kOk);
  EXPECT_EQ(one + three, "abcdefgh");
}

// Texts that share the bytes another element's text starts with take the same accounting as
// copies: the same texts fill an array to the same element, with the same statuses, whether
// the target is empty or holds a text, where the source's length stands in front of it (a
// budget of many chunks leaves the entries few bits for it) and where the entries leave no
// room for a length (the text is then copied).
TEST(LineStoreSharedTest, SharedTextsAreAccountedAsCopies) {
  const std::string source = "first line of the source" + std::string(600, 'x');
  const std::size_t lengths[] = {5, 10, 24, 0, 600, 3};
  for (std::int64_t budget : {std::int64_t{1024}, std::int64_t{1} << 36, std::int64_t{1} << 41}) {
    auto fill = [&](LineStore& store, bool shared) {
      EXPECT_EQ(store.Create(1, budget, 8), kOk);
      EXPECT_EQ(store.Store(1, 1, source), kOk);
      EXPECT_EQ(store.Store(1, 3, "held before"), kOk);
      std::vector<Status> statuses;
      for (std::int64_t i = 0; i < 6; ++i) {
        const std::size_t length = lengths[i];
        statuses.push_back(shared ? store.StoreShared(1, i + 2, 1, length)
                                  : store.Store(1, i + 2, source.substr(0, length)));
      }
      return statuses;
    };
    FixedMemoryProbe memory{std::int64_t{1} << 42};
    LineStore copied{memory}, shared{memory};
    const std::vector<Status> statuses = fill(copied, false);
    EXPECT_EQ(fill(shared, true), statuses) << "budget " << budget;
    if (budget == 1024) {
      const std::vector<Status> expected = {kOk, kOk, kOk, kOk, kStoreNoRoom, kOk};
      EXPECT_EQ(statuses, expected);
    }
    for (int i = 1; i <= 8; ++i) {
      std::string a, b;
      ASSERT_EQ(copied.Fetch(1, i, a), kOk);
      ASSERT_EQ(shared.Fetch(1, i, b), kOk);
      EXPECT_EQ(a, b) << "budget " << budget << ", element " << i;
    }
  }
}

// A text stored over one of two that share their bytes leaves the other as it was, shorter
// ones too (they would otherwise be written in place), and so does the compaction that
// copies the texts once replaced ones outweigh them; an Overwrite writes the shared bytes.
TEST_F(LineStoreTest, SharedTextsKeepTheirBytesThroughStoresAndACompaction) {
  ASSERT_EQ(store_.Create(1, 64 << 20, 4), kOk);
  ASSERT_EQ(store_.Store(1, 1, "abcdefgh"), kOk);
  ASSERT_EQ(store_.StoreShared(1, 2, 1, 5), kOk);
  ASSERT_EQ(store_.StoreShared(1, 3, 1, 8), kOk);
  std::string text;
  ASSERT_EQ(store_.Fetch(1, 2, text), kOk);
  EXPECT_EQ(text, "abcde");
  ASSERT_EQ(store_.Overwrite(1, 1, 0, "A"), kOk);
  ASSERT_EQ(store_.Store(1, 1, "xyz"), kOk);
  ASSERT_EQ(store_.Store(1, 3, "uv"), kOk);
  for (int round = 0; round < 18; ++round) {  // 17 MiB replaced, more than the 1 MiB live
    ASSERT_EQ(store_.Store(1, 4, std::string((1 << 20) + round, 'z')), kOk);
  }
  ASSERT_EQ(store_.Store(1, 1, "w"), kOk);  // in place again, after the compaction
  const char* expected[] = {"", "w", "Abcde", "uv"};
  for (int i = 0; i <= 3; ++i) {
    ASSERT_EQ(store_.Fetch(1, i, text), kOk);
    EXPECT_EQ(text, expected[i]) << i;
  }
}

TEST_F(LineStoreTest, SharedTextRefusals) {
  EXPECT_EQ(store_.StoreShared(1, 1, 2, 1), kStoreBadArray);
  ASSERT_EQ(store_.Create(1, 4096, 3), kOk);
  ASSERT_EQ(store_.Store(1, 1, "abc"), kOk);
  EXPECT_EQ(store_.StoreShared(1, 2, 1, 4), kStoreBeyondCount);  // past the text
  EXPECT_EQ(store_.StoreShared(1, 2, 4, 0), kStoreBeyondCount);  // source past the count
  EXPECT_EQ(store_.StoreShared(1, 4, 1, 1), kStoreBeyondCount);  // target past the count
  ASSERT_EQ(store_.StoreShared(1, 1, 1, 2), kOk);                // its own start
  std::string text;
  ASSERT_EQ(store_.Fetch(1, 1, text), kOk);
  EXPECT_EQ(text, "ab");
}

TEST_F(LineStoreTest, HeldBlockRefusals) {
  auto block = std::make_unique<char[]>(8);
  EXPECT_EQ(store_.HoldBlock(1, block, 8), kStoreBadArray);
  ASSERT_EQ(store_.Create(1, 4096, 5), kOk);
  EXPECT_EQ(store_.StoreHeld(1, 1, 0, 1), kStoreBeyondCount);  // no block held yet
  EXPECT_EQ(store_.HoldBlock(1, block, LineStore::kHeldBlockBytes + 1), kStoreNoRoom);
  EXPECT_NE(block, nullptr);  // refused: still the caller's
  std::memcpy(block.get(), "abcdefgh", 8);
  ASSERT_EQ(store_.HoldBlock(1, block, 8), kOk);
  EXPECT_EQ(store_.StoreHeld(1, 1, 6, 3), kStoreBeyondCount);  // past the block
  EXPECT_EQ(store_.StoreHeld(1, 6, 0, 1), kStoreBeyondCount);  // past the count
  ASSERT_EQ(store_.StoreHeld(1, 1, 6, 2), kOk);
  // A text stored by copy after it goes to a block of its own, not over the held texts.
  ASSERT_EQ(store_.Store(1, 2, "late"), kOk);
  ASSERT_EQ(store_.StoreHeld(1, 3, 0, 6), kOk);
  std::string texts, text;
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(store_.Fetch(1, i, text), kOk);
    texts += text + "|";
  }
  EXPECT_EQ(texts, "gh|late|abcdef|");
}

// A budget of 1024 with 2 elements leaves 1024 - 272 = 752 bytes: one chunk with 742 free.
// A text of length L takes L + 3 and fits while the free space is greater than L + 3.
TEST_F(LineStoreTest, TextFitsWhileFreeSpaceIsGreater) {
  ASSERT_EQ(LineStore::IndexBytes(2), 272);
  ASSERT_EQ(store_.Create(1, 1024, 2), kOk);
  EXPECT_EQ(store_.Store(1, 1, std::string(739, 'a')), kStoreNoRoom);  // 742 is not > 742
  EXPECT_EQ(store_.Store(1, 1, std::string(738, 'a')), kOk);          // 742 > 741
  EXPECT_EQ(store_.Store(1, 2, ""), kOk);                             // empty takes nothing
  EXPECT_EQ(store_.Store(1, 2, "b"), kStoreNoRoom);                   // 1 left, not > 4
  std::string text = "x";
  EXPECT_EQ(store_.Fetch(1, 2, text), kOk);
  EXPECT_EQ(text, "");
}

TEST_F(LineStoreTest, FreedBytesAreReclaimedWhenNoChunkHasRoom) {
  ASSERT_EQ(store_.Create(1, 1024, 2), kOk);
  ASSERT_EQ(store_.Store(1, 1, std::string(700, 'a')), kOk);  // 39 free
  ASSERT_EQ(store_.Store(1, 1, std::string(30, 'b')), kOk);   // 6 free, 703 garbage
  EXPECT_EQ(store_.Store(1, 2, std::string(600, 'c')), kOk);  // needs the reclaim
  std::string text;
  ASSERT_EQ(store_.Fetch(1, 1, text), kOk);
  EXPECT_EQ(text, std::string(30, 'b'));
  ASSERT_EQ(store_.Fetch(1, 2, text), kOk);
  EXPECT_EQ(text, std::string(600, 'c'));
}

TEST_F(LineStoreTest, TextsFillChunksInOrder) {
  // Data area of two chunks: 65535 and 993 bytes (288 + 65535 + 993 is a multiple of 16).
  std::int64_t budget = LineStore::IndexBytes(4) + 65535 + 993;
  ASSERT_EQ(budget % 16, 0);
  ASSERT_EQ(store_.Create(1, budget, 4), kOk);
  EXPECT_EQ(store_.Store(1, 1, std::string(65521, 'a')), kOk);  // 65525 > 65524
  EXPECT_EQ(store_.Store(1, 2, std::string(979, 'b')), kOk);    // second chunk: 983 > 982
  EXPECT_EQ(store_.Store(1, 3, std::string(1, 'c')), kStoreNoRoom);
}

TEST_F(LineStoreTest, TextLongerThanAChunkTakesWholeChunks) {
  // Chunks of 65535, 65535 and 1010 bytes (288 + 131070 + 1010 is a multiple of 16).
  std::int64_t budget = LineStore::IndexBytes(3) + 2 * 65535 + 1010;
  ASSERT_EQ(budget % 16, 0);
  ASSERT_EQ(store_.Create(1, budget, 3), kOk);
  ASSERT_EQ(store_.Store(1, 1, "small"), kOk);                            // first chunk
  EXPECT_EQ(store_.Store(1, 2, std::string(100000, 'x')), kStoreNoRoom);  // one whole chunk left
  ASSERT_EQ(store_.Create(1, budget, 3), kOk);
  EXPECT_EQ(store_.Store(1, 1, std::string(100000, 'x')), kOk);           // chunks 1 and 2
  EXPECT_EQ(store_.Store(1, 2, std::string(990, 'y')), kOk);              // 1000 > 993
  EXPECT_EQ(store_.Store(1, 3, "zzzz"), kStoreNoRoom);                    // 7 is not > 7
  EXPECT_EQ(store_.Store(1, 1, ""), kOk);                                 // both chunks freed
  EXPECT_EQ(store_.Store(1, 3, std::string(65000, 'z')), kOk);            // after a reclaim
  std::string text;
  ASSERT_EQ(store_.Fetch(1, 3, text), kOk);
  EXPECT_EQ(text, std::string(65000, 'z'));
}

TEST_F(LineStoreTest, InsertShiftsElementsUpAndDropsTheLast) {
  ASSERT_EQ(store_.Create(1, 4096, 3), kOk);
  ASSERT_EQ(store_.Store(1, 1, "one"), kOk);
  ASSERT_EQ(store_.Store(1, 2, "two"), kOk);
  ASSERT_EQ(store_.Store(1, 3, "three"), kOk);
  ASSERT_EQ(store_.Insert(1, 1, "new"), kOk);
  std::string text;
  const char* expected[] = {"", "new", "one", "two"};
  for (int i = 0; i <= 3; ++i) {
    ASSERT_EQ(store_.Fetch(1, i, text), kOk);
    EXPECT_EQ(text, expected[i]) << i;
  }
}

TEST_F(LineStoreTest, EnlargeKeepsTextsAndGivesRoom) {
  // 4096 bytes, 3 elements: a fourth element and a text of 4000 bytes do not fit.
  ASSERT_EQ(store_.Create(1, 4096, 3), kOk);
  ASSERT_EQ(store_.Store(1, 1, "one"), kOk);
  ASSERT_EQ(store_.Store(1, 3, std::string(3000, 'c')), kOk);
  EXPECT_EQ(store_.Store(1, 4, "four"), kStoreBeyondCount);
  EXPECT_EQ(store_.Store(1, 2, std::string(4000, 'b')), kStoreNoRoom);

  ASSERT_EQ(store_.Enlarge(1, 9000, 5), kOk);
  EXPECT_EQ(store_.ElementCount(1), 5);
  EXPECT_EQ(store_.Budget(1), 9008);
  EXPECT_EQ(store_.Store(1, 2, std::string(4000, 'b')), kOk);
  EXPECT_EQ(store_.Store(1, 5, "five"), kOk);
  std::string text;
  const std::string expected[] = {"", "one", std::string(4000, 'b'), std::string(3000, 'c'), "", "five"};
  for (int i = 0; i <= 5; ++i) {
    ASSERT_EQ(store_.Fetch(1, i, text), kOk);
    EXPECT_EQ(text, expected[i]) << i;
  }
}

// An index entry holds a text's length in the bits its chunk number leaves: a few chunks
// leave room for long lengths, the largest budget none. Enlarged from the one to the other,
// every text keeps its bytes (those whose length no longer fits are placed anew), and the
// array takes stores, replacements and a reorder as before.
TEST(LineStoreEnlargeTest, TextsKeepTheirBytesWhenTheEntriesLengthFieldNarrows) {
  FixedMemoryProbe memory{std::int64_t{1} << 42};
  LineStore store(memory);
  const std::vector<std::string> texts = {"",
                                          "a",
                                          std::string(254, 'b'),
                                          std::string(255, 'c'),
                                          std::string(3000, 'd'),
                                          std::string(70000, 'e'),  // more than one chunk
                                          "last"};
  const std::int64_t count = static_cast<std::int64_t>(texts.size());
  ASSERT_EQ(store.Create(1, 400000, count + 2), kOk);
  for (std::int64_t i = 1; i <= count; ++i) ASSERT_EQ(store.Store(1, i, texts[i - 1]), kOk);
  ASSERT_EQ(store.Store(1, 2, "a again"), kOk);  // a replaced text stays replaced
  std::vector<std::string> want = texts;
  want[1] = "a again";
  ASSERT_EQ(store.Enlarge(1, std::int64_t{1} << 41, count + 2), kOk);
  for (std::int64_t i = 1; i <= count; ++i) {
    std::string got;
    ASSERT_EQ(store.Fetch(1, i, got), kOk);
    EXPECT_EQ(got, want[i - 1]) << "element " << i;
  }
  ASSERT_EQ(store.Store(1, count + 1, std::string(3000, 'f')), kOk);
  ASSERT_EQ(store.Store(1, 5, std::string(2999, 'g')), kOk);  // in place, shorter
  want[4] = std::string(2999, 'g');
  want.push_back(std::string(3000, 'f'));
  std::vector<std::uint32_t> order(want.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<std::uint32_t>(order.size() - k);
  ASSERT_EQ(store.Reorder(1, order), kOk);
  for (std::size_t k = 1; k <= order.size(); ++k) {
    std::string got;
    ASSERT_EQ(store.Fetch(1, static_cast<std::int64_t>(k), got), kOk);
    EXPECT_EQ(got, want[order[k - 1] - 1]) << "element " << k;
  }
}

// Enlarge keeps the texts in their blocks, replaced ones too: every text reads back, texts
// stored and replaced afterwards land beside them, and so does the compaction that drops the
// replaced bytes once they outweigh the live ones.
TEST_F(LineStoreTest, EnlargeAfterReplacedTextsKeepsEveryTextThroughLaterCompaction) {
  ASSERT_EQ(store_.Create(1, 1 << 22, 200), kOk);
  auto text_of = [](int i, int round) { return std::string(static_cast<std::size_t>(20 + i % 50), static_cast<char>('a' + (i + round) % 26)); };
  for (int i = 1; i <= 200; ++i) ASSERT_EQ(store_.Store(1, i, text_of(i, 0)), kOk);
  for (int i = 1; i <= 200; i += 2) ASSERT_EQ(store_.Store(1, i, text_of(i, 1) + "longer"), kOk);
  ASSERT_EQ(store_.Enlarge(1, 1 << 26, 400), kOk);
  std::string text;
  for (int i = 1; i <= 200; ++i) {
    ASSERT_EQ(store_.Fetch(1, i, text), kOk);
    EXPECT_EQ(text, i % 2 ? text_of(i, 1) + "longer" : text_of(i, 0)) << i;
  }
  // Over 16 MiB of replaced texts: the store compacts its blocks at some point.
  const std::string big(1 << 20, 'z');
  for (int round = 0; round < 40; ++round) ASSERT_EQ(store_.Store(1, 300, big + std::to_string(round)), kOk);
  for (int i = 201; i <= 400; ++i) {
    if (i == 300) continue;
    ASSERT_EQ(store_.Store(1, i, text_of(i, 2)), kOk);
  }
  for (int i = 1; i <= 400; ++i) {
    ASSERT_EQ(store_.Fetch(1, i, text), kOk);
    std::string want = i == 300 ? big + "39" : i > 200 ? text_of(i, 2) : i % 2 ? text_of(i, 1) + "longer" : text_of(i, 0);
    EXPECT_TRUE(text == want) << "element " << i << ": " << text.size() << " bytes";
  }
}

// Rotate moves elements as Reorder with the rotated order does, texts and room alike.
TEST_F(LineStoreTest, RotateGivesTheOrderOfTheRotationAndRefusesABadRange) {
  ASSERT_EQ(store_.Create(1, 1 << 16, 8), kOk);
  for (int i = 1; i <= 8; ++i) ASSERT_EQ(store_.Store(1, i, std::string(static_cast<std::size_t>(i), static_cast<char>('a' + i))), kOk);
  ASSERT_EQ(store_.Rotate(1, 2, 5, 7), kOk);
  const int want[] = {1, 5, 6, 7, 2, 3, 4, 8};
  std::string text;
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(store_.Fetch(1, i, text), kOk);
    EXPECT_EQ(text, std::string(static_cast<std::size_t>(want[i - 1]), static_cast<char>('a' + want[i - 1]))) << i;
  }
  ASSERT_EQ(store_.Store(1, 2, "replaced"), kOk);  // the moved element's room goes with it
  EXPECT_EQ(store_.Rotate(1, 0, 1, 3), kStoreBeyondCount);
  EXPECT_EQ(store_.Rotate(1, 3, 2, 5), kStoreBeyondCount);
  EXPECT_EQ(store_.Rotate(1, 2, 6, 9), kStoreBeyondCount);
  EXPECT_EQ(store_.Rotate(2, 1, 1, 1), kStoreBadArray);
  ASSERT_EQ(store_.Rotate(1, 4, 4, 8), kOk);  // nothing to move
  ASSERT_EQ(store_.Fetch(1, 4, text), kOk);
  EXPECT_EQ(text, std::string(7, 'h'));
}

// A count grown within the budget leaves the accounting as the stores made it: the array then
// answers every later store, replacement and refusal as one created with that count would
// after the same stores.
TEST(LineStoreEnlargeTest, CountGrownWithinTheBudgetKeepsTheAccounting) {
  FixedMemoryProbe memory{std::int64_t{1} << 30};
  LineStore grown(memory), created(memory);
  auto text_of = [](int i, int round) {
    return std::string(static_cast<std::size_t>(10 + (i * 7 + round * 13) % 140), static_cast<char>('a' + (i + round) % 26));
  };
  auto fill = [&](LineStore& store, std::int64_t count) {
    ASSERT_EQ(store.Create(1, 400000, count), kOk);
    for (int i = 3000; i >= 1; --i) ASSERT_EQ(store.Store(1, i, text_of(i, 0)), kOk);  // back to front
    for (int i = 1; i <= 3000; i += 3) ASSERT_EQ(store.Store(1, i, text_of(i, 1)), kOk);
  };
  fill(grown, 5000);
  fill(created, 6000);
  ASSERT_EQ(grown.Enlarge(1, grown.Budget(1), 6000), kOk);
  ASSERT_EQ(grown.Budget(1), created.Budget(1));
  int refused = 0;
  for (int round = 2; round <= 4; ++round) {
    for (int i = 1; i <= 6000; ++i) {
      const std::string text = text_of(i, round);
      const Status status = created.Store(1, i, text);
      ASSERT_EQ(grown.Store(1, i, text), status) << "element " << i << ", round " << round;
      refused += status == kStoreNoRoom ? 1 : 0;
    }
  }
  EXPECT_GT(refused, 0);  // filled until the budget refused, and the replaced texts reclaimed
  for (int i = 1; i <= 6000; ++i) {
    std::string a, b;
    ASSERT_EQ(grown.Fetch(1, i, a), kOk);
    ASSERT_EQ(created.Fetch(1, i, b), kOk);
    ASSERT_EQ(a, b) << "element " << i;
  }
}

// A budget grown once the texts have reached the area's short last chunk lengthens that chunk
// and gives the entries a wider chunk field: the array then answers every later store,
// replacement and refusal as one created with that budget would after the same stores.
TEST(LineStoreEnlargeTest, BudgetGrownPastTheLastChunkInUseKeepsTheAccounting) {
  FixedMemoryProbe memory{std::int64_t{1} << 30};
  LineStore grown(memory), created(memory);
  const std::int64_t count = 2000;
  const std::int64_t index = LineStore::IndexBytes(count);
  // Three chunks (two bits of chunk number), the last of 30000 bytes; then ten (four bits).
  ASSERT_EQ(grown.Create(1, index + 2 * ChunkSpace::kChunkSize + 30000, count), kOk);
  const std::int64_t larger = index + 9 * ChunkSpace::kChunkSize + 96;
  ASSERT_EQ(created.Create(1, larger, count), kOk);
  // Texts of cost 100: a chunk takes 655 of them. 1300 texts, then the first 11 replaced (their
  // old copies are garbage): 10 go to the second chunk, the 11th is the first in the short one.
  auto store_both = [&](int i, char letter) {
    const std::string text(97, letter);
    ASSERT_EQ(grown.Store(1, i, text), kOk);
    ASSERT_EQ(created.Store(1, i, text), kOk);
  };
  for (int i = 1; i <= 1300; ++i) store_both(i, static_cast<char>('a' + i % 26));
  for (int i = 1; i <= 11; ++i) store_both(i, 'z');
  ASSERT_EQ(grown.Enlarge(1, larger, count), kOk);
  ASSERT_EQ(grown.Budget(1), created.Budget(1));
  auto text_of = [](int i, int round) {
    return std::string(static_cast<std::size_t>(10 + (i * 7 + round * 13) % 700), static_cast<char>('a' + (i + round) % 26));
  };
  int refused = 0;
  for (int round = 1; round <= 4; ++round) {
    for (int i = 1; i <= count; ++i) {
      const std::string text = text_of(i, round);
      const Status status = created.Store(1, i, text);
      ASSERT_EQ(grown.Store(1, i, text), status) << "element " << i << ", round " << round;
      refused += status == kStoreNoRoom ? 1 : 0;
    }
  }
  EXPECT_GT(refused, 0);
  for (int i = 1; i <= count; ++i) {
    std::string a, b;
    ASSERT_EQ(grown.Fetch(1, i, a), kOk);
    ASSERT_EQ(created.Fetch(1, i, b), kOk);
    ASSERT_EQ(a, b) << "element " << i;
  }
}

TEST_F(LineStoreTest, EnlargeRefusedLeavesTheArrayAsItWas) {
  memory_.Set(10000);
  ASSERT_EQ(store_.Create(1, 8000, 3), kOk);
  ASSERT_EQ(store_.Store(1, 2, "two"), kOk);
  EXPECT_EQ(store_.Enlarge(1, 8000 + 2048, 3), kStoreNoMemory);  // 2000 bytes are left
  EXPECT_EQ(store_.Enlarge(1, 100, LineStore::kMaxElements + 1), kStoreTooManyElements);
  EXPECT_EQ(store_.Enlarge(2, 100, 3), kStoreBadArray);
  EXPECT_EQ(store_.ElementCount(1), 3);
  EXPECT_EQ(store_.Budget(1), 8000);
  // A count alone needs no more memory, even when the figure has fallen below what is granted:
  // the index takes its bytes from the budget.
  memory_.Set(1000);
  ASSERT_EQ(store_.Enlarge(1, 0, 50), kOk);
  EXPECT_EQ(store_.Budget(1), 8000);
  std::string text;
  ASSERT_EQ(store_.Fetch(1, 2, text), kOk);
  EXPECT_EQ(text, "two");
}

TEST_F(LineStoreTest, SortOrdersBySubstringUnsignedPrefixFirst) {
  ASSERT_EQ(store_.Create(1, 4096, 6), kOk);
  std::string high = "xx\xfe";
  EXPECT_EQ(store_.Store(1, 1, "xxb"), kOk);
  EXPECT_EQ(store_.Store(1, 2, "xxab"), kOk);
  EXPECT_EQ(store_.Store(1, 3, "xxa"), kOk);
  EXPECT_EQ(store_.Store(1, 4, high), kOk);
  EXPECT_EQ(store_.Store(1, 5, "xx"), kOk);
  EXPECT_EQ(store_.Store(1, 6, "zza"), kOk);
  ASSERT_EQ(store_.Sort(1, 6, 3, 0), kOk);
  std::string text;
  std::vector<std::string> got;
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(store_.Fetch(1, i, text), kOk);
    got.push_back(text);
  }
  std::vector<std::string> want = {"xx", "xxa", "zza", "xxab", "xxb", high};
  EXPECT_EQ(got, want);
  EXPECT_EQ(store_.Sort(1, 7, 1, 0), kStoreBeyondCount);
}

TEST_F(LineStoreTest, SortWithLengthComparesOnlyThatRange) {
  ASSERT_EQ(store_.Create(1, 4096, 3), kOk);
  EXPECT_EQ(store_.Store(1, 1, "b2"), kOk);
  EXPECT_EQ(store_.Store(1, 2, "a9"), kOk);
  EXPECT_EQ(store_.Store(1, 3, "a1"), kOk);
  ASSERT_EQ(store_.Sort(1, 3, 1, 1), kOk);
  std::string text;
  EXPECT_EQ(store_.Fetch(1, 1, text), kOk);
  EXPECT_EQ(text, "a9");  // equal keys keep their order
  EXPECT_EQ(store_.Fetch(1, 3, text), kOk);
  EXPECT_EQ(text, "b2");
}

TEST_F(LineStoreTest, ReleaseAndReleaseAll) {
  ASSERT_EQ(store_.Create(1, 4096, 3), kOk);
  ASSERT_EQ(store_.Create(3, 4096, 3), kOk);
  EXPECT_EQ(store_.Release(1), kOk);
  EXPECT_FALSE(store_.Exists(1));
  EXPECT_EQ(store_.Release(2), kOk);  // nothing to give back
  EXPECT_EQ(store_.Release(21), kStoreBadArray);
  store_.ReleaseAll();
  EXPECT_FALSE(store_.Exists(3));
  EXPECT_EQ(store_.Granted(), 0);
}

// Texts of every length class (empty, short, the 254/255 border of the length in front of
// the text, longer than a block) survive stores over each other, in place and not, compaction
// included, and read back whole.
TEST_F(LineStoreTest, TextsOfEveryLengthReadBackAfterReplacement) {
  const std::size_t lengths[] = {0, 1, 16, 254, 255, 256, 70000, (1u << 20) + 3};
  ASSERT_EQ(store_.Create(1, std::int64_t{1} << 28, 40), kOk);
  auto text_of = [](std::size_t length, char c) {
    std::string t(length, c);
    for (std::size_t i = 0; i < length; i += 97) t[i] = static_cast<char>(i % 251);
    return t;
  };
  std::vector<std::string> want(41);
  int round = 0;
  for (std::size_t a : lengths) {
    for (std::size_t b : lengths) {
      std::int64_t element = 1 + (round++ % 40);
      want[element] = text_of(a, 'a');
      ASSERT_EQ(store_.Store(1, element, want[element]), kOk);
      want[element] = text_of(b, 'b');
      ASSERT_EQ(store_.Store(1, element, want[element]), kOk);
    }
  }
  for (std::int64_t i = 1; i <= 40; ++i) {
    std::string got;
    ASSERT_EQ(store_.Fetch(1, i, got), kOk);
    EXPECT_EQ(got, want[i]) << "element " << i;
  }
  ASSERT_EQ(store_.Overwrite(1, 1, 0, "x"), want[1].empty() ? kStoreBeyondCount : kOk);
}

// Reorder: element k takes old element order[k - 1].
TEST_F(LineStoreTest, ReorderPutsEachElementWhereTheOrderSays) {
  ASSERT_EQ(store_.Create(1, 1 << 20, 10), kOk);
  for (int i = 1; i <= 7; ++i) ASSERT_EQ(store_.Store(1, i, std::string(static_cast<std::size_t>(i), 'a' + i)), kOk);
  std::vector<std::uint32_t> order = {3, 1, 2, 4, 7, 5, 6};  // two 3-cycles and a fixed point
  ASSERT_EQ(store_.Reorder(1, order), kOk);
  for (int k = 1; k <= 7; ++k) {
    std::string got;
    EXPECT_EQ(store_.Fetch(1, k, got), kOk);
    int from = static_cast<int>(order[static_cast<std::size_t>(k - 1)]);
    EXPECT_EQ(got, std::string(static_cast<std::size_t>(from), 'a' + from)) << k;
  }
  EXPECT_EQ(store_.Reorder(1, {1, 1}), kStoreBeyondCount);
}

// The usual final order: most elements move to an earlier place, a few far back (here the
// first and the tenth of 64 go behind the others, the tenth first).
TEST_F(LineStoreTest, ReorderWithFewElementsMovingBack) {
  ASSERT_EQ(store_.Create(1, 1 << 20, 64), kOk);
  for (int i = 1; i <= 64; ++i) ASSERT_EQ(store_.Store(1, i, "line " + std::to_string(i)), kOk);
  std::vector<std::uint32_t> order;
  for (std::uint32_t i = 2; i <= 64; ++i) {
    if (i != 10) order.push_back(i);
  }
  order.push_back(10);
  order.push_back(1);
  ASSERT_EQ(store_.Reorder(1, order), kOk);
  for (int k = 1; k <= 64; ++k) {
    std::string got;
    EXPECT_EQ(store_.Fetch(1, k, got), kOk);
    EXPECT_EQ(got, "line " + std::to_string(order[static_cast<std::size_t>(k - 1)])) << k;
  }
}


// Orders of every kind, against the plain copy: mostly later or mostly earlier (the two
// directions of the move), turns, a reversal, none, with empty texts among them and with
// texts replaced before and after, the later ones only by freeing what the moved entries say.
struct ReorderCase {
  std::string name;
  std::function<std::vector<std::uint32_t>(std::uint32_t)> make;
};

std::vector<std::uint32_t> Identity(std::uint32_t n) {
  std::vector<std::uint32_t> order(n);
  for (std::uint32_t k = 0; k < n; ++k) order[k] = k + 1;
  return order;
}

class ReorderTableTest : public ::testing::TestWithParam<ReorderCase> {};

TEST_P(ReorderTableTest, EveryElementGetsItsTextAndStaysReplaceable) {
  constexpr std::uint32_t kElements = 500;
  FixedMemoryProbe memory{1 << 30};
  LineStore store(memory);
  ASSERT_EQ(store.Create(1, 256 << 10, kElements), kOk);  // tight: the replacing must reclaim
  std::vector<std::string> text(kElements + 1);
  for (std::uint32_t i = 1; i <= kElements; ++i) {
    text[i] = i % 7 == 0 ? "" : "text " + std::to_string(i) + std::string(i % 300, 'x');
    ASSERT_EQ(store.Store(1, i, text[i]), kOk);
    if (i % 5 == 0) {  // replaced: the text takes another place and chunk
      text[i] += " again";
      ASSERT_EQ(store.Store(1, i, text[i]), kOk);
    }
  }
  std::vector<std::uint32_t> order = GetParam().make(kElements);
  ASSERT_EQ(store.Reorder(1, order), kOk);
  std::vector<std::string> want(kElements + 1);
  for (std::uint32_t k = 1; k <= kElements; ++k) want[k] = text[order[k - 1]];
  for (std::uint32_t k = 1; k <= kElements; ++k) {
    std::string got;
    ASSERT_EQ(store.Fetch(1, k, got), kOk);
    EXPECT_EQ(got, want[k]) << "element " << k;
  }
  // Each text is freed from the chunk it was taken from: replacing them all again fits.
  for (int round = 0; round < 3; ++round) {
    for (std::uint32_t k = 1; k <= kElements; ++k) {
      want[k] = want[k].empty() ? "" : want[k].substr(1) + "!";
      ASSERT_EQ(store.Store(1, k, want[k]), kOk) << "round " << round << ", element " << k;
    }
  }
  for (std::uint32_t k = 1; k <= kElements; ++k) {
    std::string got;
    ASSERT_EQ(store.Fetch(1, k, got), kOk);
    EXPECT_EQ(got, want[k]) << "element " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ReorderTableTest,
    ::testing::Values(
        ReorderCase{"None", Identity},
        ReorderCase{"Reversed",
                    [](std::uint32_t n) {
                      auto order = Identity(n);
                      std::reverse(order.begin(), order.end());
                      return order;
                    }},
        ReorderCase{"TurnedLeft",  // every element but one moves to an earlier place
                    [](std::uint32_t n) {
                      auto order = Identity(n);
                      std::rotate(order.begin(), order.begin() + 1, order.end());
                      return order;
                    }},
        ReorderCase{"TurnedRight",  // every element but one moves to a later place
                    [](std::uint32_t n) {
                      auto order = Identity(n);
                      std::rotate(order.begin(), order.end() - 1, order.end());
                      return order;
                    }},
        ReorderCase{"FewGoBehind",
                    [](std::uint32_t n) {
                      std::vector<std::uint32_t> order, behind;
                      for (std::uint32_t i = 1; i <= n; ++i) (i % 9 == 0 ? behind : order).push_back(i);
                      order.insert(order.end(), behind.rbegin(), behind.rend());
                      return order;
                    }},
        ReorderCase{"ManyGoBehind",
                    [](std::uint32_t n) {
                      std::vector<std::uint32_t> order, behind;
                      for (std::uint32_t i = 1; i <= n; ++i) (i % 3 != 0 ? behind : order).push_back(i);
                      order.insert(order.end(), behind.begin(), behind.end());
                      return order;
                    }},
        ReorderCase{"Shuffled",
                    [](std::uint32_t n) {
                      auto order = Identity(n);
                      std::uint64_t state = 12345;
                      for (std::uint32_t i = n - 1; i > 0; --i) {
                        state = state * 6364136223846793005ull + 1442695040888963407ull;
                        std::swap(order[i], order[(state >> 33) % (i + 1)]);
                      }
                      return order;
                    }}),
    [](const ::testing::TestParamInfo<ReorderCase>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace parvex
