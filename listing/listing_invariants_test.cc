// Properties every comparison must keep, checked on many generated related pairs: the
// Composite without its File1 lines is File2; every File1 line is either unchanged (and then
// the unchanged lines of both files agree in order) or listed exactly once as Del, MF or Was.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>

#include "listing/compare_for_test.h"
#include "listing/generated_pairs_for_test.h"
#include "listing/listing_invariants_for_test.h"

namespace parvex {
namespace {

using testing_util::CompareLines;
using Lines = std::vector<std::string>;
using testing_util::Mutate;
using testing_util::RandomLine;
using testing_util::Rng;
using testing_util::CheckInvariants;

TEST(ListingInvariantsTest, GeneratedRelatedPairs) {
  Rng rng(20261220);
  for (int round = 0; round < 400; ++round) {
    int vocabulary = 3 + rng.Below(30);
    int lines = 1 + rng.Below(40);
    Lines f1;
    for (int i = 0; i < lines; ++i) f1.push_back(RandomLine(rng, vocabulary));
    Lines f2 = Mutate(f1, rng, vocabulary);
    if (f2.empty()) f2.push_back("w0");
    CompareSettings settings;
    settings.blank_lines_ignored = rng.Below(3) != 0;
    settings.block_size = 1 + rng.Below(8);
    SCOPED_TRACE("round " + std::to_string(round));
    CheckInvariants(f1, f2, settings);
    if (::testing::Test::HasFailure()) {
      for (auto& l : f1) ADD_FAILURE() << "f1: [" << l << "]";
      for (auto& l : f2) ADD_FAILURE() << "f2: [" << l << "]";
      return;
    }
  }
}

}  // namespace
}  // namespace parvex
