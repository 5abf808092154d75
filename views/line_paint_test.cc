// A record's kind from its flag and code at the places its number width gives them, and the
// attributes under the cursor bar.
#include "views/line_paint.h"

#include <gtest/gtest.h>

#include <string>

namespace parvex {
namespace {

std::string Record(int width, std::string_view marks, std::string_view text) {
  // file column, the number right-aligned in width columns, flag + code + pointer, text
  std::string record = "2";
  record.append(static_cast<std::size_t>(width) - 2, ' ');
  record += "42";
  record += marks;
  record += text;
  return record;
}

TEST(LinePaint, KindStandsWhereTheNumberWidthPutsIt) {
  LineLook look;
  look.record_width = 6;  // files of 10,000 lines or more
  EXPECT_EQ(KindOfRecord(Record(6, "\xE6Ins\x11", "x"), look), MarkKind::kInserted);
  look.record_width = 5;
  EXPECT_EQ(KindOfRecord(Record(6, "\xE6Ins\x11", "x"), look), MarkKind::kUnchanged);
  EXPECT_EQ(KindOfRecord(Record(5, "\xE6Was\x11", "x"), look), MarkKind::kChangedOld);
  EXPECT_EQ(KindOfRecord(Record(5, "    \xB3", "x"), look), MarkKind::kUnchanged);
  look.record_width = 0;  // a browsed line is never a record
  EXPECT_EQ(KindOfRecord(Record(5, "\xE6Ins\x11", "x"), look), MarkKind::kUnchanged);
}

TEST(LinePaint, MarksColouredOnlyOverTheirColumns) {
  LineLook look;
  look.record_width = 5;
  look.colour = true;
  PaintedLine painted = PaintLine(Record(5, "\xE6" "Del\x11", "gone"), nullptr, look);
  ASSERT_EQ(painted.attributes.size(), 15u);
  for (std::size_t i = 0; i < 11; ++i) EXPECT_EQ(painted.attributes[i], 0x0C) << i;
  for (std::size_t i = 11; i < 15; ++i) EXPECT_EQ(painted.attributes[i], 0x07) << i;
}

TEST(LinePaint, UnderTheBarOnlyTheWordsKeepTheirBackground) {
  EXPECT_EQ(UnderBar(kNewWordsAttribute, true, 0x0E), 0x2E);
  EXPECT_EQ(UnderBar(kOldWordsAttribute, true, 0x0E), 0x4E);
  EXPECT_EQ(UnderBar(kWordsMonochrome, true, 0x0F), 0x7F);
  EXPECT_EQ(UnderBar(0x0A, false, 0x0E), 0x0E);  // a mark's colour gives way to the bar
  EXPECT_EQ(UnderBar(0x4F, false, 0x0E), 0x0E);  // so does any colour not of a lit word
  EXPECT_EQ(UnderBar(0x07, false, 0x70), 0x70);
}

}  // namespace
}  // namespace parvex
