// Tests of the byte-order marks and the UTF-16 decoder, whole and fed in pieces.
#include "input/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace parvex {
namespace {

using namespace std::string_literals;

// Decodes each sample file twice over: whole through DecodeText, and for UTF-16 also through a
// Utf16Decoder fed in small pieces. Both ways must give the same text, which shows that the state
// held between pieces loses nothing. Each row of the table is a DecodeCase, and its name becomes
// part of the test's name.
struct DecodeCase {
  const char* name;
  std::string bytes;  // the whole file
  std::string text;   // its text in UTF-8
};

const std::string kReplacement = "\xEF\xBF\xBD";

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, WholeAndInPiecesOfEverySize) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(DecodeText(c.bytes), c.text);
  EncodingMark mark = DetectEncoding(c.bytes);
  if (!mark.decodes()) return;
  // The decoder does not look for a mark and would turn it into a character of the text, so it is
  // cut off first.
  std::string_view units = std::string_view(c.bytes).substr(mark.length);
  // Odd sizes split code units, and sizes 1 to 3 also split the four bytes of a surrogate pair.
  for (std::size_t piece = 1; piece <= 5; ++piece) {
    Utf16Decoder decoder(mark.encoding == TextEncoding::kUtf16Be);
    std::string text;
    for (std::size_t at = 0; at < units.size(); at += piece) decoder.Decode(units.substr(at, piece), text);
    decoder.Finish(text);
    EXPECT_EQ(text, c.text) << "pieces of " << piece;
  }
}

// The s suffix keeps the zero bytes, at which a plain literal would end when made into a string.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTextTest,
    ::testing::Values(
        DecodeCase{"NoMark", "ab\r\n\xFF\xFE", "ab\r\n\xFF\xFE"},
        DecodeCase{"Utf8MarkDropped", "\xEF\xBB\xBF" "ab\r\n", "ab\r\n"},
        DecodeCase{"Utf8MarkOnlyAtTheStart", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
        DecodeCase{"Utf16LeAscii", "\xFF\xFE" "a\0\r\0\n\0"s, "a\r\n"},
        DecodeCase{"Utf16BeAscii", "\xFE\xFF" "\0a\0\r\0\n"s, "a\r\n"},
        DecodeCase{"Utf16LeTwoAndThreeByteCharacters", "\xFF\xFE" "\xE9\0\xAC\x20"s, "\xC3\xA9\xE2\x82\xAC"},
        DecodeCase{"Utf16BeSurrogatePair", "\xFE\xFF" "\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},
        DecodeCase{"LoneHighSurrogateBeforeACharacter", "\xFE\xFF" "\xD8\x3D\0a"s, kReplacement + "a"},
        DecodeCase{"LoneHighSurrogateAtTheEnd", "\xFE\xFF" "\0a\xD8\x3D"s, "a" + kReplacement},
        DecodeCase{"LoneLowSurrogate", "\xFF\xFE" "\x00\xDC" "b\0"s, kReplacement + "b"},
        DecodeCase{"OddLastByte", "\xFF\xFE" "a\0b"s, "a" + kReplacement},
        DecodeCase{"NulCodeUnitKept", "\xFF\xFE" "\0\0"s, "\0"s}),
    [](const ::testing::TestParamInfo<DecodeCase>& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace parvex
