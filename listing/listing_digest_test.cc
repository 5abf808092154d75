// Guards the listings of larger generated pairs against any change: the digest of each
// pair's Composite and Delta was taken from the straightforward engine and must never move,
// however the engine is made faster.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "listing/compare_for_test.h"
#include "listing/generated_pairs_for_test.h"
#include "listing/listing_invariants_for_test.h"

namespace parvex {
namespace {

using testing_util::CompareLines;
using testing_util::RandomLine;
using testing_util::Rng;
using Lines = std::vector<std::string>;

// Generates pairs of files from fixed seeds, compares them and condenses the whole outcome into
// one 64-bit number, which must equal the recorded one. Digest makes File1, derives or draws File2
// according to the kind, checks the general invariants and then hashes the Delta, Composite,
// counters and warnings in that order. One generator serves the whole pair, so a draw added,
// dropped or moved changes what follows it, and the digest too.
enum class Kind { kRelated, kRepeated, kSwapped, kUnrelated };

Lines MakeFile(Rng& rng, int lines, int vocabulary, bool repeated) {
  Lines out;
  for (int i = 0; i < lines; ++i) {
    // The draw is made only when repeated is set, as && stops early. About three lines in ten then
    // come from just 20 texts, which gives many duplicates.
    if (repeated && rng.Below(10) < 3) {
      out.push_back("repeated line " + std::to_string(rng.Below(20)));
    } else {
      // Two draws in one expression would be made in an order each compiler chooses.
      std::string number = std::to_string(rng.Below(lines * 3));
      out.push_back(RandomLine(rng, vocabulary) + " " + number);
    }
  }
  return out;
}

// About 5% of the lines deleted, inserted, changed or moved, in blocks of 1 to 6 lines.
Lines Edit(const Lines& f1, Rng& rng, int vocabulary) {
  Lines f2 = f1;
  // 6000 lines give 6000 / 60 + 1 = 101 edits; the + 1 ensures at least one in a short file.
  int edits = static_cast<int>(f1.size()) / 60 + 1;
  for (int e = 0; e < edits && !f2.empty(); ++e) {
    int at = rng.Below(static_cast<int>(f2.size()));
    int len = 1 + rng.Below(6);
    int end = std::min<int>(at + len, static_cast<int>(f2.size()));
    switch (rng.Below(4)) {
      case 0: f2.erase(f2.begin() + at, f2.begin() + end); break;
      // Each line goes in at the same place, so the block ends up in reverse order of drawing.
      case 1: for (int i = 0; i < len; ++i) f2.insert(f2.begin() + at, RandomLine(rng, vocabulary) + " new"); break;
      case 2: for (int i = at; i < end; ++i) f2[i] += " changed"; break;
      default: {
        Lines block(f2.begin() + at, f2.begin() + end);
        f2.erase(f2.begin() + at, f2.begin() + end);
        // Drawn after the erase, so it fits the shortened file; + 1 allows the end and keeps the
        // range valid if nothing is left.
        int to = rng.Below(static_cast<int>(f2.size()) + 1);
        f2.insert(f2.begin() + to, block.begin(), block.end());
      }
    }
  }
  return f2;
}

// FNV-1a over the bytes and a closing newline, so "ab", "c" and "a", "bc" differ. Reading unsigned
// char keeps the bytes of the marks from being sign-extended.
std::uint64_t Fnv(std::uint64_t h, std::string_view text) {
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
  return (h ^ '\n') * 0x100000001B3ull;
}

std::uint64_t Digest(Kind kind, int lines, std::uint64_t seed, bool blanks_ignored, int block) {
  Rng rng(seed);
  int vocabulary = 400;
  Lines f1 = MakeFile(rng, lines, vocabulary, kind == Kind::kRepeated);
  Lines f2;
  if (kind == Kind::kUnrelated) {
    f2 = MakeFile(rng, lines, vocabulary, false);
  } else if (kind == Kind::kSwapped) {
    f2.assign(f1.begin() + lines / 2, f1.end());
    f2.insert(f2.end(), f1.begin(), f1.begin() + lines / 2);
  } else {
    f2 = Edit(f1, rng, vocabulary);
  }
  CompareSettings settings;
  settings.blank_lines_ignored = blanks_ignored;
  settings.block_size = block;
  testing_util::CheckInvariants(f1, f2, settings);
  auto r = CompareLines(f1, f2, settings);
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const auto& l : r.delta) h = Fnv(h, l);
  // Marks the border, so a line passing from the Delta's end to the Composite's start still
  // changes the digest.
  h = Fnv(h, "--");
  for (const auto& l : r.composite) h = Fnv(h, l);
  // Room for two 20-character numbers, the blank and the final zero.
  char counters[48];
  std::snprintf(counters, sizeof counters, "%lld %lld", static_cast<long long>(r.counters.removed),
                static_cast<long long>(r.counters.added));
  h = Fnv(h, counters);
  for (const auto& w : r.warnings) h = Fnv(h, w);
  return h;
}

struct DigestCase {
  const char* name;
  Kind kind;
  int lines;
  std::uint64_t seed;
  bool blanks_ignored;
  int block;
  std::uint64_t digest;
};

class ListingDigestTest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(ListingDigestTest, ListingsAreUnchanged) {
  const DigestCase& c = GetParam();
  std::uint64_t got = Digest(c.kind, c.lines, c.seed, c.blanks_ignored, c.block);
  char text[32];
  std::snprintf(text, sizeof text, "0x%016llXull", static_cast<unsigned long long>(got));
  // Prints the new value in the table's own notation.
  EXPECT_EQ(got, c.digest) << c.name << " now gives " << text;
}

INSTANTIATE_TEST_SUITE_P(Pairs, ListingDigestTest, ::testing::Values(
    DigestCase{"Related", Kind::kRelated, 6000, 1, true, 5, 0x8B8349AD06867C3Dull},
    DigestCase{"RelatedSignificantBlanks", Kind::kRelated, 6000, 2, false, 5, 0xA9C7872891DCE6E3ull},
    DigestCase{"RelatedBlock9", Kind::kRelated, 6000, 3, true, 9, 0x86F6C20ECC04B831ull},
    DigestCase{"RelatedWide", Kind::kRelated, 12000, 4, true, 5, 0x646428C7441EB38Aull},
    DigestCase{"Repeated", Kind::kRepeated, 6000, 5, true, 5, 0xE070D36EC31B16EFull},
    DigestCase{"Swapped", Kind::kSwapped, 6000, 6, true, 5, 0x915AF53430B2F09Bull},
    DigestCase{"Unrelated", Kind::kUnrelated, 3000, 7, true, 5, 0xE388486DF893F4B6ull}),
    [](const ::testing::TestParamInfo<DigestCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parvex
