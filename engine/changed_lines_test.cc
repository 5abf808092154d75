// Tests of the word similarity that pairs changed lines.
#include "engine/changed_lines.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

TEST(ChangedLinesTest, WordsSetParenthesesApart) {
  EXPECT_EQ(CountWords("  f(x) + g  "), 6);  // f ( x ) + g
  EXPECT_EQ(CountWords(""), 0);
  EXPECT_EQ(CountWords("   "), 0);
}

TEST(ChangedLinesTest, CommonWordsAreCountedFromOne) {
  struct Case { const char* t1; const char* t2; float score; } cases[] = {
      {"alpha", "beta", 1.0f},                // two one-word lines always pair
      {"a b c", "a b x", 1.0f},               // (1 + 2)^2 / 9
      {"p q", "r s", 0.25f},                  // 1 / 4
      {"a b c d", "v1", 0.25f},
      {"ab", "xaby z", 2.0f},                 // a word counts where it stands inside t2: 2^2 / 2
      {"x", "", 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(WordScore(c.t1, c.t2), c.score) << c.t1 << " | " << c.t2;
}

}  // namespace
}  // namespace parvex
