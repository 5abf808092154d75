// The pieces cover the range once, however it divides among the threads, and return only when
// all are done; work done on other threads reports what it threw to the caller, as work done
// on the calling thread would, once every piece has ended.
#include "engine/parallel_pieces.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <new>
#include <vector>

namespace parvex {
namespace {

TEST(ForEachPieceTest, EveryElementOnceAndAllDoneOnReturn) {
  struct Case {
    std::int64_t from, to;
    int threads;
    std::int64_t min_piece;
  };
  // Ranges that divide evenly and not, fewer elements than threads, pieces held to a minimum.
  const Case cases[] = {{1, 1, 8, 1},    {1, 10, 8, 1},     {0, 9, 4, 1},   {5, 4000, 4, 1000},
                        {1, 17, 16, 1},  {1, 100, 3, 40},    {1, 7, 1, 1},   {3, 1000003, 8, 1}};
  for (const Case& c : cases) {
    std::vector<std::atomic<int>> seen(static_cast<std::size_t>(c.to + 1));
    std::atomic<int> pieces{0};
    ForEachPiece(c.from, c.to, c.threads, c.min_piece, [&](std::int64_t first, std::int64_t last) {
      pieces += 1;
      for (std::int64_t i = first; i <= last; ++i) seen[static_cast<std::size_t>(i)] += 1;
    });
    for (std::int64_t i = 0; i <= c.to; ++i) {
      ASSERT_EQ(seen[static_cast<std::size_t>(i)].load(), i >= c.from ? 1 : 0)
          << "element " << i << " of " << c.from << ".." << c.to << " on " << c.threads;
    }
    EXPECT_LE(pieces.load(), c.threads);
  }
}

TEST(WorkBesideTest, WhatTheWorkThrowsReachesTheCaller) {
  for (int threads : {1, 2}) {
    bool caught = false;
    try {
      WorkBeside helper(threads, [] { throw std::bad_alloc(); });
      helper.Join();
    } catch (const std::bad_alloc&) {
      caught = true;
    }
    EXPECT_TRUE(caught) << threads << " threads";
  }
}

TEST(ForEachPieceTest, WhatAPieceThrowsReachesTheCallerAfterEveryPiece) {
  for (int threads : {1, 4}) {
    std::atomic<int> ended{0};
    bool caught = false;
    try {
      ForEachPiece(1, 4000, threads, 1000, [&ended](std::int64_t, std::int64_t last) {
        ended += 1;
        if (last == 4000) throw std::bad_alloc();  // the last piece: another thread's, if any
      });
    } catch (const std::bad_alloc&) {
      caught = true;
    }
    EXPECT_TRUE(caught) << threads << " threads";
    EXPECT_EQ(ended.load(), threads == 1 ? 1 : 4) << threads << " threads";
  }
}

}  // namespace
}  // namespace parvex
