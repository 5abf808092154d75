// Tests of the number fields of a record: right-justified, blank-filled, the last digits kept.
#include "input/record_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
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

// The same in a dense layout's base 64, across its carries.
TEST(RecordLayoutTest, DenseNumberFieldCountsAsWriteNumberWrites) {
  const RecordLayout dense = RecordLayout::ForLines(100000);
  NumberField field(dense);
  std::vector<std::int64_t> lines;
  for (std::int64_t n = 0; n <= 5000; ++n) lines.push_back(n);
  for (std::int64_t n = 262140; n <= 262150; ++n) lines.push_back(n);
  lines.push_back(7);
  for (std::int64_t line : lines) {
    ASSERT_EQ(std::string(field.For(line), 4), dense.Number(line, 4)) << line;
  }
}

// Which files get the dense layout: those whose listing widens W, up to the line count at
// which a partner's first digit would reach "B".
TEST(RecordLayoutTest, DenseLayoutForWidenedFilesWithinItsLimit) {
  struct Case { std::int64_t lines; int width; bool dense; } cases[] = {
      {9999, 5, false}, {10000, 6, true}, {1000000, 8, true},
      {RecordLayout::kDenseLines, 8, true}, {RecordLayout::kDenseLines + 1, 8, false},
  };
  for (const Case& c : cases) {
    RecordLayout layout = RecordLayout::ForLines(c.lines);
    EXPECT_EQ(layout.width, c.width) << c.lines;
    EXPECT_EQ(layout.dense, c.dense) << c.lines;
  }
  const RecordLayout dense = RecordLayout::ForLines(RecordLayout::kDenseLines);
  EXPECT_EQ(dense.Number(RecordLayout::kDenseLines, dense.partner_width()), "A```");
  EXPECT_EQ(dense.max_line(), RecordLayout::kDenseLines);
}

// Dense numbers read back as written, blank-filled from the left, and their fields compare
// as the numbers do (the final order compares the columns as bytes).
TEST(RecordLayoutTest, DenseNumbersReadBackAndKeepTheirOrder) {
  const RecordLayout dense = RecordLayout::ForLines(100000);
  struct Case { std::int64_t number; const char* field; } cases[] = {
      {0, "   !"}, {1, "   \""}, {9, "   *"}, {63, "   `"}, {64, "  \"!"}, {4095, "  ``"},
      {4096, " \"!!"}, {262143, "```"}, {-3, "   !"},
  };
  for (const Case& c : cases) {
    const int columns = static_cast<int>(std::string_view(c.field).size());
    EXPECT_EQ(dense.Number(c.number, columns), c.field) << c.number;
    EXPECT_EQ(dense.ReadNumber(c.field), std::max<std::int64_t>(c.number, 0)) << c.number;
  }
  EXPECT_EQ(dense.ReadNumber("    "), 0);
  for (std::int64_t n : {0, 9, 62, 63, 64, 4095, 4096, 99999, 262143}) {
    EXPECT_LT(dense.Number(n, 4), dense.Number(n + 1, 4)) << n;
  }
}

// A dense record's listed form is the record the W-column decimal layout makes of the same
// line and marks: with its trailer (its own, or for a File2 record, which keeps none, the
// number it would repeat), with a blanked one, or (as a Delta's) without one. A File1 record
// that stands in File2's order ("2", and "Was") keeps its trailer.
TEST(RecordLayoutTest, ListedFormOfADenseRecordIsTheDecimalRecord) {
  using Trailer = RecordLayout::ListedTrailer;
  const RecordLayout dense = RecordLayout::ForLines(123456);
  const RecordLayout decimal = dense.Listed();
  ASSERT_FALSE(decimal.dense);
  ASSERT_EQ(decimal.width, 7);
  struct Case { char loaded, shown; std::string_view field; bool kept; } cases[] = {
      {'1', '1', "    ", true}, {'1', '1', "\xe6" "Del\x11", true}, {'1', '2', "\xe6Was\x11", true},
      {'2', '2', "    ", false}, {'2', '2', "\xe6Ins\x11", false}, {'2', '2', "    \xb3", false},
  };
  auto marked = [](const RecordLayout& layout, const Case& c, bool blank_trailer) {
    std::string r = layout.MakeRecord(c.loaded, 70000, "some text");
    r[0] = c.shown;
    std::string field(static_cast<std::size_t>(layout.mark_width()), ' ');
    field.replace(0, c.field.size() - 1, c.field.substr(0, c.field.size() - 1));
    field.back() = c.field.back();
    r.replace(static_cast<std::size_t>(layout.mark_column() - 1), field.size(), field);
    const std::size_t trailer = layout.TrailerOf(r);
    if (blank_trailer) r.replace(r.size() - trailer, trailer, trailer, ' ');
    return r;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dense.HasTrailer(marked(dense, c, false)), c.kept) << c.field;
    for (bool blank : {false, true}) {
      const std::string stored = marked(dense, c, blank);
      const std::string expected = marked(decimal, c, blank);
      std::string listed;
      dense.ListedForm(stored, blank ? Trailer::kBlank : Trailer::kNumber, listed);
      EXPECT_EQ(listed, expected) << c.field << blank;
      dense.ListedForm(stored.substr(0, stored.size() - dense.TrailerOf(stored)), Trailer::kNone, listed);
      EXPECT_EQ(listed, expected.substr(0, expected.size() - 7)) << c.field << blank;
    }
  }
  std::string listed;
  decimal.ListedForm("2 70000 x", Trailer::kNumber, listed);  // not dense: as it is
  EXPECT_EQ(listed, "2 70000 x");
}

TEST(RecordLayoutTest, RecordsOfBothWidths) {
  EXPECT_EQ(RecordLayout{5}.MakeRecord('2', 42, "text"), "2   42     text   42");
  EXPECT_EQ(RecordLayout{7}.MakeRecord('1', 1234567, ""), "11234567       1234567");
  EXPECT_EQ(RecordLayout{5}.RecordBytes("text"), 20u);
}

}  // namespace
}  // namespace parvex
