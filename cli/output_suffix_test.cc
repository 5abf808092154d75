// Tests of the output suffix counter.
#include "cli/output_suffix.h"

#include <gtest/gtest.h>

#include <map>

namespace parvex {
namespace {

// Draws 46657 suffixes from one counter, one more than the 36 * 36 * 36 that exist, to check its
// carries and the wrap to AAA.
TEST(OutputSuffixTest, CountsLikeAnOdometerOverThirtySixCharacters) {
  const std::map<int, std::string> expected = {
      {1, "AAA"},  {2, "AAB"},  {26, "AAZ"},  {27, "AA0"},     {36, "AA9"},
      {37, "ABA"}, {38, "ABB"}, {72, "AB9"},  {73, "ACA"},     {100, "AC1"},
      {1296, "A99"}, {1297, "BAA"}, {46656, "999"}, {46657, "AAA"},
  };
  OutputSuffix suffix;
  // The map is sorted, so rbegin holds the last use to check.
  for (int use = 1; use <= expected.rbegin()->first; ++use) {
    std::string got = suffix.Next();
    auto it = expected.find(use);
    if (it != expected.end()) {
      EXPECT_EQ(got, it->second) << "use " << use;
    }
  }
}

}  // namespace
}  // namespace parvex
