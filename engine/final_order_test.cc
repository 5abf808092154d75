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
      EXPECT_EQ(store.Fetch(kRecordArray, i, got), kOk);
      // Records equal in columns 1-9 and line number may come in either order: compare keys.
      EXPECT_FALSE(ctx.rec.FinalOrderLess(got, records[i - 1]) || ctx.rec.FinalOrderLess(records[i - 1], got))
          << "round " << round << " element " << i;
    }
  }
}

// Inserted lines only: no File1 record takes a File2 position, so the order is already final;
// File1's first line deleted, placed in front of File2's first line, still moves behind the
// other File1 lines.
TEST(FinalOrderTest, OrderAlreadyFinalStaysAndOneDeletionStillMoves) {
  FixedMemoryProbe memory(std::int64_t{1} << 30);
  for (bool with_deletion : {false, true}) {
    LineStore store(memory);
    QuietHost host;
    RecordLayout layout{5};
    EngineContext ctx(store, host, CompareSettings{}, layout, Flavour::kCommandLine);
    ctx.n1 = 3;
    ctx.n = 6;
    ASSERT_EQ(store.Create(kRecordArray, 1 << 20, ctx.n + 1), kOk);
    std::vector<std::string> records;
    for (int i = 1; i <= ctx.n; ++i) {
      std::string r = layout.MakeRecord(i <= 3 ? '1' : '2', i <= 3 ? i : i - 3, "line" + std::to_string(i));
      if (i == 5) ctx.rec.SetMarkField(r, std::string(1, kMu) + "Ins" + std::string(1, kPointer));
      records.push_back(r);
    }
    if (with_deletion) {
      std::string& deleted = records[0];
      ctx.rec.SetTrailer(deleted, ctx.rec.NumberField(deleted));
      deleted[0] = '2';
      ctx.rec.SetNumberField(deleted, 0);
      ctx.rec.SetMarkField(deleted, std::string(1, kBlock) + "De!\"");
    }
    for (int i = 1; i <= ctx.n; ++i) ASSERT_EQ(store.Store(kRecordArray, i, records[i - 1]), kOk);
    ASSERT_TRUE(PutInFinalOrder(ctx));
    std::vector<std::string> want = records;
    if (with_deletion) std::rotate(want.begin(), want.begin() + 1, want.begin() + 3);
    for (int i = 1; i <= ctx.n; ++i) {
      std::string got;
      EXPECT_EQ(store.Fetch(kRecordArray, i, got), kOk);
      EXPECT_EQ(got, want[i - 1]) << "deletion " << with_deletion << " element " << i;
    }
  }
}

// One place that holds thousands of records, as the last place does when the walk leaves
// File1's lines behind: the marks interleave, and within a mark the numbers rise or not.
struct CrowdedPlace {
  const char* name;
  int marks;      // different mark fields among the records
  bool shuffled;  // the numbers within a mark come in no order
};

class CrowdedPlaceTest : public ::testing::TestWithParam<CrowdedPlace> {};

TEST_P(CrowdedPlaceTest, GivesTheOrderByColumnsAndOwnLine) {
  FixedMemoryProbe memory(std::int64_t{1} << 30);
  LineStore store(memory);
  QuietHost host;
  RecordLayout layout{6};
  EngineContext ctx(store, host, CompareSettings{}, layout, Flavour::kCommandLine);
  ctx.n1 = 0;
  ctx.n = 3000;
  ASSERT_EQ(store.Create(kRecordArray, 1 << 22, ctx.n), kOk);
  std::mt19937 rng(11);
  std::vector<int> own(static_cast<std::size_t>(ctx.n));
  for (int i = 0; i < ctx.n; ++i) own[static_cast<std::size_t>(i)] = i + 1;
  if (GetParam().shuffled) std::shuffle(own.begin(), own.end(), rng);
  std::vector<std::string> records;
  for (int i = 1; i <= ctx.n; ++i) {
    std::string r = layout.MakeRecord('2', 7, "text");
    const int mark = static_cast<int>(rng() % static_cast<unsigned>(GetParam().marks));
    const char code[] = {static_cast<char>(kBlock), static_cast<char>('A' + mark % 26), static_cast<char>('a' + mark / 26)};
    ctx.rec.SetMarkField(r, std::string_view(code, sizeof code));
    ctx.rec.SetTrailer(r, RecordLayout::Justify(own[static_cast<std::size_t>(i - 1)], 6));
    records.push_back(r);
    ASSERT_EQ(store.Store(kRecordArray, i, r), kOk);
  }
  ASSERT_TRUE(PutInFinalOrder(ctx));
  std::stable_sort(records.begin(), records.end(),
                   [&ctx](const std::string& a, const std::string& b) { return ctx.rec.FinalOrderLess(a, b); });
  for (int i = 1; i <= ctx.n; ++i) {
    std::string got;
    ASSERT_EQ(store.Fetch(kRecordArray, i, got), kOk);
    ASSERT_EQ(got, records[static_cast<std::size_t>(i - 1)]) << "element " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, CrowdedPlaceTest,
    ::testing::Values(CrowdedPlace{"TwoMarksRising", 2, false}, CrowdedPlace{"TwoMarksShuffled", 2, true},
                      CrowdedPlace{"SixteenMarksRising", 16, false}, CrowdedPlace{"FortyMarksRising", 40, false},
                      CrowdedPlace{"FortyMarksShuffled", 40, true}),
    [](const ::testing::TestParamInfo<CrowdedPlace>& param_info) { return std::string(param_info.param.name); });

// One place holding many records of a few kinds of mark, interleaved: when each kind comes in
// the order of its line numbers the place is put in order by counting the kinds, else (a kind
// out of order, or more kinds than are counted) by sorting; both must give the full order.
struct KindsPlace {
  const char* name;
  int kinds;              // kinds of mark used
  bool kinds_in_order;    // each kind's line numbers rise as the records stand
};

class KindsPlaceTest : public testing::TestWithParam<KindsPlace> {};

TEST_P(KindsPlaceTest, GivesTheOrderByColumnsAndOwnLine) {
  FixedMemoryProbe memory(std::int64_t{1} << 30);
  std::mt19937 rng(11);
  const std::string marks[] = {std::string(1, kBlock) + "MF \"", std::string(1, kBlock) + "De!\"",
                               std::string(1, ' '), std::string(1, kMu) + "Ins", std::string(1, kMu) + "Was",
                               std::string(1, kMu) + "Is "};
  LineStore store(memory);
  QuietHost host;
  RecordLayout layout{5};
  EngineContext ctx(store, host, CompareSettings{}, layout, Flavour::kCommandLine);
  ctx.n1 = 0;
  ctx.n = 300;
  ASSERT_EQ(store.Create(kRecordArray, 1 << 20, ctx.n), kOk);
  std::vector<std::string> records;
  std::vector<int> next_own(6, 1);
  for (int i = 1; i <= ctx.n; ++i) {
    const int kind = static_cast<int>(rng() % static_cast<unsigned>(GetParam().kinds));
    std::string r = layout.MakeRecord('2', 7, "text");
    ctx.rec.SetMarkField(r, marks[kind]);
    const int own = GetParam().kinds_in_order ? next_own[kind]++ : static_cast<int>(rng() % 500);
    ctx.rec.SetTrailer(r, RecordLayout::Justify(own, 5));
    records.push_back(r);
    ASSERT_EQ(store.Store(kRecordArray, i, r), kOk);
  }
  ASSERT_TRUE(PutInFinalOrder(ctx));
  std::stable_sort(records.begin(), records.end(),
                   [&ctx](const std::string& a, const std::string& b) { return ctx.rec.FinalOrderLess(a, b); });
  for (int i = 1; i <= ctx.n; ++i) {
    std::string got;
    EXPECT_EQ(store.Fetch(kRecordArray, i, got), kOk);
    EXPECT_EQ(got, records[i - 1]) << "element " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(KindsPlaces, KindsPlaceTest,
                         testing::Values(KindsPlace{"ThreeKindsInOrder", 3, true},
                                         KindsPlace{"ThreeKindsOutOfOrder", 3, false},
                                         KindsPlace{"SixKindsInOrder", 6, true}),
                         [](const testing::TestParamInfo<KindsPlace>& place) { return place.param.name; });

}  // namespace
}  // namespace parvex
