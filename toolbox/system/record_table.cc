// Record sort and sorted-table search over raw memory.
#include "toolbox/system/record_table.h"

#include <algorithm>
#include <vector>

namespace parvex {
namespace {

// Unsigned byte comparison: negative, 0 or positive.
int CompareBytes(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Plain char may be signed, which would put 0x82 before 'A'; the casts keep high bytes last.
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Cuts count down to the whole records from first on: 8 bytes hold 2 records of 3. A negative
// count passes through, so callers test for a minimum.
int RecordsInside(std::size_t memory_size, std::size_t first, int record_length, int count) {
  if (record_length <= 0 || first >= memory_size) return 0;
  auto fitting = static_cast<long>((memory_size - first) / static_cast<std::size_t>(record_length));
  return static_cast<int>(std::min<long>(count, fitting));
}

}  // namespace

void SortRecords(std::span<char> memory, int record_length, int key_offset, int key_length,
                 std::size_t first, int count) {
  count = RecordsInside(memory.size(), first, record_length, count);
  if (count < 2 || key_offset < 0 || key_offset >= record_length) return;
  // A key reaching past its record is cut at the record's end, so the next record's bytes take no
  // part.
  key_length = std::min(key_length, record_length - key_offset);
  if (key_length <= 0) return;
  const auto length = static_cast<std::size_t>(record_length);
  std::vector<std::string> records;
  // The record length is known only at run time, so copies are sorted and then written back over
  // the same bytes.
  for (int i = 0; i < count; ++i) records.emplace_back(memory.data() + first + i * length, length);
  auto key = [&](const std::string& r) { return std::string_view(r).substr(key_offset, key_length); };
  std::stable_sort(records.begin(), records.end(), [&](const std::string& a, const std::string& b) {
    return CompareBytes(key(a), key(b)) < 0;
  });
  for (int i = 0; i < count; ++i) {
    std::copy(records[i].begin(), records[i].end(), memory.data() + first + i * length);
  }
}

TableMatch SearchTable(int operation, std::string_view key, std::span<const char> table,
                       std::size_t first, int record_count, int record_length) {
  TableMatch match;
  if (operation != kSearchFirstMatch) return match;
  match.status = kSearchOutsideTable;
  int count = RecordsInside(table.size(), first, record_length, record_count);
  if (count < 1) return match;
  const auto length = static_cast<std::size_t>(record_length);
  auto record = [&](int index) {
    return std::string_view(table.data() + first + (index - 1) * length, length);
  };
  auto compare = [&](int index) {
    // Only as many bytes as the key has are compared, so "d" matches "ddd05"; a key longer than a
    // record never matches.
    return CompareBytes(key, record(index).substr(0, std::min(key.size(), length)));
  };
  // Steps back one record at a time: a hit on 4 where 2 to 4 match gives 2.
  auto found = [&](int index) {
    while (index > 1 && compare(index - 1) == 0) --index;
    match.status = kSearchFound;
    match.index = index;
    match.position = first + (index - 1) * length;
    match.record = std::string(record(index));
    return match;
  };
  int c = compare(1);
  if (c == 0) return found(1);
  // The status is still kSearchOutsideTable here; with one record, a larger key is outside too.
  if (c < 0 || count == 1) return match;
  c = compare(count);
  if (c == 0) return found(count);
  if (c > 0) return match;
  int low = 1;
  int high = count;
  // The key sorts after record low and before record high throughout, so adjacent bounds prove it
  // absent. Between 1 and 6 the middles tried can be 3, 4 and 5.
  while (high - low > 1) {
    int middle = (low + high) / 2;
    c = compare(middle);
    if (c == 0) return found(middle);
    if (c < 0) {
      high = middle;
    } else {
      low = middle;
    }
  }
  match.status = kSearchAbsent;
  return match;
}

}  // namespace parvex
