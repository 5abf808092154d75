// Micro-benchmarks of the phases of a comparison over generated file pairs: the line store
// (storing the records of a loaded pair, fetching and peeking them, its sorts), and the
// engine's phases on the stored records (identification, the walk with the final order, and
// the listings).
//
//   build/bench/phases_bench --benchmark_filter=Sort
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bench/generator/pair_maker.h"
#include "engine/change_detection.h"
#include "engine/identify.h"
#include "listing/listing_line.h"
#include "listing/listing_walk.h"
#include "toolbox/system/host.h"
#include "engine/line_record.h"
#include "input/chunk_space.h"
#include "input/line_store.h"
#include "input/record_layout.h"
#include "input/stored_pair_for_test.h"
#include "toolbox/screen/cp437.h"
#include "toolbox/system/memory_probe.h"

namespace parvex {
namespace {

constexpr std::uint64_t kSeed = 1;
constexpr std::int64_t kPlentyOfMemory = std::int64_t{1} << 40;
constexpr std::int64_t kSmallPair = 10'000;
constexpr std::int64_t kLargePair = 1'000'000;
constexpr int kPairStep = 10;

// The records of both files of a related pair, in load order, as the loader makes them.
struct LoadedPair {
  RecordLayout layout;
  std::vector<std::string> records;
  std::int64_t bytes = 0;
};

LoadedPair MakeLoadedPair(std::int64_t lines) {
  FilePair pair = MakePair({PairKind::kRelated, lines, kSeed});
  LoadedPair loaded;
  loaded.layout = RecordLayout::ForLines(static_cast<std::int64_t>(std::max(pair.file1.size(), pair.file2.size())));
  loaded.records = PairRecords(loaded.layout, pair.file1, pair.file2);
  for (const std::string& record : loaded.records) loaded.bytes += static_cast<std::int64_t>(record.size());
  return loaded;
}

// Made once per size: generating the 1,000,000-line pair takes about a second.
const LoadedPair& Loaded(std::int64_t lines) {
  static std::map<std::int64_t, LoadedPair> pairs;
  auto found = pairs.find(lines);
  if (found == pairs.end()) found = pairs.emplace(lines, MakeLoadedPair(lines)).first;
  return found->second;
}

// A record budget that holds every record: the texts with their overhead, and for every chunk
// its own bytes and at most one record's length left unused at its end.
std::int64_t BudgetFor(const LoadedPair& pair) {
  std::int64_t longest = 0;
  std::int64_t texts = 0;
  for (const std::string& record : pair.records) {
    longest = std::max(longest, static_cast<std::int64_t>(record.size()));
    texts += ChunkSpace::Cost(static_cast<std::int64_t>(record.size()));
  }
  std::int64_t chunks = texts / ChunkSpace::kChunkSize + 1;
  std::int64_t count = static_cast<std::int64_t>(pair.records.size());
  return LineStore::IndexBytes(count) + texts + chunks * (ChunkSpace::kChunkOverhead + longest + 1);
}

// Creates the record array and stores the records, in the given order; false on a refusal.
bool StoreAll(LineStore& store, const LoadedPair& pair, const std::vector<std::string>& records) {
  return StoreRecords(store, records, BudgetFor(pair)) == kOk;
}

void CountWork(benchmark::State& state, const LoadedPair& pair) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pair.records.size()));
  state.SetBytesProcessed(state.iterations() * pair.bytes);
}

void BM_StoreRecords(benchmark::State& state) {
  const LoadedPair& pair = Loaded(state.range(0));
  FixedMemoryProbe memory(kPlentyOfMemory);
  for (auto _ : state) {
    LineStore store(memory);
    if (!StoreAll(store, pair, pair.records)) state.SkipWithError("the store refused a record");
  }
  CountWork(state, pair);
}

void BM_FetchRecords(benchmark::State& state) {
  const LoadedPair& pair = Loaded(state.range(0));
  FixedMemoryProbe memory(kPlentyOfMemory);
  LineStore store(memory);
  if (!StoreAll(store, pair, pair.records)) state.SkipWithError("the store refused a record");
  std::string text;
  for (auto _ : state) {
    for (std::int64_t i = 1; i <= static_cast<std::int64_t>(pair.records.size()); ++i) {
      benchmark::DoNotOptimize(store.Fetch(kRecordArray, i, text));
      benchmark::DoNotOptimize(text.data());
    }
  }
  CountWork(state, pair);
}

void BM_PeekRecords(benchmark::State& state) {
  const LoadedPair& pair = Loaded(state.range(0));
  FixedMemoryProbe memory(kPlentyOfMemory);
  LineStore store(memory);
  if (!StoreAll(store, pair, pair.records)) state.SkipWithError("the store refused a record");
  std::string_view text;
  for (auto _ : state) {
    for (std::int64_t i = 1; i <= static_cast<std::int64_t>(pair.records.size()); ++i) {
      benchmark::DoNotOptimize(store.Peek(kRecordArray, i, text));
      benchmark::DoNotOptimize(text.data());
    }
  }
  CountWork(state, pair);
}

// Times one sort of the records stored in the given order; the store is refilled untimed.
void TimeSort(benchmark::State& state, const LoadedPair& pair, const std::vector<std::string>& order,
              const LineStore::Less& less) {
  FixedMemoryProbe memory(kPlentyOfMemory);
  std::int64_t last = static_cast<std::int64_t>(order.size());
  for (auto _ : state) {
    state.PauseTiming();
    LineStore store(memory);
    bool stored = StoreAll(store, pair, order);
    state.ResumeTiming();
    if (!stored || store.SortWith(kRecordArray, last, less) != kOk) state.SkipWithError("the sort failed");
  }
  CountWork(state, pair);
}

// The first sort of a comparison: load order into text order.
void BM_SortTextOrder(benchmark::State& state) {
  const LoadedPair& pair = Loaded(state.range(0));
  LineRecord records(pair.layout);
  TimeSort(state, pair, pair.records,
           [&records](std::string_view a, std::string_view b) { return records.TextOrderLess(a, b); });
}

// The file-order sort that follows identification: text order into the order of the prefix.
void BM_SortFinalOrder(benchmark::State& state) {
  const LoadedPair& pair = Loaded(state.range(0));
  LineRecord records(pair.layout);
  std::vector<std::string> text_order = pair.records;
  std::stable_sort(text_order.begin(), text_order.end(),
                   [&records](const std::string& a, const std::string& b) { return records.TextOrderLess(a, b); });
  TimeSort(state, pair, text_order,
           [&records](std::string_view a, std::string_view b) { return records.FinalOrderLess(a, b); });
}

// The column sort of the store (Sort by the text column to the end of each record).
void BM_SortByTextColumn(benchmark::State& state) {
  const LoadedPair& pair = Loaded(state.range(0));
  FixedMemoryProbe memory(kPlentyOfMemory);
  std::int64_t last = static_cast<std::int64_t>(pair.records.size());
  for (auto _ : state) {
    state.PauseTiming();
    LineStore store(memory);
    bool stored = StoreAll(store, pair, pair.records);
    state.ResumeTiming();
    if (!stored || store.Sort(kRecordArray, last, pair.layout.text_column(), 0) != kOk) {
      state.SkipWithError("the sort failed");
    }
  }
  CountWork(state, pair);
}

// Lines of File1 of the pair: 10,000, 100,000 and 1,000,000.
// The engine on a freshly stored pair, up to the phase measured; only that phase is timed.
// kListingBlocks: both listings as parvexcl writes them to a UTF-8 pipe, prepared on one
// thread, so that the figure is the preparation's own work per line.
enum class Phase { kIdentify, kWalk, kListings, kListingBlocks };

void TimePhase(benchmark::State& state, Phase phase) {
  const LoadedPair& pair = Loaded(state.range(0));
  FixedMemoryProbe memory(kPlentyOfMemory);
  std::int64_t n1 = 0;
  for (const std::string& record : pair.records) n1 += record[0] == '1';
  for (auto _ : state) {
    state.PauseTiming();
    LineStore store(memory);
    QuietHost host;
    StoreAll(store, pair, pair.records);
    EngineContext ctx(store, host, CompareSettings{}, pair.layout, Flavour::kCommandLine);
    ctx.n1 = n1;
    ctx.n = static_cast<std::int64_t>(pair.records.size());
    if (phase != Phase::kIdentify) IdentifyLines(ctx);
    if (phase == Phase::kListings || phase == Phase::kListingBlocks) DetectChanges(ctx);
    std::int64_t lines = 0;
    state.ResumeTiming();
    switch (phase) {
      case Phase::kIdentify: IdentifyLines(ctx); break;
      case Phase::kWalk: DetectChanges(ctx); break;
      case Phase::kListings:
        ListDelta(ctx, [&lines](std::string_view) { return ++lines > 0; });
        ListComposite(ctx, CommandLineStyle(ctx), [&lines](std::string_view) { return ++lines > 0; });
        break;
      case Phase::kListingBlocks: {
        LineFormat format;
        format.mark_columns = MarkColumns(ctx.rec);
        format.append_marks = &AppendCp437AsUtf8;
        auto count = [&lines](std::string_view bytes, const std::vector<std::size_t>& ends) {
          lines += static_cast<std::int64_t>(ends.size() + bytes.size());
          return true;
        };
        ListDeltaBlocks(ctx, format, count, 1);
        ListCompositeBlocks(ctx, CommandLineStyle(ctx), format, count, 1);
        break;
      }
    }
    benchmark::DoNotOptimize(lines);
  }
  CountWork(state, pair);
}

void BM_Identify(benchmark::State& state) { TimePhase(state, Phase::kIdentify); }
void BM_WalkAndFinalOrder(benchmark::State& state) { TimePhase(state, Phase::kWalk); }
void BM_Listings(benchmark::State& state) { TimePhase(state, Phase::kListings); }
void BM_ListingBlocksOneThread(benchmark::State& state) { TimePhase(state, Phase::kListingBlocks); }

void PairSizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->RangeMultiplier(kPairStep)->Range(kSmallPair, kLargePair)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_StoreRecords)->Apply(PairSizes);
BENCHMARK(BM_FetchRecords)->Apply(PairSizes);
BENCHMARK(BM_PeekRecords)->Apply(PairSizes);
BENCHMARK(BM_SortTextOrder)->Apply(PairSizes);
BENCHMARK(BM_SortFinalOrder)->Apply(PairSizes);
BENCHMARK(BM_SortByTextColumn)->Apply(PairSizes);
BENCHMARK(BM_Identify)->Apply(PairSizes);
BENCHMARK(BM_WalkAndFinalOrder)->Apply(PairSizes);
BENCHMARK(BM_Listings)->Apply(PairSizes);
BENCHMARK(BM_ListingBlocksOneThread)->Apply(PairSizes);

}  // namespace
}  // namespace parvex

BENCHMARK_MAIN();
