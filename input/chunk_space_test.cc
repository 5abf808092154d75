// The chunk accounting finds the first chunk with room, as a look at every chunk in turn
// would, through stores, frees, reclaims and texts too long for one chunk; carried over to a
// larger area, it answers as one made over that area from the start.
#include "input/chunk_space.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "toolbox/system/split_mix.h"

namespace parvex {
namespace {

// The first chunk whose free space is greater than cost, looking at each chunk in turn.
std::int64_t FirstFitByLooking(const ChunkSpace& space, std::int64_t cost) {
  for (std::int64_t chunk = 0; chunk < space.chunk_count(); ++chunk) {
    if (space.FreeIn(chunk) > cost) return chunk;
  }
  return -1;
}

TEST(ChunkSpaceTest, FindsTheFirstChunkWithRoomAsLookingAtEachWould) {
  for (std::uint64_t seed : {1, 2, 3}) {
    SplitMix rng(seed);
    ChunkSpace space;
    space.Reset(20 * ChunkSpace::kChunkSize - 12345);
    std::vector<std::pair<std::int64_t, std::int64_t>> taken;  // chunk and cost of each text held
    for (int step = 0; step < 20000; ++step) {
      const int what = static_cast<int>(rng.Below(100));
      if (what < 25 && !taken.empty()) {
        const std::size_t k = rng.Below(taken.size());
        space.Free(taken[k].first, taken[k].second);
        taken[k] = taken.back();
        taken.pop_back();
        continue;
      }
      if (what < 27) {
        space.Reclaim();
        continue;
      }
      // Mostly short texts of one chunk, now and then rising or falling runs, rarely a long one.
      const std::int64_t cost = what < 28 ? ChunkSpace::kChunkSize + static_cast<std::int64_t>(rng.Below(30000))
                                          : 4 + static_cast<std::int64_t>(rng.Below(what < 60 ? 200 : 3000));
      if (ChunkSpace::IsLarge(cost)) {
        const std::int64_t chunk = space.FirstFit(cost);
        if (chunk >= 0) space.Take(chunk, cost);
        continue;
      }
      const std::int64_t expected = FirstFitByLooking(space, cost);
      const std::int64_t chunk = space.FirstFit(cost);
      ASSERT_EQ(chunk, expected) << "seed " << seed << ", step " << step << ", cost " << cost;
      if (chunk < 0) continue;
      space.Take(chunk, cost);
      taken.emplace_back(chunk, cost);
    }
  }
}

// One random step on both accountings: a free, a reclaim or a text of one chunk (rarely a
// long one); both must find the same chunk.
void SameStep(SplitMix& rng, ChunkSpace& a, ChunkSpace& b,
              std::vector<std::pair<std::int64_t, std::int64_t>>& taken, bool long_texts) {
  const int what = static_cast<int>(rng.Below(100));
  if (what < 25 && !taken.empty()) {
    const std::size_t k = rng.Below(taken.size());
    a.Free(taken[k].first, taken[k].second);
    b.Free(taken[k].first, taken[k].second);
    taken[k] = taken.back();
    taken.pop_back();
    return;
  }
  if (what < 27) {
    ASSERT_EQ(a.Reclaim(), b.Reclaim());
    return;
  }
  const std::int64_t cost = long_texts && what < 28
                                ? ChunkSpace::kChunkSize + static_cast<std::int64_t>(rng.Below(30000))
                                : 4 + static_cast<std::int64_t>(rng.Below(what < 60 ? 200 : 3000));
  const std::int64_t chunk = a.FirstFit(cost);
  ASSERT_EQ(b.FirstFit(cost), chunk) << "cost " << cost;
  if (chunk < 0) return;
  a.Take(chunk, cost);
  b.Take(chunk, cost);
  if (!ChunkSpace::IsLarge(cost)) taken.emplace_back(chunk, cost);
}

// A larger area lengthens the short last chunk the texts have just reached: carried over, the
// accounting answers every later store, free and reclaim as one over the larger area would
// after the same steps.
TEST(ChunkSpaceTest, ALastChunkInUseThatGrowsAnswersAsIfItHadAlwaysBeenLong) {
  const std::int64_t small_area = 6 * ChunkSpace::kChunkSize + 5000;
  const std::int64_t large_area = 40 * ChunkSpace::kChunkSize + 777;
  for (std::uint64_t seed : {1, 2, 3}) {
    SplitMix rng(seed);
    ChunkSpace grown, made;
    grown.Reset(small_area);
    made.Reset(large_area);
    std::vector<std::pair<std::int64_t, std::int64_t>> taken;
    // Up to the first text in the short chunk: until then both accountings are alike.
    while (grown.FreeIn(6) == 5000 - ChunkSpace::kChunkOverhead) {
      SameStep(rng, grown, made, taken, false);
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(grown.KeepOver(large_area));
    ASSERT_EQ(grown.chunk_count(), made.chunk_count());
    for (int step = 0; step < 30000; ++step) {
      SameStep(rng, grown, made, taken, true);
      if (HasFatalFailure()) return;
    }
    for (std::int64_t chunk = 0; chunk < made.chunk_count(); ++chunk) {
      ASSERT_EQ(grown.FreeIn(chunk), made.FreeIn(chunk)) << "seed " << seed << ", chunk " << chunk;
    }
  }
}

// A text too long for one chunk that ends in the short last chunk leaves it no free byte: the
// accounting is not carried over, and stays as it was.
TEST(ChunkSpaceTest, ALongTextInTheLastChunkKeepsTheAccountingFromGrowing) {
  ChunkSpace space;
  space.Reset(2 * ChunkSpace::kChunkSize + 5000);
  space.Take(space.FirstFit(100), 100);
  const std::int64_t cost = ChunkSpace::kChunkSize + 3000;
  ASSERT_EQ(space.FirstFit(cost), 1);
  space.Take(1, cost);
  EXPECT_FALSE(space.KeepOver(10 * ChunkSpace::kChunkSize));
  EXPECT_EQ(space.chunk_count(), 3);
  EXPECT_EQ(space.FreeIn(2), 0);
  EXPECT_EQ(space.FirstFit(10), 0);
}

}  // namespace
}  // namespace parvex
