// Records of the dense layout list as the W-column decimal records do: the command-line
// listings, and the lines the full-screen program shows and saves, byte for byte, on pairs
// long enough to widen W.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/comparison.h"
#include "input/listed_records.h"
#include "input/stored_pair_for_test.h"
#include "listing/compare_for_test.h"
#include "listing/copy_marks.h"
#include "listing/generated_pairs_for_test.h"
#include "listing/shown_line.h"

namespace parvex {
namespace {

using testing_util::CompareLinesIn;
using testing_util::Mutate;
using testing_util::RandomLine;
using testing_util::Rng;
using Lines = std::vector<std::string>;

// One generated pair of files. The numbers also feed the seed in MakePair, so changing lines or
// rounds changes the text of the pair as well as its size.
struct PairCase {
  const char* name;
  int lines;
  int rounds;      // rounds of edits of File2
  int vocabulary;  // smaller: more repeated lines
  bool ignore_case;
};

struct Pair {
  Lines file1, file2;
};

// Builds the same pair each time for the same case, since the seed comes from the case alone:
// 12000 lines and 40 rounds give 12000 * 7 + 40 = 84040. File2 must still hold at least 9000 lines
// after the edits, or the rotation below would run past its end.
Pair MakePair(const PairCase& c) {
  Rng rng(static_cast<std::uint64_t>(c.lines) * 7 + static_cast<std::uint64_t>(c.rounds));
  Pair pair;
  for (int i = 0; i < c.lines; ++i) pair.file1.push_back(RandomLine(rng, c.vocabulary));
  pair.file2 = pair.file1;
  for (int round = 0; round < c.rounds; ++round) pair.file2 = Mutate(pair.file2, rng, c.vocabulary);
  // A block moved a long way, and the last lines swapped, so that runs are marked at once.
  std::rotate(pair.file2.begin() + 100, pair.file2.begin() + 160, pair.file2.begin() + 9000);
  std::swap(pair.file2.front(), pair.file2.back());
  return pair;
}

// The longer file decides the layout, as in CompareLines, so that one layout serves the records of
// both files.
RecordLayout DenseFor(const Pair& pair) {
  return RecordLayout::ForLines(static_cast<std::int64_t>(std::max(pair.file1.size(), pair.file2.size())));
}

CompareSettings SettingsFor(const PairCase& c) {
  CompareSettings settings;
  settings.case_sensitive = !c.ignore_case;
  return settings;
}

// The lines the full-screen program shows of a comparison (Delta, then Composite), and the
// elements its views and saves read, each in its listed form.
struct Shown {
  bool done = false;
  PreparedListings listings;
  Lines lines;
  Lines elements;
};

// Takes a pair through loading, comparing and CopyMarks, then reads the result back in two ways:
// as shown lines and as stored elements. When a step fails, done stays false and the lines and
// elements stay empty.
Shown ShowFullScreen(const RecordLayout& layout, const Pair& pair, const CompareSettings& settings) {
  FixedMemoryProbe memory(std::int64_t{1} << 40);
  LineStore store(memory);
  QuietHost host;
  Lines records = PairRecords(layout, pair.file1, pair.file2);
  if (!settings.case_sensitive) {
    for (std::string& record : records) record = testing_util::Upper(record);
  }
  // The longest record as the loader tells it: as it would be with its trailer.
  std::int64_t longest = 0;
  for (const std::string& r : records) {
    // CopyMarks takes the trailer length off ctx.longest again when it sizes the Delta's budget,
    // so a record stored without a trailer must have that length added here.
    const std::size_t trailer = layout.HasTrailer(r) ? 0 : static_cast<std::size_t>(layout.trailer_length());
    longest = std::max(longest, static_cast<std::int64_t>(r.size() + trailer));
  }
  EXPECT_TRUE(StoreRecords(store, records, std::int64_t{1} << 32, 3).ok());
  EngineContext ctx(store, host, settings, layout, Flavour::kFullScreen);
  ctx.n1 = static_cast<std::int64_t>(pair.file1.size());
  ctx.n = static_cast<std::int64_t>(records.size());
  ctx.longest = longest;
  Shown out;
  // CopyMarks relies on the counters the comparison leaves in ctx, so it runs only after
  // CompareLoaded has succeeded.
  out.done = CompareLoaded(ctx) && CopyMarks(ctx, out.listings);
  if (!out.done) return out;
  for (ListingKind kind : {ListingKind::kDelta, ListingKind::kComposite}) {
    for (std::int64_t k = 1; k <= ListingLength(out.listings, kind); ++k) {
      ShownLine line;
      EXPECT_EQ(FetchShownLine(store, out.listings, kind, k, line), kOk);
      // The mark column count goes in front of the text, so two lines with equal text but a
      // different split between marks and text still compare as different.
      out.lines.push_back(std::to_string(line.mark_columns) + ":" + line.text);
    }
  }
  const ListedRecords listed = ListedRecordsOf(out.listings);
  for (std::int64_t i = 1; i <= out.listings.composite_last; ++i) {
    // Elements between the Delta and the Composite belong to neither listing. With delta_count 150
    // and composite_first 12001, elements 151 to 12000 are passed over.
    if (i > out.listings.delta_count && i < out.listings.composite_first) continue;
    std::string element;
    EXPECT_EQ(store.Fetch(kRecordArray, i, element), kOk);
    listed.Widen(i, element);
    out.elements.push_back(element);
  }
  return out;
}

class DenseLayoutTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(DenseLayoutTest, CommandLineListingsAreTheDecimalOnes) {
  const Pair pair = MakePair(GetParam());
  const RecordLayout dense = DenseFor(pair);
  // Without this the test could compare the decimal layout with itself and pass.
  ASSERT_TRUE(dense.dense);
  const auto expected = CompareLinesIn(dense.Listed(), pair.file1, pair.file2, SettingsFor(GetParam()));
  const auto listed = CompareLinesIn(dense, pair.file1, pair.file2, SettingsFor(GetParam()));
  // Guards against a pass on empty or nearly empty listings.
  ASSERT_GT(expected.delta.size(), 100u);
  EXPECT_TRUE(listed.composite == expected.composite);
  EXPECT_TRUE(listed.delta == expected.delta);
  EXPECT_EQ(listed.counters.removed, expected.counters.removed);
  EXPECT_EQ(listed.counters.added, expected.counters.added);
  EXPECT_EQ(listed.counters.moved, expected.counters.moved);
  EXPECT_TRUE(listed.warnings == expected.warnings);
}

TEST_P(DenseLayoutTest, FullScreenLinesAndElementsAreTheDecimalOnes) {
  const Pair pair = MakePair(GetParam());
  const RecordLayout dense = DenseFor(pair);
  const Shown expected = ShowFullScreen(dense.Listed(), pair, SettingsFor(GetParam()));
  const Shown listed = ShowFullScreen(dense, pair, SettingsFor(GetParam()));
  // Two failed runs would both have empty lines and elements and so compare equal; both must be
  // done before anything is compared.
  ASSERT_TRUE(expected.done);
  ASSERT_TRUE(listed.done);
  EXPECT_EQ(listed.listings.delta_count, expected.listings.delta_count);
  EXPECT_EQ(listed.listings.composite_first, expected.listings.composite_first);
  EXPECT_EQ(listed.listings.composite_last, expected.listings.composite_last);
  EXPECT_TRUE(listed.lines == expected.lines);
  EXPECT_TRUE(listed.elements == expected.elements);
}

// Each name becomes part of a test name, so it must be unique and hold only characters GoogleTest
// accepts there. Line counts need to stay well above the 9000 that MakePair rotates.
INSTANTIATE_TEST_SUITE_P(
    GeneratedPairs, DenseLayoutTest,
    ::testing::Values(PairCase{"FewDifferences", 12000, 40, 5000, false},
                      PairCase{"ManyRepeatedLines", 12000, 300, 60, false},
                      PairCase{"IgnoringCase", 11000, 120, 800, true}),
    [](const ::testing::TestParamInfo<PairCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parvex
