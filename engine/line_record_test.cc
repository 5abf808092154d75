// Tests of the line record: layout of loaded records, keys, types and orderings.
#include "engine/line_record.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

// Checks the record accessors against literal records and small edits of them, mostly at W = 5,
// where the prefix takes 11 columns and the trailer 5. Records come from the layout's MakeRecord,
// are changed through the LineRecord writers and read back through its readers, so a shift of one
// column shows up as a wrong key, number or type.
const RecordLayout kStandard{5};

TEST(LineRecordTest, LoadedRecordsOfLine7And9999) {
  EXPECT_EQ(kStandard.MakeRecord('1', 7, "abc"), "1    7     abc    7");
  EXPECT_EQ(kStandard.MakeRecord('2', 9999, "x"), "2 9999     x 9999");
  std::string empty = kStandard.MakeRecord('1', 3, "");
  // Empty text leaves only the 11 prefix columns and the 5 of the trailer.
  EXPECT_EQ(empty.size(), 16u);
  LineRecord r(kStandard);
  EXPECT_EQ(r.Key(empty), "");
  EXPECT_TRUE(r.IsBlank(empty));
  EXPECT_EQ(r.LineNumber(empty), 3);
}

TEST(LineRecordTest, WidenedLayoutForLargeFiles) {
  EXPECT_EQ(RecordLayout::ForLines(9999).width, 5);
  EXPECT_EQ(RecordLayout::ForLines(10000).width, 6);
  EXPECT_EQ(RecordLayout::ForLines(1000000).width, 8);
  RecordLayout wide{7};  // W = 7, decimal
  EXPECT_EQ(wide.text_column(), 16);
  EXPECT_EQ(wide.overhead(), 22);
  EXPECT_EQ(wide.MakeRecord('2', 123456, "t"), "2 123456       t 123456");
  LineRecord r(wide);
  std::string rec = wide.MakeRecord('2', 123456, "t");
  EXPECT_EQ(r.Key(rec), "t");
  EXPECT_EQ(r.LineNumber(rec), 123456);
  r.SetPartner(rec, 654321);
  EXPECT_EQ(r.Partner(rec), 654321);
  EXPECT_EQ(r.Type(rec), kPaired);
}

// The dense layout of the same files: 4-column numbers and a 5-column mark field in base 64
// with "!" for 0 (123456 = 30 * 64^2 + 9 * 64, 654321 = 2 * 64^3 + 31 * 64^2 + 47 * 64 + 49),
// read back as numbers; a partner leaves the record unprocessed and paired. File2's record
// has no trailer: its own number is its number field's.
TEST(LineRecordTest, DenseLayoutForLargeFiles) {
  RecordLayout dense = RecordLayout::ForLines(123456);
  ASSERT_TRUE(dense.dense);
  EXPECT_EQ(dense.width, 7);
  EXPECT_EQ(dense.text_column(), 11);
  EXPECT_EQ(dense.overhead(), 14);
  EXPECT_EQ(dense.listed_overhead(), 22);
  EXPECT_EQ(dense.MakeRecord('1', 123456, "t"), "1 ?*!     t ?*!");
  std::string rec = dense.MakeRecord('2', 123456, "t");
  EXPECT_EQ(rec, "2 ?*!     t");
  LineRecord r(dense);
  EXPECT_EQ(r.Key(rec), "t");
  EXPECT_EQ(r.LineNumber(rec), 123456);
  EXPECT_EQ(r.OwnNumber(rec), 123456);
  r.SetPartner(rec, 654321);
  EXPECT_EQ(rec, "2 ?*!" + std::string(1, kTick) + "#@PRt");
  EXPECT_EQ(r.Partner(rec), 654321);
  EXPECT_EQ(r.Type(rec), kPaired);
  EXPECT_FALSE(r.IsProcessed(rec));
  r.SetNumberField(rec, 64);
  EXPECT_EQ(r.LineNumber(rec), 64);
  EXPECT_EQ(r.NumberField(rec), "  \"!");
}

// The codes the marks write read as no partner, in the decimal layout and in the dense one,
// whose digits take in the codes' capital letters.
TEST(LineRecordTest, MarkCodesReadAsNoPartner) {
  for (RecordLayout layout : {RecordLayout{7}, RecordLayout::ForLines(123456)}) {
    LineRecord r(layout);
    struct Code { char mark; std::string_view code; char last; } codes[] = {
        {kMu, "Ins", kPointer}, {kMu, "MT ", kPointer}, {kMu, "Is ", kPointer}, {kMu, "Was", kPointer},
        {kBlock, "De!#", 0},    {kBlock, "MF #", 0},    {'u', "Ins", '>'},
    };
    for (const Code& c : codes) {
      std::string rec = layout.MakeRecord('1', 4242, "text");
      r.SetPartner(rec, 4243);
      ASSERT_EQ(r.Partner(rec), 4243);
      r.WriteMarkField(rec, c.mark, c.code, c.last);
      EXPECT_EQ(r.Partner(rec), 0) << c.code << (layout.dense ? " dense" : " decimal");
    }
  }
}

TEST(LineRecordTest, TrailingBlanksMakeDifferentKeys) {
  LineRecord r(kStandard);
  EXPECT_FALSE(r.SameKey(kStandard.MakeRecord('1', 1, "abc"), kStandard.MakeRecord('2', 1, "abc ")));
  EXPECT_TRUE(r.SameKey(kStandard.MakeRecord('1', 1, "abc"), kStandard.MakeRecord('2', 9, "abc")));
}

TEST(LineRecordTest, TypesFromTheMarkField) {
  LineRecord r(kStandard);
  std::string rec = kStandard.MakeRecord('1', 1, "a");
  EXPECT_EQ(r.Type(rec), kUnmatched);
  // Only column 7 changes; column 11 stays blank, and a tick without a partner's last digit is
  // what Type calls ambiguous.
  r.SetMarkField(rec, std::string(1, kTick));
  EXPECT_EQ(r.Type(rec), kAmbiguous);
  r.SetPartner(rec, 12);
  EXPECT_EQ(rec.substr(6, 5), std::string(1, kTick) + "  12");
  EXPECT_EQ(r.Type(rec), kPaired);
  EXPECT_EQ(r.Partner(rec), 12);
  // Column 8 is still blank because 12 is right-justified; a four-digit partner would put a digit
  // there, which also sorts below 'A'.
  EXPECT_FALSE(r.IsProcessed(rec));
  // 'I' lands in column 8 and counts as processed. The pointer fills column 11, yet the type is
  // unmatched because Type looks for the tick first.
  r.SetMarkField(rec, std::string(1, kMu) + "Ins" + kPointer);
  EXPECT_TRUE(r.IsProcessed(rec));
  EXPECT_EQ(r.Type(rec), kUnmatched);
}

TEST(LineRecordTest, SequenceCodes) {
  EXPECT_EQ(LineRecord::SeqCode(1), "!\"");
  EXPECT_EQ(LineRecord::SeqCode(100), "\"!");
  // 30000 div 100 is 300, and 33 + 300 would not fit in a byte, so the first character stops at
  // 255.
  EXPECT_EQ(LineRecord::SeqCode(30000)[0], static_cast<char>(255));
}

TEST(LineRecordTest, TextOrderComparesKeyBeforeTrailer) {
  LineRecord r(kStandard);
  // "x" from line 10 and "x   1" from line 2: as one string "x   10" > "x   1    2"; by key "x" < "x   1".
  std::string a = kStandard.MakeRecord('1', 10, "x");
  std::string b = kStandard.MakeRecord('2', 2, "x   1");
  EXPECT_TRUE(r.TextOrderLess(a, b));
  EXPECT_FALSE(r.TextOrderLess(b, a));
  std::string c = kStandard.MakeRecord('2', 3, "x");
  EXPECT_TRUE(r.TextOrderLess(c, a));  // equal keys: by trailer
}

TEST(LineRecordTest, FinalOrderUsesPrefixThenOwnLineNumber) {
  LineRecord r(kStandard);
  std::string a = kStandard.MakeRecord('2', 5, "a");
  std::string b = kStandard.MakeRecord('2', 5, "b");
  // Both records share file, number and blank mark, so the trailers decide. The texts "a" and "b"
  // would give the opposite order, which shows they take no part.
  r.SetTrailer(a, "  120");
  r.SetTrailer(b, "    9");
  EXPECT_TRUE(r.FinalOrderLess(b, a));
}

// Written in place, a mark field is the one MarkField builds, at every field width.
TEST(LineRecordTest, MarkFieldWrittenInPlaceEqualsTheBuiltOne) {
  struct Case {
    char mark;
    std::string code;
    char last;
  };
  // Covers a code that exactly fills its room, an empty one, and one that must be cut, with and
  // without a last character.
  const Case cases[] = {{kBlock, "De!\"", 0}, {kBlock, "MF \"", 0}, {kMu, "Ins", kPointer},
                        {kMu, "MT ", '>'}, {' ', "", 0}, {kTick, "toolongcode", '|'}};
  for (int width : {5, 6, 8}) {
    LineRecord r(RecordLayout{width});
    for (const Case& c : cases) {
      std::string built = r.layout().MakeRecord('2', 42, "some text");
      std::string written = built;
      r.SetMarkField(built, r.MarkField(c.mark, c.code, c.last));
      r.WriteMarkField(written, c.mark, c.code, c.last);
      EXPECT_EQ(written, built) << "width " << width << " code " << c.code;
    }
  }
}

}  // namespace
}  // namespace parvex
