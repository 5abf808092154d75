// Test helpers: two files given as lines are put into a line store as loaded records, the
// engine is run, and the listings come back as text with the marks shown as their glyphs.
#pragma once

#include <string>
#include <vector>

#include "engine/comparison.h"
#include "input/stored_pair_for_test.h"
#include "listing/listing_walk.h"
#include "toolbox/screen/cp437.h"

namespace parvex::testing_util {

struct Compared {
  std::vector<std::string> composite;
  std::vector<std::string> delta;
  Counters counters;
  std::vector<std::string> warnings;
  std::int64_t n1 = 0, n = 0;
};

inline std::string Upper(std::string s) {
  for (char& c : s) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Shows the number and mark columns of a listing line as UTF-8 glyphs.
inline std::string Shown(std::string_view line, std::size_t marks) {
  std::string out = Cp437ToUtf8(line.substr(0, std::min(marks, line.size())));
  if (line.size() > marks) out += line.substr(marks);
  return out;
}

// The same in a given record layout.
inline Compared CompareLinesIn(const RecordLayout& layout, const std::vector<std::string>& file1,
                               const std::vector<std::string>& file2, CompareSettings settings = {}) {
  static FixedMemoryProbe memory(std::int64_t{1} << 40);
  LineStore store(memory);
  QuietHost host;
  EngineContext ctx(store, host, settings, layout, Flavour::kCommandLine);
  std::vector<std::string> records = PairRecords(layout, file1, file2);
  if (!settings.case_sensitive) {
    for (std::string& record : records) record = Upper(record);
  }
  StoreRecordsOrStop(store, records, std::int64_t{1} << 32, 3);
  ctx.n1 = static_cast<std::int64_t>(file1.size());
  ctx.n = static_cast<std::int64_t>(records.size());
  Compared out;
  CompareLoaded(ctx);
  std::size_t marks = MarkColumns(ctx.rec);
  ListDelta(ctx, [&](std::string_view l) { out.delta.push_back(Shown(l, marks)); return true; });
  ListComposite(ctx, CommandLineStyle(ctx), [&](std::string_view l) {
    out.composite.push_back(Shown(l, marks));
    return true;
  });
  out.counters = ctx.counters;
  out.warnings = ctx.warnings;
  out.n1 = ctx.n1;
  out.n = ctx.n;
  return out;
}

inline Compared CompareLines(const std::vector<std::string>& file1,
                             const std::vector<std::string>& file2,
                             CompareSettings settings = {}) {
  const std::int64_t lines = static_cast<std::int64_t>(std::max(file1.size(), file2.size()));
  return CompareLinesIn(RecordLayout::ForLines(lines), file1, file2, settings);
}

}  // namespace parvex::testing_util
