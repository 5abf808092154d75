// The successor set against std::set, on sizes around the word and level boundaries.
#include "engine/successor_set.h"

#include <gtest/gtest.h>

#include <set>

namespace parvex {
namespace {

// Runs the same random inserts and erases on the set and on a std::set, comparing membership and
// the next member after each step. Every run ends by emptying the set.
class SuccessorSetTest : public ::testing::TestWithParam<std::uint64_t> {};

std::string SizeName(const ::testing::TestParamInfo<std::uint64_t>& size) {
  return "Size" + std::to_string(size.param);
}

TEST_P(SuccessorSetTest, NextIsTheFirstMemberAtOrAfter) {
  const std::uint64_t size = GetParam();
  SuccessorSet set;
  set.Reset(size);
  std::set<std::uint64_t> model;
  // Seeded from the size alone, so a failure repeats exactly.
  std::uint64_t state = size * 7919 + 1;
  auto draw = [&state](std::uint64_t below) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of such a generator repeat after short periods, so the high ones are used.
    return (state >> 33) % below;
  };
  std::int64_t probes = 0;
  for (int step = 0; step < 4000; ++step) {
    std::uint64_t i = draw(size);
    // Members clustered at the ends and spread thinly, so that searches climb levels.
    if (draw(4) == 0) i = draw(4) == 0 ? size - 1 - draw(std::min<std::uint64_t>(size, 3)) : draw(std::min<std::uint64_t>(size, 3));
    if (draw(3) == 0) {
      set.Erase(i);
      model.erase(i);
    } else if (draw(5) == 0) {
      set.Insert(i);
      model.insert(i);
    }
    ASSERT_EQ(set.Contains(i), model.count(i) == 1);
    // Includes from == size, where no member can follow.
    std::uint64_t from = draw(size + 1);
    auto it = model.lower_bound(from);
    ASSERT_EQ(set.Next(from, probes), it == model.end() ? size : *it) << "from " << from;
  }
  for (std::uint64_t m : std::set<std::uint64_t>(model)) {
    set.Erase(m);
  }
  // A summary bit left behind by Erase would send Next into an empty word.
  EXPECT_EQ(set.Next(0, probes), size);
}

// 65 and 4097 are the first sizes to need a second and third level; 300000 needs four.
INSTANTIATE_TEST_SUITE_P(Sizes, SuccessorSetTest,
                         ::testing::Values(1, 2, 63, 64, 65, 4095, 4096, 4097, 300000),
                         SizeName);

}  // namespace
}  // namespace parvex
