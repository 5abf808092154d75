// Tests of the translation of ncurses key codes and typed characters into key texts.
#include "toolbox/screen/curses_keys.h"

#include <gtest/gtest.h>

#include "toolbox/screen/curses_api.h"
#include "toolbox/screen/keys.h"

namespace parvex {
namespace {

// Checks the key translation without opening a terminal, since the curses key codes are plain
// constants. Two parameterised tests run tables of input and expected key text, plain tests cover
// input that must give nullopt, and the last two search the list of extra escape sequences. The
// code table spells its scans as literal characters, so a changed scan constant shows up as a
// failure.
struct CodeCase {
  int code;
  std::string key;
};

class CursesCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(CursesCodeTest, GivesTheKeyText) {
  // An optional is compared with a plain string here, so nullopt counts as unequal and fails the
  // case.
  EXPECT_EQ(KeyTextOfCursesCode(GetParam().code), GetParam().key);
}

// The function keys count up from ';' (59): F8 is 7 further, 66 or 'B', and F10 is 9 further, 68
// or 'D'. KEY_F(58) is Alt+F10.
INSTANTIATE_TEST_SUITE_P(
    Keys, CursesCodeTest,
    testing::Values(CodeCase{KEY_F(1), ExtendedKey(';')}, CodeCase{KEY_F(6), ExtendedKey('@')},
                    CodeCase{KEY_F(8), ExtendedKey('B')}, CodeCase{KEY_F(10), ExtendedKey('D')},
                    CodeCase{KEY_F(58), ExtendedKey('q')}, CodeCase{KEY_UP, ExtendedKey('H')},
                    CodeCase{KEY_DOWN, ExtendedKey('P')}, CodeCase{KEY_LEFT, ExtendedKey('K')},
                    CodeCase{KEY_RIGHT, ExtendedKey('M')}, CodeCase{KEY_HOME, ExtendedKey('G')},
                    CodeCase{KEY_END, ExtendedKey('O')}, CodeCase{KEY_PPAGE, ExtendedKey('I')},
                    CodeCase{KEY_NPAGE, ExtendedKey('Q')}, CodeCase{KEY_BTAB, ExtendedKey(15)},
                    CodeCase{KEY_BACKSPACE, "\x08"}, CodeCase{KEY_ENTER, "\r"}));

TEST(CursesCodeTest, KeysWithoutUseGiveNothing) {
  // F11 lies just past the range of ten function keys. KEY_MOUSE has no key text here because
  // ReadKey handles it before translating.
  EXPECT_EQ(KeyTextOfCursesCode(KEY_F(11)), std::nullopt);
  EXPECT_EQ(KeyTextOfCursesCode(KEY_MOUSE), std::nullopt);
}

struct CharacterCase {
  char32_t c;
  std::string key;
};

class CursesCharacterTest : public testing::TestWithParam<CharacterCase> {};

TEST_P(CursesCharacterTest, GivesTheKeyText) {
  EXPECT_EQ(KeyTextOfCharacter(GetParam().c), GetParam().key);
}

// Tab and Esc pass through as themselves, while line feed and 127 are changed. The last two rows
// take the code page search, which finds é at 0x82 and ½ at 0xAB.
INSTANTIATE_TEST_SUITE_P(Characters, CursesCharacterTest,
                         testing::Values(CharacterCase{U'a', "a"}, CharacterCase{U'\r', "\r"},
                                         CharacterCase{U'\n', "\r"}, CharacterCase{U'\t', "\t"},
                                         CharacterCase{127, "\x08"}, CharacterCase{8, "\x08"},
                                         CharacterCase{27, "\x1b"},
                                         CharacterCase{U'é', "\x82"},
                                         CharacterCase{U'½', "\xAB"}));

TEST(CursesCharacterTest, ACharacterWithoutAGlyphGivesNothing) {
  // The euro sign matches none of the bytes 128 to 255, so the search runs to its end.
  EXPECT_EQ(KeyTextOfCharacter(U'€'), std::nullopt);
}

TEST(ExtraKeySequenceTest, BindsTheXtermFormsOfTheModifiedKeys) {
  // Whole sequences are compared, so a mere prefix of a bound one finds nothing.
  auto key_of = [](std::string_view bytes) -> std::string {
    for (const KeySequence& s : ExtraKeySequences()) {
      if (s.bytes == bytes) return s.key;
    }
    return "";
  };
  EXPECT_EQ(key_of("\033[1;5D"), ExtendedKey(kScanCtrlLeft));
  EXPECT_EQ(key_of("\033[1;5C"), ExtendedKey(kScanCtrlRight));
  EXPECT_EQ(key_of("\033[1;5H"), ExtendedKey(kScanCtrlHome));
  EXPECT_EQ(key_of("\033[1;5F"), ExtendedKey(kScanCtrlEnd));
  EXPECT_EQ(key_of("\033[21;3~"), ExtendedKey(kScanAltF10));
}

// A terminal whose keypad curses has not switched on (again) sends the normal forms.
TEST(ExtraKeySequenceTest, BindsTheArrowsInBothCursorKeyModes) {
  auto key_of = [](std::string_view bytes) -> std::string {
    for (const KeySequence& s : ExtraKeySequences()) {
      if (s.bytes == bytes) return s.key;
    }
    return "";
  };
  const std::pair<char, char> arrows[] = {
      {'A', kScanUp}, {'B', kScanDown}, {'C', kScanRight}, {'D', kScanLeft}};
  // Each arrow is tried after both "\033[" and "\033O", making eight checks; the streamed final
  // byte tells which arrow failed.
  for (auto [final_byte, scan] : arrows) {
    EXPECT_EQ(key_of(std::string("\033[") + final_byte), ExtendedKey(scan)) << final_byte;
    EXPECT_EQ(key_of(std::string("\033O") + final_byte), ExtendedKey(scan)) << final_byte;
  }
}

}  // namespace
}  // namespace parvex
