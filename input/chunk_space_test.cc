// The chunk accounting finds the first chunk with room, as a look at every chunk in turn
// would, through stores, frees, reclaims and texts too long for one chunk.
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

}  // namespace
}  // namespace parvex
