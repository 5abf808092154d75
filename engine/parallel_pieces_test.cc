// Work done on other threads reports what it threw to the caller, as work done on the calling
// thread would, once every piece has ended.
#include "engine/parallel_pieces.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace parvex {
namespace {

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
