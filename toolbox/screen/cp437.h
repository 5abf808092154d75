// Code page 437, the character set of the PC text screen and of the mark characters: each
// byte's glyph as a Unicode code point, for showing cells and marks on a UTF-8 terminal.
#pragma once

#include <string>
#include <string_view>

namespace parvex {

// The glyph of a byte (1 to 31 and 127 are the screen glyphs, such as 17 = U+25C4 ◄).
char32_t Cp437ToUnicode(unsigned char byte);
void AppendUtf8(std::string& out, char32_t c);
// Appends every byte of bytes as the UTF-8 form of its glyph.
void AppendCp437AsUtf8(std::string& out, std::string_view bytes);
// Every byte of bytes as the UTF-8 form of its glyph.
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace parvex
