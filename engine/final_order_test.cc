// The bucket pass that lays out the Composite must give exactly the order it stands for:
// columns 1-9, then the record's own line number.
#include "engine/final_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace parvex {
namespace {

TEST(FinalOrderTest, BucketPassEqualsTheOrderByColumnsAndOwnLine) {
  FixedMemoryProbe memory(std::int64_t{1} << 30);
  std::mt19937 rng(7);
  const std::string marks[] = {std::string(1, ' '), std::string(1, kTick) + "  12",
                               std::string(1, kMu) + "Ins", std::string(1, kMu) + "Is ",
                               std::string(1, kMu) + "Was", std::string(1, kBlock) + "De!\"",
                               std::string(1, kBlock) + "MF \""};
  for (int round = 0; round < 20; ++round) {
    LineStore store(memory);
    QuietHost host;
    RecordLayout layout{5};
    EngineContext ctx(store, host, CompareSettings{}, layout, Flavour::kCommandLine);
    ctx.n = 200;
    ASSERT_EQ(store.Create(kRecordArray, 1 << 20, ctx.n), kOk);
    std::vector<std::string> records;
    for (int i = 1; i <= ctx.n; ++i) {
      std::string r = layout.MakeRecord(rng() % 2 ? '1' : '2', static_cast<int>(rng() % 30), "text");
      ctx.rec.SetMarkField(r, marks[rng() % 7]);
      ctx.rec.SetTrailer(r, RecordLayout::Justify(rng() % 50, 5));
      records.push_back(r);
      ASSERT_EQ(store.Store(kRecordArray, i, r), kOk);
    }
    ASSERT_TRUE(PutInFinalOrder(ctx));
    std::stable_sort(records.begin(), records.end(),
                     [&ctx](const std::string& a, const std::string& b) { return ctx.rec.FinalOrderLess(a, b); });
    for (int i = 1; i <= ctx.n; ++i) {
      std::string got;
      store.Fetch(kRecordArray, i, got);
      // Records equal in columns 1-9 and line number may come in either order: compare keys.
      EXPECT_FALSE(ctx.rec.FinalOrderLess(got, records[i - 1]) || ctx.rec.FinalOrderLess(records[i - 1], got))
          << "round " << round << " element " << i;
    }
  }
}

}  // namespace
}  // namespace parvex
