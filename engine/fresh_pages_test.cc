// Taking the pages of memory leaves every byte as it was, wherever the areas start and end.
#include "engine/fresh_pages.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace parvex {
namespace {

TEST(TakePagesInPiecesTest, LeavesEveryByteAsItWas) {
  std::vector<unsigned char> one(3 * 4096 * 64 + 1000), two(5000);
  for (std::size_t i = 0; i < one.size(); ++i) one[i] = static_cast<unsigned char>(i * 7 + 1);
  for (std::size_t i = 0; i < two.size(); ++i) two[i] = static_cast<unsigned char>(i * 3 + 2);
  const std::vector<unsigned char> one_before = one, two_before = two;
  // Areas that start and end inside pages, an empty one, on one thread and on several.
  for (int threads : {1, 4}) {
    TakePagesInPieces({{one.data() + 17, one.size() - 40}, {two.data(), two.size()}, {nullptr, 0}}, threads);
    EXPECT_EQ(one, one_before) << threads;
    EXPECT_EQ(two, two_before) << threads;
  }
}

}  // namespace
}  // namespace parvex
