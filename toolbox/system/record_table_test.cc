// Tests of the record sort and the sorted-table search.
#include "toolbox/system/record_table.h"

#include <gtest/gtest.h>

#include <string>

namespace parvex {
namespace {

// Sorts and searches small literal tables and checks the resulting bytes, statuses and positions.
// The sort tests work in place on strings, so a wrong offset shows up as shifted text. Most search
// cases share kTable through a parameterized test, while separate tests cover a table of one
// record and a table that starts inside its memory.
TEST(SortRecordsTest, SortsByTheKeyAsUnsignedBytes) {
  std::string names = "b.txt       \x82t.txt      A.TXT       a.txt       ";
  SortRecords(names, 12, 0, 12, 0, 4);
  EXPECT_EQ(names, "A.TXT       a.txt       b.txt       \x82t.txt      ");
}

TEST(SortRecordsTest, SortsByAKeyInsideTheRecordAndKeepsTheOrderOfEqualKeys) {
  // Records of 4 bytes: a letter, then a two-digit key, then a tag.
  std::string memory = "##a20xb10yc20zd10w";
  // The table starts at byte 2, after the "##". Keys 10 and 20 each occur twice, and each pair
  // keeps its order: b before d, a before c.
  SortRecords(memory, 4, 1, 2, 2, 4);
  EXPECT_EQ(memory, "##b10yd10wa20xc20z");
}

TEST(SortRecordsTest, LeavesFewerThanTwoRecordsAndRecordsPastTheMemoryAlone) {
  std::string one = "zzz";
  SortRecords(one, 3, 0, 3, 0, 1);
  EXPECT_EQ(one, "zzz");
  std::string partial = "cccbbbaa";  // the third record is not whole
  // Three records are asked for, but 8 / 3 gives 2, so the last two bytes stay in place.
  SortRecords(partial, 3, 0, 3, 0, 3);
  EXPECT_EQ(partial, "bbbcccaa");
}

// Records of 5 bytes: a 3-byte key and a 2-digit serial number.
const std::string kTable = "aaa01bbb02bbb03bbb04ddd05eee06";

// A failed search expects index 0, the default of TableMatch. The name becomes part of the test's
// name, so it must be unique and without spaces.
struct SearchCase {
  const char* name;
  int operation;
  const char* key;
  Status status;
  int index;
};

class SearchTableTest : public testing::TestWithParam<SearchCase> {};

TEST_P(SearchTableTest, FindsTheFirstMatchingRecord) {
  const SearchCase& c = GetParam();
  TableMatch match = SearchTable(c.operation, c.key, kTable, 0, 6, 5);
  EXPECT_EQ(match.status, c.status);
  EXPECT_EQ(match.index, c.index);
  if (c.status == kSearchFound) {
    // Positions count from 0 and indexes from 1: record 5 starts at byte 20.
    EXPECT_EQ(match.position, static_cast<std::size_t>((c.index - 1) * 5));
    EXPECT_EQ(match.record, kTable.substr((c.index - 1) * 5, 5));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchTableTest,
    testing::Values(SearchCase{"First", 1, "aaa", kSearchFound, 1},
                    SearchCase{"Last", 1, "eee", kSearchFound, 6},
                    SearchCase{"FirstOfARun", 1, "bbb", kSearchFound, 2},
                    SearchCase{"Middle", 1, "ddd", kSearchFound, 5},
                    SearchCase{"PrefixOfTheRecord", 1, "bbb03", kSearchFound, 3},
                    SearchCase{"Prefix", 1, "d", kSearchFound, 5},
                    SearchCase{"BeforeTheFirst", 1, "AAA", kSearchOutsideTable, 0},
                    SearchCase{"AfterTheLast", 1, "fff", kSearchOutsideTable, 0},
                    SearchCase{"Absent", 1, "ccc", kSearchAbsent, 0},
                    SearchCase{"BadOperation", 2, "aaa", kSearchBadOperation, 0}),
    [](const auto& case_info) { return case_info.param.name; });

TEST(SearchTableTest, AOneRecordTableComparesThatRecordOnly) {
  EXPECT_EQ(SearchTable(1, "abc", std::string("abc"), 0, 1, 3).status, kSearchFound);
  // One record leaves no gap for a key to fall into, so a miss on either side is outside the
  // table.
  EXPECT_EQ(SearchTable(1, "abd", std::string("abc"), 0, 1, 3).status, kSearchOutsideTable);
  EXPECT_EQ(SearchTable(1, "abb", std::string("abc"), 0, 1, 3).status, kSearchOutsideTable);
}

TEST(SearchTableTest, TheTableMayStartInsideTheMemory) {
  std::string memory = "xxxxaaa1bbb2";
  TableMatch match = SearchTable(1, "bbb", memory, 4, 2, 4);
  ASSERT_EQ(match.status, kSearchFound);
  // The position counts from the start of the memory, not of the table: 4 + (2 - 1) * 4 = 8.
  EXPECT_EQ(match.position, 8u);
  EXPECT_EQ(match.record, "bbb2");
}

}  // namespace
}  // namespace parvex
