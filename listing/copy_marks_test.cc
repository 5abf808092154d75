// The gathering of the full-screen program prepares its records on worker threads: every
// thread count leaves the same record array and the same figures as one thread, also when
// the store cannot grow and the Delta is cut.
#include "listing/copy_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/comparison.h"
#include "input/chunk_space.h"
#include "input/stored_pair_for_test.h"
#include "listing/generated_pairs_for_test.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {
namespace {

using testing_util::Mutate;
using testing_util::RandomLine;
using testing_util::Rng;
using Lines = std::vector<std::string>;

// Checks that the number of worker threads does not change what CopyMarks leaves behind. Gather
// generates a file pair from a GatherCase, compares it, gathers the Delta and copies out the
// figures and the whole record array. The parameterised test takes the run with one thread as the
// reference and compares the runs with 2, 4 and 7 threads to it. A last test makes sure that the
// case with tight memory really does cut the Delta.
struct GatherCase {
  const char* name;
  int lines;
  int rounds;           // rounds of edits of File2
  bool store_can_grow;  // else memory holds the loaded records and no more
};

// What a gathering leaves: the figures and every element of the record array.
struct Gathered {
  // True only when both the comparison and the gathering succeeded; the gathering is not started
  // after a failed comparison.
  bool done = false;
  PreparedListings listings;
  Lines records;
};

Gathered Gather(const GatherCase& c, int threads) {
  // The seed depends on the case and not on the thread count, so every run of a case gets the same
  // two files.
  Rng rng(static_cast<std::uint64_t>(c.lines) * 31 + static_cast<std::uint64_t>(c.rounds));
  Lines f1;
  for (int i = 0; i < c.lines; ++i) f1.push_back(RandomLine(rng, 700) + " " + std::to_string(i % 401));
  Lines f2 = f1;
  for (int round = 0; round < c.rounds; ++round) f2 = Mutate(f2, rng, 700);
  const RecordLayout layout = RecordLayout::ForLines(static_cast<std::int64_t>(std::max(f1.size(), f2.size())));
  const Lines records = PairRecords(layout, f1, f2);
  std::int64_t texts = 0, longest = 0;
  for (const std::string& r : records) {
    texts += ChunkSpace::Cost(static_cast<std::int64_t>(r.size()));
    longest = std::max(longest, static_cast<std::int64_t>(r.size()));
  }
  const std::int64_t count = static_cast<std::int64_t>(records.size()) + 3;
  // Besides the texts, each chunk is allowed its overhead and the longest record plus one byte.
  // The + 1 on the chunk count rounds it up, so even texts smaller than one chunk are given one.
  const std::int64_t needed = LineStore::IndexBytes(count) + texts +
                              (texts / ChunkSpace::kChunkSize + 1) * (ChunkSpace::kChunkOverhead + longest + 1);
  // Rounds up to a multiple of 16: 1000 becomes 1008.
  const std::int64_t budget = (needed + 15) / 16 * 16;
  // With memory equal to the budget, the records load but a later request for a larger budget
  // finds nothing left.
  FixedMemoryProbe memory(c.store_can_grow ? std::int64_t{1} << 40 : budget);
  LineStore store(memory);
  QuietHost host;
  EXPECT_TRUE(StoreRecords(store, records, budget, 3).ok());
  EngineContext ctx(store, host, CompareSettings{}, layout, Flavour::kFullScreen);
  ctx.n1 = static_cast<std::int64_t>(f1.size());
  ctx.n = static_cast<std::int64_t>(records.size());
  // CopyMarks sizes its budget growth by this figure, so it must be set before the gathering.
  ctx.longest = longest;
  ctx.threads = threads;
  Gathered out;
  out.done = CompareLoaded(ctx) && CopyMarks(ctx, out.listings, threads);
  std::string r;
  // Reads every element, including any File1 leftovers between the Delta and the Composite, so a
  // stray write there shows up too.
  for (std::int64_t i = 1; i <= store.ElementCount(kRecordArray); ++i) {
    EXPECT_TRUE(store.Fetch(kRecordArray, i, r).ok()) << "element " << i;
    out.records.push_back(r);
  }
  return out;
}

class GatherThreadsTest : public ::testing::TestWithParam<GatherCase> {};

TEST_P(GatherThreadsTest, EveryThreadCountGathersAsOneThreadDoes) {
  const Gathered single = Gather(GetParam(), 1);
  ASSERT_TRUE(single.done);
  // Without differences the Delta comparison below would prove little.
  ASSERT_GT(single.listings.delta_count, 0);
  for (int threads : {2, 4, 7}) {
    const Gathered threaded = Gather(GetParam(), threads);
    ASSERT_TRUE(threaded.done) << threads << " threads";
    EXPECT_EQ(threaded.listings.delta_count, single.listings.delta_count) << threads << " threads";
    EXPECT_EQ(threaded.listings.composite_first, single.listings.composite_first) << threads << " threads";
    EXPECT_EQ(threaded.listings.composite_last, single.listings.composite_last) << threads << " threads";
    EXPECT_EQ(threaded.listings.collision, single.listings.collision) << threads << " threads";
    EXPECT_TRUE(threaded.records == single.records) << threads << " threads";
  }
}

// The two cases of 12000 lines and 500 rounds share a seed and so their files; only the memory
// differs. Workers take 16384 records at a time, so the case of 40000 lines spans several pieces.
INSTANTIATE_TEST_SUITE_P(
    GeneratedPairs, GatherThreadsTest,
    ::testing::Values(GatherCase{"FewDifferences", 40000, 30, true},
                      GatherCase{"DeltaLongerThanItsRoom", 12000, 500, true},
                      GatherCase{"StoreCannotGrow", 12000, 500, false}, GatherCase{"Small", 200, 5, true}),
    [](const ::testing::TestParamInfo<GatherCase>& param_info) { return std::string(param_info.param.name); });

TEST(GatherThreadsCollisionTest, TheStoreThatCannotGrowCutsTheDelta) {
  const Gathered cut = Gather(GatherCase{"StoreCannotGrow", 12000, 500, false}, 4);
  // The thread test only compares the flag between runs and would also pass if no run were cut.
  EXPECT_TRUE(cut.listings.collision);
}

}  // namespace
}  // namespace parvex
