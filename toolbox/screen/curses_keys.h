// Translation of what ncursesw reads into the program's key texts: function-key codes, typed
// characters (a character with a code page 437 glyph becomes that byte), and the escape
// sequences of modified keys that a terminal description may lack (Ctrl+arrows, Ctrl+Home,
// Ctrl+End, Alt+F10 in their xterm and rxvt forms).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parvex {

// The key text of an ncurses function-key code (KEY_F(1), KEY_UP, KEY_BTAB, ...), or nothing
// for a key the program has no use for.
std::optional<std::string> KeyTextOfCursesCode(int code);

// The key text of a typed character: Enter for carriage return and line feed, Backspace for
// DEL and BS, the character itself below 128, its code page 437 byte above; nothing for a
// character without a glyph there.
std::optional<std::string> KeyTextOfCharacter(char32_t c);

struct KeySequence {
  std::string_view bytes;
  std::string key;
};
// Escape sequences to bind beside those of the terminal description.
const std::vector<KeySequence>& ExtraKeySequences();
// Terminal-description names of the modified keys (kLFT5, ...), with their key texts.
struct KeyCapability {
  const char* name;
  std::string key;
};
const std::vector<KeyCapability>& ExtraKeyCapabilities();

}  // namespace parvex
