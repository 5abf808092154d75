// The bucket pass that lays out the Composite must give exactly the order it stands for:
// columns 1-9, then the record's own line number.
#include "engine/final_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace parvex {
namespace {

using Records = std::vector<std::string>;

// What the record array holds after the final order, the records stored as elements 1, 2, ...
// (File1's the first n1); empty when the final order failed. threads: 0 for the default.
Records InFinalOrder(const Records& records, RecordLayout layout, std::int64_t n1 = 0, int threads = 0) {
  FixedMemoryProbe memory(std::int64_t{1} << 30);
  LineStore store(memory);
  QuietHost host;
  EngineContext ctx(store, host, CompareSettings{}, layout, Flavour::kCommandLine);
  ctx.n1 = n1;
  ctx.n = static_cast<std::int64_t>(records.size());
  if (threads > 0) ctx.threads = threads;
  EXPECT_EQ(store.Create(kRecordArray, 1 << 23, ctx.n + 1), kOk);
  for (int i = 1; i <= ctx.n; ++i) EXPECT_EQ(store.Store(kRecordArray, i, records[i - 1]), kOk);
  if (!PutInFinalOrder(ctx)) return {};
  Records got(records.size());
  for (int i = 1; i <= ctx.n; ++i) EXPECT_EQ(store.Fetch(kRecordArray, i, got[i - 1]), kOk);
  return got;
}

// The order the final order stands for: columns 1-9, then the record's own line number.
Records SortedByFinalOrder(Records records, RecordLayout layout) {
  LineRecord rec(layout);
  std::stable_sort(records.begin(), records.end(),
                   [&rec](const std::string& a, const std::string& b) { return rec.FinalOrderLess(a, b); });
  return records;
}

TEST(FinalOrderTest, BucketPassEqualsTheOrderByColumnsAndOwnLine) {
  std::mt19937 rng(7);
  const std::string marks[] = {std::string(1, ' '), std::string(1, kTick) + "  12",
                               std::string(1, kMu) + "Ins", std::string(1, kMu) + "Is ",
                               std::string(1, kMu) + "Was", std::string(1, kBlock) + "De!\"",
                               std::string(1, kBlock) + "MF \""};
  for (int round = 0; round < 20; ++round) {
    RecordLayout layout{5};
    LineRecord rec(layout);
    Records records;
    // Short records have their places read again for the placing pass, long ones keep them.
    const std::string text = round % 2 ? "text" : std::string(60, 't');
    for (int i = 1; i <= 200; ++i) {
      std::string r = layout.MakeRecord(rng() % 2 ? '1' : '2', static_cast<int>(rng() % 30), text);
      rec.SetMarkField(r, marks[rng() % 7]);
      rec.SetTrailer(r, RecordLayout::Justify(rng() % 50, 5));
      records.push_back(r);
    }
    const Records got = InFinalOrder(records, layout);
    const Records want = SortedByFinalOrder(records, layout);
    ASSERT_EQ(got.size(), want.size()) << "round " << round;
    for (std::size_t i = 0; i < want.size(); ++i) {
      // Records equal in columns 1-9 and line number may come in either order: compare keys.
      EXPECT_FALSE(rec.FinalOrderLess(got[i], want[i]) || rec.FinalOrderLess(want[i], got[i]))
          << "round " << round << " element " << i + 1;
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
  RecordLayout layout{6};
  LineRecord rec(layout);
  constexpr int kRecords = 3000;
  std::mt19937 rng(11);
  std::vector<int> own(kRecords);
  for (int i = 0; i < kRecords; ++i) own[static_cast<std::size_t>(i)] = i + 1;
  if (GetParam().shuffled) std::shuffle(own.begin(), own.end(), rng);
  Records records;
  for (int i = 1; i <= kRecords; ++i) {
    std::string r = layout.MakeRecord('2', 7, "text");
    const int mark = static_cast<int>(rng() % static_cast<unsigned>(GetParam().marks));
    const char code[] = {static_cast<char>(kBlock), static_cast<char>('A' + mark % 26), static_cast<char>('a' + mark / 26)};
    rec.SetMarkField(r, std::string_view(code, sizeof code));
    rec.SetTrailer(r, RecordLayout::Justify(own[static_cast<std::size_t>(i - 1)], 6));
    records.push_back(r);
  }
  EXPECT_EQ(InFinalOrder(records, layout), SortedByFinalOrder(records, layout));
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
  std::mt19937 rng(11);
  const std::string marks[] = {std::string(1, kBlock) + "MF \"", std::string(1, kBlock) + "De!\"",
                               std::string(1, ' '), std::string(1, kMu) + "Ins", std::string(1, kMu) + "Was",
                               std::string(1, kMu) + "Is "};
  RecordLayout layout{5};
  LineRecord rec(layout);
  Records records;
  std::vector<int> next_own(6, 1);
  for (int i = 1; i <= 300; ++i) {
    const int kind = static_cast<int>(rng() % static_cast<unsigned>(GetParam().kinds));
    std::string r = layout.MakeRecord('2', 7, "text");
    rec.SetMarkField(r, marks[kind]);
    const int own = GetParam().kinds_in_order ? next_own[kind]++ : static_cast<int>(rng() % 500);
    rec.SetTrailer(r, RecordLayout::Justify(own, 5));
    records.push_back(r);
  }
  EXPECT_EQ(InFinalOrder(records, layout), SortedByFinalOrder(records, layout));
}

// Places of every size over a record array long enough to be put in order in pieces on the
// threads: a place that begins in one piece and ends in a later one is put in order whole.
TEST(FinalOrderTest, PlacesAcrossThePiecesOfTheThreadsGiveTheOrder) {
  std::mt19937 rng(23);
  const std::string marks[] = {std::string(1, kBlock) + "MF \"", std::string(1, kBlock) + "De!\"",
                               std::string(1, ' '), std::string(1, kMu) + "Ins", std::string(1, kMu) + "Was"};
  RecordLayout layout{6};
  LineRecord rec(layout);
  Records records;
  for (int place = 1; records.size() < 60000; ++place) {
    // Mostly one or a few records a place, now and then thousands.
    const int size = rng() % 8 == 0 ? 1000 + static_cast<int>(rng() % 9000) : 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < size; ++k) {
      std::string r = layout.MakeRecord('2', place, "text");
      rec.SetMarkField(r, marks[rng() % 5]);
      rec.SetTrailer(r, RecordLayout::Justify(static_cast<int>(rng() % 99999), 6));
      records.push_back(r);
    }
  }
  std::shuffle(records.begin(), records.end(), rng);
  const Records want = SortedByFinalOrder(records, layout);
  for (int threads : {1, 3, 8}) {
    const Records got = InFinalOrder(records, layout, 0, threads);
    ASSERT_EQ(got.size(), want.size()) << threads << " threads";
    for (std::size_t i = 0; i < want.size(); ++i) {
      // Records equal in columns 1-9 and line number may come in either order: compare keys.
      ASSERT_FALSE(rec.FinalOrderLess(got[i], want[i]) || rec.FinalOrderLess(want[i], got[i]))
          << threads << " threads, element " << i + 1;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(KindsPlaces, KindsPlaceTest,
                         testing::Values(KindsPlace{"ThreeKindsInOrder", 3, true},
                                         KindsPlace{"ThreeKindsOutOfOrder", 3, false},
                                         KindsPlace{"SixKindsInOrder", 6, true}),
                         [](const testing::TestParamInfo<KindsPlace>& place) { return place.param.name; });

}  // namespace
}  // namespace parvex
