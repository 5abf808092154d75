// Test and benchmark support: the lines of two files made into the records the loader makes
// (File1's with digit 1, then File2's with digit 2, each numbered from 1) and stored in load
// order into the record array of a line store.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "input/line_store.h"
#include "input/record_layout.h"
#include "toolbox/system/status.h"

namespace parvex {

// The records of both files in load order.
inline std::vector<std::string> PairRecords(const RecordLayout& layout, const std::vector<std::string>& file1,
                                            const std::vector<std::string>& file2) {
  std::vector<std::string> records;
  records.reserve(file1.size() + file2.size());
  auto add = [&](const std::vector<std::string>& lines, char digit) {
    std::int64_t line = 1;
    for (const std::string& text : lines) records.push_back(layout.MakeRecord(digit, line++, text));
  };
  add(file1, '1');
  add(file2, '2');
  return records;
}

// Creates the record array with this budget and room for the records and spare elements more,
// and stores the records as elements 1, 2, ...; the first refusal is the answer.
inline Status StoreRecords(LineStore& store, const std::vector<std::string>& records, std::int64_t budget,
                           std::int64_t spare_elements = 0) {
  const std::int64_t count = static_cast<std::int64_t>(records.size());
  if (Status status = store.Create(kRecordArray, budget, count + spare_elements); status != kOk) return status;
  for (std::int64_t i = 0; i < count; ++i) {
    if (Status status = store.Store(kRecordArray, i + 1, records[static_cast<std::size_t>(i)]); status != kOk) {
      return status;
    }
  }
  return kOk;
}

// The same for callers that give a budget big enough: a failure is their mistake, and stops
// the test, fuzz target or benchmark at once.
inline void StoreRecordsOrStop(LineStore& store, const std::vector<std::string>& records,
                               std::int64_t budget, std::int64_t spare_elements) {
  if (StoreRecords(store, records, budget, spare_elements) != kOk) std::abort();
}

// How many records of the stored pair are File1's (n1) and how many there are in all (n).
struct StoredPair {
  std::int64_t n1 = 0;
  std::int64_t n = 0;
};

// Stores the records of both files, with room for three elements more.
inline StoredPair StorePair(LineStore& store, const RecordLayout& layout, const std::vector<std::string>& file1,
                            const std::vector<std::string>& file2, std::int64_t budget) {
  StoreRecordsOrStop(store, PairRecords(layout, file1, file2), budget, 3);
  return {static_cast<std::int64_t>(file1.size()), static_cast<std::int64_t>(file1.size() + file2.size())};
}

}  // namespace parvex
