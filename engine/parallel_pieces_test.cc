// Work done beside the calling thread reports what it threw to the caller, as work done on the
// calling thread would.
#include "engine/parallel_pieces.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace parvex
