// The engine's threaded steps give the same records as one thread, on generated pairs full of
// repeated and blank lines, and without any thread to be had; key groups built on colliding
// hashes are those of distinct hashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/comparison.h"
#include "engine/composite_marks.h"
#include "engine/identify.h"
#include "engine/key_groups.h"
#include "engine/walk_index.h"
#include "input/stored_pair_for_test.h"
#include "toolbox/system/address_limit_for_test.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"
#include "toolbox/system/split_mix.h"

namespace parvex {
namespace {

using Lines = std::vector<std::string>;

// Lines over a small vocabulary, so that many repeat; one in ten blank.
Lines RandomFile(SplitMix& rng, int lines, int vocabulary) {
  Lines out;
  for (int i = 0; i < lines; ++i) {
    if (rng.Below(10) == 0) {
      out.emplace_back(rng.Below(2) == 0 ? "" : "  ");
      continue;
    }
    std::string line(1, 'w');
    line += std::to_string(rng.Below(vocabulary));
    if (rng.Below(3) != 0) {
      line += ' ';
      line += std::to_string(rng.Below(vocabulary * 20));
    }
    out.push_back(line);
  }
  return out;
}

// File1 with lines dropped, added, changed and blocks moved here and there.
Lines Edited(const Lines& f1, SplitMix& rng, int vocabulary) {
  Lines f2;
  Lines moved;
  for (const std::string& line : f1) {
    int op = rng.Below(100);
    if (op < 3) continue;
    if (op < 6) f2.push_back(std::string("new ").append(std::to_string(rng.Below(vocabulary))));
    if (op < 8) {
      f2.push_back(line + " changed");
      continue;
    }
    if (op < 10) {
      moved.push_back(line);
      continue;
    }
    f2.push_back(line);
    if (moved.size() > 20) {
      f2.insert(f2.end(), moved.begin(), moved.end());
      moved.clear();
    }
  }
  f2.insert(f2.end(), moved.begin(), moved.end());
  return f2;
}

struct PairCase {
  const char* name;
  int lines;
  int vocabulary;
  bool blank_lines_ignored;
  std::uint64_t seed;
};

// A pair stored in a line store of its own.
class StoredCase {
 public:
  StoredCase(const PairCase& c, int threads)
      : layout_(RecordLayout::ForLines(c.lines * 2)),
        ctx_(store_, host_, Settings(c), layout_, Flavour::kCommandLine) {
    SplitMix rng(c.seed);
    Lines f1 = RandomFile(rng, c.lines, c.vocabulary);
    Lines f2 = Edited(f1, rng, c.vocabulary);
    StoredPair stored = StorePair(store_, layout_, f1, f2, std::int64_t{1} << 32);
    ctx_.n1 = stored.n1;
    ctx_.n = stored.n;
    ctx_.threads = threads;
  }

  EngineContext& ctx() { return ctx_; }
  Lines Records() {
    Lines out;
    std::string r;
    for (std::int64_t i = 1; i <= store_.ElementCount(kRecordArray); ++i) {
      EXPECT_TRUE(store_.Fetch(kRecordArray, i, r).ok()) << "element " << i;
      out.push_back(r);
    }
    return out;
  }

 private:
  static CompareSettings Settings(const PairCase& c) {
    CompareSettings settings;
    settings.blank_lines_ignored = c.blank_lines_ignored;
    return settings;
  }
  FixedMemoryProbe memory_{std::int64_t{1} << 40};
  LineStore store_{memory_};
  QuietHost host_;
  RecordLayout layout_;
  EngineContext ctx_;
};

class ThreadedEngineTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(ThreadedEngineTest, IdentificationMarksAsOneThreadDoes) {
  StoredCase single(GetParam(), 1);
  ASSERT_TRUE(IdentifyLines(single.ctx()));
  const Lines expected = single.Records();
  for (int threads : {2, 3, 4, 7}) {
    StoredCase threaded(GetParam(), threads);
    ASSERT_TRUE(IdentifyLines(threaded.ctx()));
    EXPECT_EQ(threaded.Records(), expected) << threads << " threads";
  }
}

TEST_P(ThreadedEngineTest, WholeComparisonAsOneThreadDoes) {
  StoredCase single(GetParam(), 1);
  ASSERT_TRUE(CompareLoaded(single.ctx()));
  const Lines expected = single.Records();
  StoredCase threaded(GetParam(), 4);
  ASSERT_TRUE(CompareLoaded(threaded.ctx()));
  EXPECT_EQ(threaded.Records(), expected);
  EXPECT_EQ(threaded.ctx().counters.moved, single.ctx().counters.moved);
}

// The walk's searches made short, so that they ask the walk's index (built on the threads)
// from the first search on.
void AskTheIndexFromTheFirstSearch(EngineContext& ctx) {
  ctx.search_window = 2;
  ctx.scan_before_index = 0;
}

// Compares the pair on one thread and on each number of threads, asking the walk's index from
// the first search, the threaded runs marking in pieces every run of marking_in_pieces_from
// records or more: the same records, counts and searches each time.
void ExpectWalkAsOneThread(const PairCase& c, std::initializer_list<int> thread_counts,
                           std::int64_t marking_in_pieces_from) {
  StoredCase single(c, 1);
  AskTheIndexFromTheFirstSearch(single.ctx());
  ASSERT_TRUE(CompareLoaded(single.ctx()));
  const Lines expected = single.Records();
  for (int threads : thread_counts) {
    StoredCase threaded(c, threads);
    AskTheIndexFromTheFirstSearch(threaded.ctx());
    threaded.ctx().marking_in_pieces_from = marking_in_pieces_from;
    ASSERT_TRUE(CompareLoaded(threaded.ctx()));
    EXPECT_EQ(threaded.Records(), expected) << threads << " threads";
    EXPECT_EQ(threaded.ctx().counters.removed, single.ctx().counters.removed) << threads << " threads";
    EXPECT_EQ(threaded.ctx().counters.added, single.ctx().counters.added) << threads << " threads";
    EXPECT_EQ(threaded.ctx().counters.moved, single.ctx().counters.moved) << threads << " threads";
    EXPECT_EQ(threaded.ctx().search_work, single.ctx().search_work) << threads << " threads";
  }
}

TEST_P(ThreadedEngineTest, WholeComparisonThroughTheWalkIndexAsOneThreadDoes) {
  ExpectWalkAsOneThread(GetParam(), {3, 4}, EngineContext::kDefaultMarkingInPiecesFrom);
}

// Runs of deletions and insertions marked in pieces on the threads (every run of 8 records or
// more, in pieces of 2 or more) give the records, counts and searches of one record at a time,
// the walk's index told of each record marked.
TEST_P(ThreadedEngineTest, RunsMarkedInPiecesAsOneRecordAtATime) {
  ExpectWalkAsOneThread(GetParam(), {2, 5}, 8);
}

// Whether two walk indexes of the same records answer every search alike.
void ExpectSameAnswers(EngineContext& ctx, WalkIndex& a, WalkIndex& b) {
  for (std::int64_t i = 1; i <= ctx.n; ++i) {
    std::string_view r;
    ASSERT_TRUE(ctx.View(i, r, "test"));
    const std::int64_t partner = ctx.rec.Partner(r);
    ASSERT_EQ(a.NextTicked(i, ctx.n), b.NextTicked(i, ctx.n)) << "element " << i;
    ASSERT_EQ(a.NextPaired(i, ctx.n), b.NextPaired(i, ctx.n)) << "element " << i;
    ASSERT_EQ(a.ContigEnd(i, partner, ctx.n), b.ContigEnd(i, partner, ctx.n)) << "element " << i;
    if (ctx.rec.Type(r) == kAmbiguous) {
      const std::int64_t other = i <= ctx.n1 ? ctx.n1 + 1 : 1;
      const std::int64_t end = i <= ctx.n1 ? ctx.n : ctx.n1;
      ASSERT_EQ(a.NextSameAmbiguous(i, other, end), b.NextSameAmbiguous(i, other, end)) << "element " << i;
    }
  }
}

// The walk's index built on one thread and on several answers every search alike.
TEST_P(ThreadedEngineTest, WalkIndexAnswersAsOneThreadBuiltIt) {
  StoredCase stored(GetParam(), 1);
  EngineContext& ctx = stored.ctx();
  ASSERT_TRUE(IdentifyLines(ctx));
  WalkIndex single(ctx);
  ASSERT_TRUE(single.Build());
  for (int threads : {2, 4}) {
    ctx.threads = threads;
    WalkIndex threaded(ctx);
    ASSERT_TRUE(threaded.Build());
    ExpectSameAnswers(ctx, threaded, single);
  }
}

// Told that records were processed (runs of them deleted and inserted, or changed, paired,
// ambiguous and unmatched ones alike), the index answers as when it is handed each record
// stored.
TEST_P(ThreadedEngineTest, WalkIndexToldOfProcessedRecordsAnswersAsToldOfTheirBytes) {
  StoredCase stored(GetParam(), 1);
  EngineContext& ctx = stored.ctx();
  ASSERT_TRUE(IdentifyLines(ctx));
  WalkIndex by_record(ctx), by_element(ctx);
  ASSERT_TRUE(by_record.Build());
  ASSERT_TRUE(by_element.Build());
  constexpr std::int64_t kEvery = 17, kRun = 6;
  for (std::int64_t first = 1; first <= ctx.n; first += kEvery) {
    for (std::int64_t i = first; i < first + kRun && i <= ctx.n; ++i) {
      std::string record;
      ASSERT_TRUE(ctx.Get(i, record, "test"));
      if (LeftAlone(ctx, record)) continue;
      if (first % 3 == 0) {
        ctx.rec.WriteMarkField(record, ctx.marks.mu, i <= ctx.n1 ? "Was" : "Is ", ctx.marks.pointer);
      } else if (i <= ctx.n1) {
        MarkDeleted(ctx, record, 1, i - first + 1);
      } else {
        MarkInserted(ctx, record);
      }
      ASSERT_TRUE(ctx.Put(i, record, "test"));
      by_record.Stored(i, record);
      by_element.Processed(i);
    }
  }
  ExpectSameAnswers(ctx, by_element, by_record);
}

// Keys that differ in their last character only hash alike ("w12 34" and "w12 35"), so
// equal hashes are no proof: the groups found by comparing keys are those of the real hash,
// in the same order.
std::uint64_t HashButLast(std::string_view key) { return HashKey(key.substr(0, key.empty() ? 0 : key.size() - 1)); }

TEST_P(ThreadedEngineTest, CollidingHashesGiveTheSameGroups) {
  StoredCase plain(GetParam(), 4);
  StoredCase colliding(GetParam(), 4);
  KeyGroups by_hash, by_key;
  ASSERT_TRUE(by_hash.Build(plain.ctx(), GetParam().blank_lines_ignored));
  ASSERT_TRUE(by_key.Build(colliding.ctx(), GetParam().blank_lines_ignored, HashButLast));
  EXPECT_FALSE(by_hash.compared_keys());
  EXPECT_TRUE(by_key.compared_keys());
  ASSERT_EQ(by_key.groups().size(), by_hash.groups().size());
  for (std::size_t g = 0; g < by_hash.groups().size(); ++g) {
    EXPECT_EQ(by_key.groups()[g].first, by_hash.groups()[g].first) << "group " << g;
    EXPECT_EQ(by_key.groups()[g].file1, by_hash.groups()[g].file1) << "group " << g;
    EXPECT_EQ(by_key.groups()[g].file2, by_hash.groups()[g].file2) << "group " << g;
  }
  for (std::int64_t e = 1; e <= plain.ctx().n; ++e) {
    ASSERT_EQ(by_key.group_of()[static_cast<std::size_t>(e)], by_hash.group_of()[static_cast<std::size_t>(e)])
        << "element " << e;
  }
}

// One key made to hash like another: File1's groups are checked a block of elements at a time
// while later blocks are filed, and File2's as they are looked up, so a collision is looked for
// wherever it first shows.
std::string collision_from, collision_to;
std::uint64_t HashOneKeyLikeAnother(std::string_view key) {
  return HashKey(key == collision_from ? std::string_view(collision_to) : key);
}

TEST(KeyGroupsTest, OneCollisionIsFoundInAnyBlock) {
  const PairCase c{"Large", 100000, 20000, true, 17};
  StoredCase plain(c, 4);
  KeyGroups by_hash;
  ASSERT_TRUE(by_hash.Build(plain.ctx(), true));
  ASSERT_FALSE(by_hash.compared_keys());
  EngineContext& ctx = plain.ctx();
  auto key_of = [&](std::int64_t e) {
    std::string_view r;
    EXPECT_TRUE(ctx.View(e, r, "test"));
    return std::string(ctx.rec.Key(r));
  };
  // Whether each element holds the first occurrence of its key (blank records never count).
  std::vector<bool> first_seen(static_cast<std::size_t>(ctx.n + 1), false);
  std::set<std::string> seen;
  for (std::int64_t e = 1; e <= ctx.n; ++e) {
    const std::string key = key_of(e);
    if (key.find_first_not_of(' ') != std::string::npos && seen.insert(key).second) {
      first_seen[static_cast<std::size_t>(e)] = true;
    }
  }
  // A key other than the first element's whose first occurrence is at e or just before it.
  auto key_first_seen_near = [&](std::int64_t e) {
    for (; e > 1; --e) {
      if (first_seen[static_cast<std::size_t>(e)] && key_of(e) != key_of(1)) return key_of(e);
    }
    return std::string();
  };
  // Through every block: the first, middle ones, the one before the last, the last.
  for (std::int64_t at : {ctx.n1 / 3, ctx.n1, ctx.n * 3 / 4, ctx.n * 7 / 8, ctx.n - ctx.n / 32, ctx.n}) {
    collision_from = key_first_seen_near(at);
    collision_to = key_of(1);
    ASSERT_FALSE(collision_from.empty()) << "near element " << at;
    StoredCase colliding(c, 4);
    KeyGroups by_key;
    ASSERT_TRUE(by_key.Build(colliding.ctx(), true, HashOneKeyLikeAnother));
    EXPECT_TRUE(by_key.compared_keys()) << "near element " << at;
    ASSERT_EQ(by_key.groups().size(), by_hash.groups().size()) << "near element " << at;
    for (std::int64_t e = 1; e <= ctx.n; ++e) {
      ASSERT_EQ(by_key.group_of()[static_cast<std::size_t>(e)], by_hash.group_of()[static_cast<std::size_t>(e)])
          << "element " << e << ", collision near element " << at;
    }
  }
}

// The answer of NextSameAmbiguous for every element ambiguous now, searching the other file.
std::vector<std::int64_t> SameAmbiguousAnswers(EngineContext& ctx, WalkIndex& index) {
  std::vector<std::int64_t> out;
  for (std::int64_t i = 1; i <= ctx.n; ++i) {
    std::string_view r;
    EXPECT_TRUE(ctx.View(i, r, "test"));
    if (ctx.rec.Type(r) != kAmbiguous) continue;
    out.push_back(i <= ctx.n1 ? index.NextSameAmbiguous(i, ctx.n1 + 1, ctx.n) : index.NextSameAmbiguous(i, 1, ctx.n1));
  }
  return out;
}

// The walk's index groups its ambiguous records by hash a block at a time and checks each
// block's keys: keys that hash alike from the first block on (HashButLast), or one key made
// to hash like another whose first ambiguous record comes after two blocks, are found, and
// the index, grouped again by keys, answers as one built with the real hash, also after
// records it held stop being ambiguous.
TEST(WalkIndexTest, CollidingHashesAnswerAsTheRealHash) {
  // "ab" and "ac" each once more in File2, "zz" once less: every record ambiguous, and the
  // first "zz" after 140,000 of them (more than two blocks).
  Lines f1, f2;
  for (int i = 0; i < 70000; ++i) f1.insert(f1.end(), {"ab", "ac"});
  f2 = f1;
  f1.insert(f1.end(), {"zz", "zz"});
  f2.insert(f2.end(), {"ab", "ac", "zz"});
  FixedMemoryProbe memory{std::int64_t{1} << 40};
  LineStore store(memory);
  QuietHost host;
  CompareSettings settings;
  RecordLayout layout = RecordLayout::ForLines(static_cast<std::int64_t>(f2.size()));
  EngineContext ctx(store, host, settings, layout, Flavour::kCommandLine);
  StoredPair stored = StorePair(store, layout, f1, f2, std::int64_t{1} << 32);
  ctx.n1 = stored.n1;
  ctx.n = stored.n;
  ctx.threads = 4;
  ASSERT_TRUE(IdentifyLines(ctx));
  WalkIndex plain(ctx);
  ASSERT_TRUE(plain.Build());
  const std::vector<std::int64_t> expected = SameAmbiguousAnswers(ctx, plain);
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(ctx.n));
  collision_from = "zz";
  collision_to = "ab";
  WalkIndex late_collision(ctx, HashOneKeyLikeAnother);
  ASSERT_TRUE(late_collision.Build());
  EXPECT_EQ(SameAmbiguousAnswers(ctx, late_collision), expected);
  WalkIndex colliding(ctx, HashButLast);
  ASSERT_TRUE(colliding.Build());
  EXPECT_EQ(SameAmbiguousAnswers(ctx, colliding), expected);
  // Every third ambiguous record unmarked, as the walk stores it.
  for (std::int64_t i = 1; i <= ctx.n; i += 3) {
    std::string record;
    ASSERT_TRUE(ctx.Get(i, record, "test"));
    ctx.rec.SetMarkField(record, std::string(static_cast<std::size_t>(layout.width), ' '));
    ASSERT_TRUE(ctx.Put(i, record, "test"));
    plain.Stored(i, record);
    colliding.Stored(i, record);
  }
  EXPECT_EQ(SameAmbiguousAnswers(ctx, colliding), SameAmbiguousAnswers(ctx, plain));
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedPairs, ThreadedEngineTest,
    ::testing::Values(PairCase{"Small", 300, 40, true, 3}, PairCase{"ManyRepeats", 20000, 30, true, 5},
                      PairCase{"FewRepeats", 30000, 5000, true, 7},
                      PairCase{"BlankLinesSignificant", 20000, 300, false, 11}),
    [](const ::testing::TestParamInfo<PairCase>& param_info) { return std::string(param_info.param.name); });

// Where no thread can be started (an address-space limit too tight for a thread's stack),
// every piece is done on the calling thread and the records come out the same.
TEST(ThreadedEngineFallbackTest, NoThreadToBeHadGivesTheSameRecords) {
  if (const char* why = testing_util::AddressLimitSkipReason(); *why != '\0') GTEST_SKIP() << why;
  const PairCase c{"Fallback", 30000, 300, true, 13};
  StoredCase single(c, 1);
  ASSERT_TRUE(CompareLoaded(single.ctx()));
  const Lines expected = single.Records();
  StoredCase threaded(c, 4);
  // Room for what the process holds now and the engine's tables, not for an 8 MiB stack.
  testing_util::ChildEnd end = testing_util::RunUnderAddressLimit(std::size_t{6} << 20, [&] {
    return CompareLoaded(threaded.ctx()) && threaded.Records() == expected;
  });
  ASSERT_TRUE(end.exited) << "the comparison ended by signal " << end.signal;
  EXPECT_EQ(end.code, 0);
}

}  // namespace
}  // namespace parvex
