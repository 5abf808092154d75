// The walk's searches answered from its index: the same marks as the plain scans on files
// full of repeated lines, and work that stays in proportion to the number of lines on the
// shapes where the scans grow as the square of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/comparison.h"
#include "input/stored_pair_for_test.h"

namespace parvex {
namespace {

using Lines = std::vector<std::string>;

struct Outcome {
  Lines records;  // the record array after the comparison, in its final order
  Counters counters;
  Lines warnings;
  std::int64_t search_work = 0;
  std::int64_t lines = 0;
};

Outcome Compare(const Lines& f1, const Lines& f2, bool scan, CompareSettings settings = {},
                std::int64_t window = EngineContext::kDefaultSearchWindow) {
  FixedMemoryProbe memory(std::int64_t{1} << 40);
  LineStore store(memory);
  QuietHost host;
  RecordLayout layout = RecordLayout::ForLines(static_cast<std::int64_t>(std::max(f1.size(), f2.size())));
  EngineContext ctx(store, host, settings, layout, Flavour::kCommandLine);
  ctx.scan_searches = scan;
  ctx.search_window = window;
  if (window != EngineContext::kDefaultSearchWindow) ctx.scan_before_index = 0;  // the index from the first window on
  StoredPair stored = StorePair(store, layout, f1, f2, std::int64_t{1} << 32);
  ctx.n1 = stored.n1;
  ctx.n = stored.n;
  EXPECT_TRUE(CompareLoaded(ctx));
  Outcome out;
  std::string r;
  for (std::int64_t i = 1; i <= ctx.n; ++i) {
    EXPECT_EQ(store.Fetch(kRecordArray, i, r), kOk);
    out.records.push_back(r);
  }
  out.counters = ctx.counters;
  out.warnings = ctx.warnings;
  out.search_work = ctx.search_work;
  out.lines = ctx.n;
  return out;
}

void ExpectSameOutcome(const Outcome& indexed, const Outcome& scanned) {
  ASSERT_EQ(indexed.records.size(), scanned.records.size());
  for (std::size_t i = 0; i < indexed.records.size(); ++i) {
    ASSERT_EQ(indexed.records[i], scanned.records[i]) << "element " << i + 1;
  }
  EXPECT_EQ(indexed.counters.removed, scanned.counters.removed);
  EXPECT_EQ(indexed.counters.added, scanned.counters.added);
  EXPECT_EQ(indexed.counters.moved, scanned.counters.moved);
  EXPECT_EQ(indexed.warnings, scanned.warnings);
}

// ---- the shapes that made the scans quadratic ---------------------------------------------

struct Pair {
  Lines f1, f2;
};

// prefix followed by the number (appended, not concatenated: GCC 12 misreads the latter).
std::string Numbered(const char* prefix, int number, const char* suffix = "") {
  std::string line(prefix);
  line += std::to_string(number);
  line += suffix;
  return line;
}

// The second half of a source file replaced by new text: its many "}" lines are ambiguous
// and each looked for its like in the whole unmatched rest of File2.
Pair ReplacedHalf(int n) {
  Pair p;
  for (int i = 0; i < 200; ++i) {
    for (const std::string& l : {Numbered("int f", i, "(void) {"), Numbered("  return ", i, ";"), std::string("}")}) {
      p.f1.push_back(l);
      p.f2.push_back(l);
    }
  }
  for (int i = 0; i < n / 5; ++i) {
    p.f1.push_back(Numbered("void g", i, "(int x) {"));
    p.f1.push_back(Numbered("  x += ", i, ";"));
    p.f1.push_back("  call(x);");
    p.f1.push_back("  return;");
    p.f1.push_back("}");
  }
  for (int i = 0; i < n; ++i) p.f2.push_back(Numbered("new text line ", i));
  return p;
}

// Every line of File1 twice: every line is ambiguous.
Pair DoubledLines(int n) {
  Pair p;
  for (int i = 0; i < 2 * n; ++i) p.f1.push_back(Numbered("x", i / 2));
  for (int i = 0; i < n; ++i) p.f2.push_back(Numbered("x", i));
  return p;
}

// A big block moved behind a longer one, with a deleted line after each of its lines: the
// partner runs were counted again from every line of the block.
Pair MovedWithDeletions(int k) {
  Pair p;
  for (int i = 0; i < k; ++i) {
    p.f1.push_back(Numbered("s", i));
    p.f1.push_back(Numbered("u", i));
  }
  for (int i = 0; i < 2 * k; ++i) p.f1.push_back(Numbered("t", i));
  for (int i = 0; i < 2 * k; ++i) p.f2.push_back(Numbered("t", i));
  for (int i = 0; i < k; ++i) p.f2.push_back(Numbered("s", i));
  return p;
}

struct Shape {
  const char* name;
  Pair (*make)(int);
  int size;  // the smaller of the two sizes tried
};

// Records examined and index words read per line of the two files. A search scans a short
// window and then asks the index, which answers in a few word reads; the plain scans on
// these shapes take hundreds per line already at the sizes below.
constexpr std::int64_t kWorkPerLine = EngineContext::kDefaultSearchWindow / 2;

class SearchWorkTest : public ::testing::TestWithParam<Shape> {};

std::string ShapeName(const ::testing::TestParamInfo<Shape>& shape) { return shape.param.name; }

TEST_P(SearchWorkTest, StaysInProportionToTheLines) {
  for (int size : {GetParam().size, 2 * GetParam().size}) {
    Pair p = GetParam().make(size);
    Outcome indexed = Compare(p.f1, p.f2, false);
    EXPECT_LE(indexed.search_work, kWorkPerLine * indexed.lines) << "size " << size;
    EXPECT_GT(indexed.counters.removed + indexed.counters.added, 0);
  }
}

TEST_P(SearchWorkTest, ScansWouldGrowAsTheSquare) {
  Pair p = GetParam().make(2 * GetParam().size);
  Outcome scanned = Compare(p.f1, p.f2, true);
  EXPECT_GT(scanned.search_work, 4 * kWorkPerLine * scanned.lines);
}

TEST_P(SearchWorkTest, MarksAsTheScansDo) {
  Pair p = GetParam().make(GetParam().size);
  Outcome scanned = Compare(p.f1, p.f2, true);
  ExpectSameOutcome(Compare(p.f1, p.f2, false), scanned);
  ExpectSameOutcome(Compare(p.f1, p.f2, false, {}, 1), scanned);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SearchWorkTest,
                         ::testing::Values(Shape{"ReplacedHalf", ReplacedHalf, 2000},
                                           Shape{"DoubledLines", DoubledLines, 2000},
                                           Shape{"MovedWithDeletions", MovedWithDeletions, 1000}),
                         ShapeName);

// ---- random pairs full of repeats ---------------------------------------------------------

// splitmix64: the same numbers on every machine.
struct Rng {
  std::uint64_t state;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
};

// Lines from a small vocabulary (many repeats, some blank, some of one or two words so that
// change pairing takes them), File2 made from File1 by block moves, deletions and inserts.
Pair RandomPair(std::uint64_t seed) {
  Rng rng{seed};
  int vocabulary = 3 + rng.Below(12);
  auto line = [&]() -> std::string {
    int w = rng.Below(vocabulary);
    if (w == 0) return "";
    if (w == 1) return "  ";
    return Numbered("w", w, rng.Below(3) == 0 ? " tail" : "");
  };
  Pair p;
  int n1 = rng.Below(60);
  for (int i = 0; i < n1; ++i) p.f1.push_back(line());
  p.f2 = p.f1;
  int edits = rng.Below(8);
  for (int e = 0; e < edits; ++e) {
    int size = static_cast<int>(p.f2.size());
    int at = size ? rng.Below(size) : 0;
    int len = 1 + rng.Below(6);
    int end = std::min(at + len, size);
    switch (rng.Below(3)) {
      case 0: p.f2.erase(p.f2.begin() + at, p.f2.begin() + end); break;
      case 1: for (int i = 0; i < len; ++i) p.f2.insert(p.f2.begin() + at, line()); break;
      default: {
        Lines block(p.f2.begin() + at, p.f2.begin() + end);
        p.f2.erase(p.f2.begin() + at, p.f2.begin() + end);
        int to = rng.Below(static_cast<int>(p.f2.size()) + 1);
        p.f2.insert(p.f2.begin() + to, block.begin(), block.end());
      }
    }
  }
  return p;
}

TEST(WalkIndexTest, RandomPairsMarkAsTheScansDo) {
  for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
    Pair p = RandomPair(seed);
    CompareSettings settings;
    settings.blank_lines_ignored = seed % 3 != 0;
    settings.block_size = 1 + static_cast<int>(seed % 7);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Windows of one and of a few records, so that the searches reach the index.
    Outcome scanned = Compare(p.f1, p.f2, true, settings);
    ExpectSameOutcome(Compare(p.f1, p.f2, false, settings, 1), scanned);
    ExpectSameOutcome(Compare(p.f1, p.f2, false, settings, 3), scanned);
    if (HasFatalFailure()) return;
  }
}

// Hundreds of ambiguous keys (each twice in File1, most of them another number of times in
// File2, in another order): the index's key table grows several times while it groups them,
// and the index still answers as the scans do.
TEST(WalkIndexTest, ManyAmbiguousKeysMarkAsTheScansDo) {
  Pair p;
  Rng rng{7};
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 300; ++k) p.f1.push_back(Numbered("key ", k));
  }
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < 300; ++k) p.f2.push_back(Numbered("key ", (k * 7 + round * 11 + rng.Below(3)) % 300));
  }
  Outcome scanned = Compare(p.f1, p.f2, true);
  ExpectSameOutcome(Compare(p.f1, p.f2, false, {}, 1), scanned);
  ExpectSameOutcome(Compare(p.f1, p.f2, false, {}, 3), scanned);
}

}  // namespace
}  // namespace parvex
