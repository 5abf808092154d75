// Fixed-length records in a block of memory: sorting them by a key and searching the sorted
// table. The directory listing of the file selection is sorted and searched this way.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "toolbox/system/status.h"

namespace parvex {

// Sorts count records of record_length bytes, the first at byte first of memory, ascending by
// the key_length bytes from key_offset (counted from 0) of each record, compared as unsigned
// bytes; records with equal keys keep their order. Fewer than 2 records are left alone, and only
// records lying wholly inside memory are sorted.
void SortRecords(std::span<char> memory, int record_length, int key_offset, int key_length,
                 std::size_t first, int count);

constexpr int kSearchFirstMatch = 1;

constexpr Status kSearchFound{Module::kRecordTable, 0};
constexpr Status kSearchBadOperation{Module::kRecordTable, 1};
constexpr Status kSearchOutsideTable{Module::kRecordTable, 2};  // the key sorts before the first record or after the last
constexpr Status kSearchAbsent{Module::kRecordTable, 3};        // the key lies within the table but is not in it

struct TableMatch {
  Status status = kSearchBadOperation;
  std::size_t position = 0;  // byte position of the record found
  int index = 0;             // its number, counted from 1
  std::string record;        // a copy of it
};

// Operation 1: in a table sorted by SortRecords, the first record whose first key.size() bytes
// equal key. Compares with the first record, then the last, then halves the range between; a
// match is followed back to the first of its run of equal records.
TableMatch SearchTable(int operation, std::string_view key, std::span<const char> table,
                       std::size_t first, int record_count, int record_length);

}  // namespace parvex
