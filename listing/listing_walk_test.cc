// The listing walks give the same lines, in the same order, and stop at the same line,
// whether the records are prepared on the calling thread alone or on several workers.
#include "listing/listing_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/comparison.h"
#include "listing/generated_pairs_for_test.h"
#include "toolbox/system/address_limit_for_test.h"
#include "toolbox/system/host.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {
namespace {

using testing_util::Mutate;
using testing_util::RandomLine;
using testing_util::Rng;
using Lines = std::vector<std::string>;

// A compared pair, held for walks made again and again.
class ComparedPair {
 public:
  ComparedPair(const Lines& file1, const Lines& file2)
      : store_(memory_),
        layout_(RecordLayout::ForLines(std::max(file1.size(), file2.size()))),
        ctx_(store_, host_, settings_, layout_, Flavour::kCommandLine) {
    EXPECT_EQ(store_.Create(kRecordArray, std::int64_t{1} << 32,
                            static_cast<std::int64_t>(file1.size() + file2.size() + 3)),
              kOk);
    std::int64_t element = 1;
    auto load = [&](const Lines& lines, char digit) {
      std::int64_t line = 1;
      for (const std::string& text : lines) {
        EXPECT_EQ(store_.Store(kRecordArray, element++, layout_.MakeRecord(digit, line++, text)), kOk);
      }
    };
    load(file1, '1');
    ctx_.n1 = element - 1;
    load(file2, '2');
    ctx_.n = element - 1;
    CompareLoaded(ctx_);
  }

  // What a listing of both, a piece at a time, hands on: "D" and "C" with each piece's bytes
  // for the Delta and the Composite, "B" where between runs. A sink stops after the piece
  // numbered stop_delta or stop_composite (from 1; 0: never); between answers go_on.
  struct Stops {
    int stop_delta = 0;
    bool go_on = true;
    int stop_composite = 0;
  };
  Lines ListBothBlocks(bool together, int threads, const Stops& stops, BothListed* listed = nullptr) {
    Lines out;
    int delta_pieces = 0, composite_pieces = 0;
    const LineFormat format;
    BlockSink delta = [&](std::string_view bytes, const std::vector<std::size_t>&) {
      out.push_back("D" + std::string(bytes));
      return ++delta_pieces != stops.stop_delta;
    };
    BlockSink composite = [&](std::string_view bytes, const std::vector<std::size_t>&) {
      out.push_back("C" + std::string(bytes));
      return ++composite_pieces != stops.stop_composite;
    };
    std::function<bool()> between = [&] {
      out.push_back("B");
      return stops.go_on;
    };
    BothListed both = BothListed::kNeither;
    if (together) {
      both = ListDeltaThenCompositeBlocks(ctx_, CommandLineStyle(ctx_), format, delta, between, composite, threads);
    } else if (ListDeltaBlocks(ctx_, format, delta, threads)) {
      both = between() && ListCompositeBlocks(ctx_, CommandLineStyle(ctx_), format, composite, threads)
                 ? BothListed::kBoth
                 : BothListed::kDelta;
    }
    if (listed != nullptr) *listed = both;
    return out;
  }

  // The lines of one listing, the sink stopping after stop_after lines (-1: never).
  Lines List(bool delta, int threads, long stop_after = -1) {
    Lines out;
    auto sink = [&](std::string_view line) {
      out.emplace_back(line);
      return stop_after < 0 || static_cast<long>(out.size()) < stop_after;
    };
    if (delta) {
      ListDelta(ctx_, sink, threads);
    } else {
      ListComposite(ctx_, CommandLineStyle(ctx_), sink, threads);
    }
    return out;
  }

 private:
  FixedMemoryProbe memory_{std::int64_t{1} << 40};
  LineStore store_;
  QuietHost host_;
  CompareSettings settings_;
  RecordLayout layout_;
  EngineContext ctx_;
};

Lines RandomFile(Rng& rng, int lines) {
  Lines out;
  for (int i = 0; i < lines; ++i) out.push_back(RandomLine(rng, 400) + " " + std::to_string(i % 997));
  return out;
}

// Files of several pieces of records, with differences spread over all of them.
Lines EditedOften(const Lines& f1, Rng& rng) {
  Lines f2 = f1;
  for (int round = 0; round < 60; ++round) f2 = Mutate(f2, rng, 400);
  return f2;
}

struct WalkCase {
  const char* name;
  int lines;
  std::uint64_t seed;
};

class ThreadedWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ThreadedWalkTest, SameLinesOnEveryThreadCount) {
  Rng rng(GetParam().seed);
  Lines f1 = RandomFile(rng, GetParam().lines);
  Lines f2 = EditedOften(f1, rng);
  ComparedPair pair(f1, f2);
  const Lines composite = pair.List(false, 1);
  const Lines delta = pair.List(true, 1);
  ASSERT_GE(composite.size(), f2.size());
  ASSERT_FALSE(delta.empty());
  for (int threads : {2, 3, 4, 7}) {
    EXPECT_EQ(pair.List(false, threads), composite) << threads << " threads";
    EXPECT_EQ(pair.List(true, threads), delta) << threads << " threads";
  }
}

TEST_P(ThreadedWalkTest, StoppedListingEndsAtTheSameLine) {
  Rng rng(GetParam().seed);
  Lines f1 = RandomFile(rng, GetParam().lines);
  ComparedPair pair(f1, EditedOften(f1, rng));
  const Lines whole = pair.List(false, 1);
  for (long stop : {1L, 8191L, 8192L, 8193L, static_cast<long>(whole.size()) - 1}) {
    if (stop <= 0 || stop >= static_cast<long>(whole.size())) continue;
    Lines threaded = pair.List(false, 4, stop);
    ASSERT_EQ(threaded.size(), static_cast<std::size_t>(stop)) << "stop after " << stop;
    EXPECT_EQ(threaded, Lines(whole.begin(), whole.begin() + stop)) << "stop after " << stop;
  }
}

// Both listings made in one walk hand on the pieces the two walks would, in the same order,
// and stop where they would.
TEST_P(ThreadedWalkTest, DeltaThenCompositeListsWhatTheTwoWalksList) {
  Rng rng(GetParam().seed);
  Lines f1 = RandomFile(rng, GetParam().lines);
  ComparedPair pair(f1, EditedOften(f1, rng));
  using Stops = ComparedPair::Stops;
  const Stops cases[] = {{}, {1, true, 0}, {2, true, 0}, {0, false, 0}, {0, true, 1}, {0, true, 2}};
  for (const Stops& stops : cases) {
    for (int threads : {1, 3, 7}) {  // the pieces' size follows the threads
      BothListed expected_listed = BothListed::kNeither;
      const Lines expected = pair.ListBothBlocks(false, threads, stops, &expected_listed);
      BothListed listed = BothListed::kNeither;
      const Lines together = pair.ListBothBlocks(true, threads, stops, &listed);
      ASSERT_EQ(together.size(), expected.size()) << threads << " threads";
      for (std::size_t k = 0; k < expected.size(); ++k) {
        ASSERT_EQ(together[k], expected[k]) << "piece " << k << ", " << threads << " threads";
      }
      EXPECT_EQ(listed, expected_listed) << threads << " threads";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedPairs, ThreadedWalkTest,
    ::testing::Values(WalkCase{"OnePiece", 3000, 5}, WalkCase{"SeveralPieces", 30000, 11},
                      WalkCase{"PieceBoundaries", 16384, 23}),
    [](const ::testing::TestParamInfo<WalkCase>& param_info) { return std::string(param_info.param.name); });

// Where no thread can be started (here: an address-space limit too tight for a thread's
// stack), the walk makes every piece on the calling thread and lists the same lines.
TEST(ListingWalkThreadsTest, NoThreadToBeHadListsTheSameLines) {
  if (const char* why = testing_util::AddressLimitSkipReason(); *why != '\0') GTEST_SKIP() << why;
  Rng rng(7);
  Lines f1 = RandomFile(rng, 30000);
  Lines f2 = EditedOften(f1, rng);
  ComparedPair pair(f1, f2);
  const Lines expected = pair.List(false, 1);
  // Room for what the process holds now and a little more, not for an 8 MiB stack.
  testing_util::ChildEnd end = testing_util::RunUnderAddressLimit(
      std::size_t{4} << 20, [&] { return pair.List(false, 4) == expected; });
  ASSERT_TRUE(end.exited) << "the walk ended by signal " << end.signal;
  EXPECT_EQ(end.code, 0);
}

}  // namespace
}  // namespace parvex
