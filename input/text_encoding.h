// The text encodings a file may announce with a byte-order mark at its start: a UTF-8 mark,
// which is not part of the text, and UTF-16 in either byte order, whose text is turned into
// UTF-8 before it is read as lines (a malformed sequence becomes U+FFFD). A file without a
// mark is its bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace parvex {

enum class TextEncoding {
  kBytes,    // no mark: the file's bytes are its text
  kUtf8,     // a UTF-8 mark, dropped
  kUtf16Le,  // FF FE, then little-endian code units
  kUtf16Be,  // FE FF, then big-endian code units
};

// The most bytes a mark takes.
constexpr std::size_t kLongestMark = 3;

struct EncodingMark {
  TextEncoding encoding = TextEncoding::kBytes;
  std::size_t length = 0;  // bytes of the mark
  bool decodes() const { return encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be; }
};

// The mark at the start of a file, from its first bytes (kLongestMark of them when it has so
// many).
EncodingMark DetectEncoding(std::string_view first_bytes);

// UTF-16 to UTF-8, fed in pieces of any size: a code unit or a surrogate pair split between
// two pieces is finished by the next one.
class Utf16Decoder {
 public:
  // UTF-8 grows the text at most by this factor, plus kMostPendingBytes for what was held.
  static constexpr std::size_t kGrowthNumerator = 3;
  static constexpr std::size_t kGrowthDenominator = 2;
  static constexpr std::size_t kMostPendingBytes = 6;

  explicit Utf16Decoder(bool big_endian) : big_endian_(big_endian) {}
  // Appends the UTF-8 of bytes to out.
  void Decode(std::string_view bytes, std::string& out);
  // The end of the text: a half code unit or a lone high surrogate left becomes U+FFFD.
  void Finish(std::string& out);

 private:
  void Unit(unsigned unit, std::string& out);

  bool big_endian_;
  int odd_byte_ = -1;        // the first byte of a code unit split between pieces
  unsigned high_surrogate_ = 0;  // a high surrogate waiting for its low one
};

// The text of a whole file's bytes in UTF-8 (or as they stand, mark removed).
std::string DecodeText(std::string_view bytes);

}  // namespace parvex
