// Tests of the number fields of a record: right-justified, blank-filled, the last digits kept.
#include "input/record_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parvex {
namespace {

TEST(RecordLayoutTest, JustifyTable) {
  struct Case { std::int64_t number; int columns; const char* field; } cases[] = {
      {0, 5, "    0"},     {7, 5, "    7"},     {10, 5, "   10"},   {99, 4, "  99"},
      {100, 4, " 100"},    {9999, 5, " 9999"},  {9999, 4, "9999"},  {12345, 4, "2345"},
      {1234567, 7, "1234567"}, {1000000, 8, " 1000000"}, {-3, 5, "    0"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordLayout::Justify(c.number, c.columns), c.field) << c.number;
}

// Counting up gives the field formatting gives, over carries into a blank, across a width
// that the numbers outgrow (their last digits), and after a jump.
TEST(RecordLayoutTest, NumberFieldCountsAsJustifyFormats) {
  for (int columns : {1, 2, 5, 7}) {
    NumberField field(columns);
    std::vector<std::int64_t> lines;
    for (std::int64_t n = 0; n <= 1200; ++n) lines.push_back(n);
    for (std::int64_t n = 9'999'990; n <= 10'000'010; ++n) lines.push_back(n);
    lines.push_back(42);
    lines.push_back(43);
    for (std::int64_t line : lines) {
      ASSERT_EQ(std::string(field.For(line), static_cast<std::size_t>(columns)),
                RecordLayout::Justify(line, columns))
          << line << " in " << columns;
    }
  }
}

TEST(RecordLayoutTest, RecordsOfBothWidths) {
  EXPECT_EQ(RecordLayout{5}.MakeRecord('2', 42, "text"), "2   42     text   42");
  EXPECT_EQ(RecordLayout{7}.MakeRecord('1', 1234567, ""), "11234567       1234567");
  EXPECT_EQ(RecordLayout{5}.RecordBytes("text"), 20u);
}

}  // namespace
}  // namespace parvex
