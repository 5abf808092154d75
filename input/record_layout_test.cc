// Tests of the number fields of a record: right-justified, blank-filled, the last digits kept.
#include "input/record_layout.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace parvex
