// A file's text as cells: characters of valid UTF-8, glyph bytes for everything else, wide
// characters over two cells; and cells that carry characters in the store, through writes
// over them, block moves and the screen stack.
#include "toolbox/screen/wide_cells.h"

#include <gtest/gtest.h>

#include <string>

#include "toolbox/screen/move_block.h"
#include "toolbox/screen/screen_dump.h"
#include "toolbox/screen/screen_stack.h"
#include "toolbox/screen/screen_text.h"

namespace parvex {
namespace {

// The cells as text: a character as "<U+XXXX>", a right half as "~", a glyph byte as itself
// when printable ASCII, else as "{hh}".
std::string Describe(const std::vector<TextCell>& cells) {
  std::string out;
  // The longest form, <10FFFF>, takes 8 characters and the closing null, so 16 bytes are enough.
  char buffer[16];
  for (const TextCell& c : cells) {
    if (c.character == kRightHalf) {
      out += '~';
    } else if (c.character != 0) {
      // At least four digits, so U+00E9 reads <00E9>. The cast matches the unsigned int that %X
      // expects.
      std::snprintf(buffer, sizeof buffer, "<%04X>", static_cast<unsigned>(c.character));
      out += buffer;
    } else if (c.byte >= 0x20 && c.byte < 0x7F) {
      out += static_cast<char>(c.byte);
    } else {
      std::snprintf(buffer, sizeof buffer, "{%02X}", c.byte);
      out += buffer;
    }
  }
  return out;
}

// One row of the table: the text, how many leading bytes are kept undecoded, and the cells
// expected in the notation of Describe.
struct CellCase {
  const char* name;
  std::string text;
  std::size_t bytes_as_glyphs;
  std::string cells;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class TextToCellsTest : public testing::TestWithParam<CellCase> {};

TEST_P(TextToCellsTest, CellsOfTheText) {
  EXPECT_EQ(Describe(TextToCells(GetParam().text, GetParam().bytes_as_glyphs)),
            GetParam().cells);
}

// Some literals are split, as in "a\xFF" "b", because a hex escape takes in every hex digit after
// it and would swallow the b. The overlong C0 AF would decode to a slash if it were accepted. In
// the first mark-column case the prefix is 3 spaces, 2 digits, the flag, "Is " and the pointer, 10
// bytes in all, so decoding starts exactly at the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToCellsTest,
    testing::Values(
        CellCase{"Ascii", "abc 12", 0, "abc 12"},
        CellCase{"AccentedLetters", "caf\xC3\xA9 na\xC3\xAFve", 0, "caf<00E9> na<00EF>ve"},
        CellCase{"EnDash", "a \xE2\x80\x93 b", 0, "a <2013> b"},
        CellCase{"CjkTakesTwoCells", "\xE6\xBC\xA2\xE5\xAD\x97!", 0, "<6F22>~<5B57>~!"},
        CellCase{"InvalidByteIsItsGlyph", "a\xFF" "b", 0, "a{FF}b"},
        CellCase{"LoneContinuationByte", "x\xB3y", 0, "x{B3}y"},
        CellCase{"TruncatedSequence", "ab\xE6\xBC", 0, "ab{E6}{BC}"},
        CellCase{"Overlong", "\xC0\xAF", 0, "{C0}{AF}"},
        CellCase{"Surrogate", "\xED\xA0\x80", 0, "{ED}{A0}{80}"},
        CellCase{"ControlBytesStayGlyphs", "\x1B[2J\a\b", 0, "{1B}[2J{07}{08}"},
        CellCase{"C1ControlIsBytes", "\xC2\x9B" "1m", 0, "{C2}{9B}1m"},
        CellCase{"CombiningMarkIsBytes", "e\xCC\x81", 0, "e{CC}{81}"},
        CellCase{"ByteOrderMarkIsBytes", "\xEF\xBB\xBFx", 0, "{EF}{BB}{BF}x"},
        // A Composite line: number, change flag 230, "Is ", pointer 17, then the text. The
        // flag and the letters after it would not decode anyway, but the marks never do.
        CellCase{"MarkColumnsStayGlyphs", std::string("   12\xE6Is \x11") + "\xC3\xA9t\xC3\xA9", 10,
                 "   12{E6}Is {11}<00E9>t<00E9>"},
        CellCase{"MarkColumnsCoverAValidSequence", "\xC3\xA9\xC3\xA9", 2,
                 "{C3}{A9}<00E9>"}),
    [](const testing::TestParamInfo<CellCase>& param_info) {
      // GoogleTest wants these names unique and made of letters, digits and underscores.
      return std::string(param_info.param.name);
    });

TEST(TextToCells, CellsKnowTheirBytes) {
  std::vector<TextCell> cells = TextToCells("a\xE6\xBC\xA2" "b");
  // Five bytes give four cells: a, the two halves of the wide character, and b.
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[1].source_begin, 1u);
  // The end is exclusive: the character fills bytes 1 to 3.
  EXPECT_EQ(cells[1].source_end, 4u);
  EXPECT_EQ(cells[2].source_begin, 1u);  // the right half shows the same bytes
  EXPECT_EQ(cells[3].source_begin, 4u);
}

std::vector<Attribute> Plain(std::size_t n) { return std::vector<Attribute>(n, kPlainAttribute); }

// Prints as a caller would, through TextToCells and PrintCells, on page 0 with one plain attribute
// for each cell.
void Print(CellStore& store, std::string_view text, int row, int column) {
  std::vector<TextCell> cells = TextToCells(text);
  PrintCells(store, cells, Plain(cells.size()), 0, row, column);
}

TEST(PrintCells, DumpShowsTheCharacters) {
  CellStore store;
  Print(store, "Gr\xC3\xBC\xC3\x9F" "e \xE6\xBC\xA2\xE5\xAD\x97 \x1B", 1, 1);
  // Twelve columns: six for the first word and its space, four for the two wide characters, one
  // space, and one for the escape byte, which shows as its code page 437 arrow. Right halves add
  // nothing to the dump.
  EXPECT_EQ(DumpText(store, {1, 1, 1, 12}), "Grüße 漢字 ←");
}

TEST(PrintCells, HalfOfAWideCharacterAtEitherEndIsBlank) {
  CellStore store;
  std::vector<TextCell> cells = TextToCells("\xE6\xBC\xA2" "ab\xE5\xAD\x97");  // 漢ab字
  // The six cells are a wide character, its right half, a, b, a wide character and its right half.
  // Taking cells 1 to 4 leaves an orphan half at each end.
  std::span<const TextCell> inner(cells.begin() + 1, cells.begin() + 5);  // ~ab<5B57>
  PrintCells(store, inner, Plain(inner.size()), 0, 2, 1);
  EXPECT_EQ(DumpText(store, {2, 1, 2, 4}), " ab ");
  // Looking blank is not enough: the store must hold no character there either.
  EXPECT_FALSE(store.CharacterAt(CellStore::CellOffset(0, 2, 4)).has_value());
}

TEST(PrintCells, AByteWrittenOverACharacterHidesItAndTheByteBackShowsIt) {
  CellStore store;
  Print(store, "\xC3\xA9", 3, 1);
  long offset = CellStore::CellOffset(0, 3, 1);
  // The byte that stands in the cell while it carries a character. PrintAt writes bytes without
  // making the store forget the character, so putting this byte back brings the character into
  // view again. Code that saves and restores plain bytes depends on that.
  std::uint8_t saved = store.CharAt(offset);
  PrintAt(store, "x", 0, 3, 1, kPlainAttribute);
  EXPECT_EQ(DumpText(store, {3, 1, 3, 1}), "x");
  PrintAt(store, std::string(1, static_cast<char>(saved)), 0, 3, 1, kPlainAttribute);
  EXPECT_EQ(DumpText(store, {3, 1, 3, 1}), "é");
}

TEST(PrintCells, PlainTextOverACharacterCellForgetsIt) {
  CellStore store;
  Print(store, "\xC3\xA9", 3, 1);
  Print(store, "\xFF", 3, 1);  // an invalid byte that is the character cells' own byte
  // Here the second write goes through PrintCells, which does forget the character, so byte FF
  // shows its own glyph, the no-break space.
  EXPECT_EQ(DumpText(store, {3, 1, 3, 1}), "\u00A0");
}

TEST(PrintCells, ABoxOverCharactersAndItsRestoreGiveThemBack) {
  CellStore store;
  Print(store, "\xE6\xBC\xA2\xE5\xAD\x97 caf\xC3\xA9", 5, 1);
  // The text fills nine cells and the tenth is blank, so the ten plus signs below cover all of it.
  std::string before = DumpText(store, {5, 1, 5, 10});
  std::vector<std::uint8_t> buffer(2048);
  // The buffer has to be initialised before the first save. The save and the restore then name the
  // same rectangle, row 5, columns 1 to 10.
  ASSERT_EQ(ScreenStack(store, 0, buffer, kStackInitialise, 0, 0, 0, 0, 0, 2, 2048), kOk);
  ASSERT_EQ(ScreenStack(store, 0, buffer, kStackSave, 0, 5, 1, 5, 10, 1, 0), kOk);
  PrintAt(store, "++++++++++", 0, 5, 1, kPlainAttribute);
  ASSERT_EQ(ScreenStack(store, 0, buffer, kStackRestore, 0, 5, 1, 5, 10, 1, 0), kOk);
  EXPECT_EQ(DumpText(store, {5, 1, 5, 10}), before);
}

TEST(PrintCells, BlockMoveCarriesTheCharacters) {
  CellStore store;
  Print(store, "one \xC3\xA9", 6, 1);
  Print(store, "\xE6\xBC\xA2 two", 7, 1);
  MoveBlock(store, 0, 7, 1, 10, 1, kMoveUp, 1, kBlankChar, kPlainAttribute);
  // Row 7 has replaced row 6, including the character that stood there, and row 7 is filled with
  // blanks. The wide character shows only because both of its halves moved.
  EXPECT_EQ(DumpText(store, {6, 1, 7, 6}), "漢 two\n      ");
}

TEST(CharacterWidth, WideNarrowAndNone) {
  EXPECT_EQ(CharacterWidth(U'a'), 1);
  EXPECT_EQ(CharacterWidth(U'\u00E9'), 1);
  EXPECT_EQ(CharacterWidth(U'\u2013'), 1);
  EXPECT_EQ(CharacterWidth(U'\u6F22'), 2);
  // The first character of its range, so this also checks that the lower end is included.
  EXPECT_EQ(CharacterWidth(U'\uAC00'), 2);  // Hangul
  EXPECT_EQ(CharacterWidth(U'\uFF21'), 2);  // fullwidth A
  // A combining acute accent, which takes no cell of its own and which TextToCells therefore keeps
  // as bytes.
  EXPECT_EQ(CharacterWidth(U'\u0301'), 0);
}

}  // namespace
}  // namespace parvex
