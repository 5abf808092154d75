// Byte-order marks and the UTF-16 decoder.
#include "input/text_encoding.h"

namespace parvex {
namespace {

// Recognises a byte-order mark and turns UTF-16 into UTF-8. Decode joins bytes into code units,
// Unit joins units into characters, and AppendUtf8 writes them out. What a piece leaves unfinished
// waits in odd_byte_ or high_surrogate_ for the next call, so Finish must follow the last piece or
// that remainder is lost.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";
constexpr unsigned kReplacement = 0xFFFD;
constexpr unsigned kHighFirst = 0xD800, kHighLast = 0xDBFF;
constexpr unsigned kLowFirst = 0xDC00, kLowLast = 0xDFFF;

bool IsHigh(unsigned unit) { return unit >= kHighFirst && unit <= kHighLast; }
bool IsLow(unsigned unit) { return unit >= kLowFirst && unit <= kLowLast; }

void AppendUtf8(unsigned code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // U+20AC splits into 2, 02 and 2C (hex), which gives the bytes E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

EncodingMark DetectEncoding(std::string_view first_bytes) {
  if (first_bytes.starts_with(kUtf8Mark)) return {TextEncoding::kUtf8, kUtf8Mark.size()};
  if (first_bytes.starts_with(kUtf16LeMark)) return {TextEncoding::kUtf16Le, kUtf16LeMark.size()};
  if (first_bytes.starts_with(kUtf16BeMark)) return {TextEncoding::kUtf16Be, kUtf16BeMark.size()};
  return {};
}

void Utf16Decoder::Unit(unsigned unit, std::string& out) {
  if (high_surrogate_ != 0) {
    unsigned high = high_surrogate_;
    high_surrogate_ = 0;
    if (IsLow(unit)) {
      // Each surrogate carries ten bits. D83D and DE00 give 10000 + (3D << 10) + 200 = 1F600 in
      // hex.
      AppendUtf8(0x10000 + ((high - kHighFirst) << 10) + (unit - kLowFirst), out);
      return;
    }
    // The waiting high surrogate had no partner. The present unit is not used up by this and is
    // judged below, where it may itself be a high surrogate that starts a new wait.
    AppendUtf8(kReplacement, out);
  }
  if (IsHigh(unit)) {
    high_surrogate_ = unit;
  } else if (IsLow(unit)) {
    AppendUtf8(kReplacement, out);
  } else {
    AppendUtf8(unit, out);
  }
}

void Utf16Decoder::Decode(std::string_view bytes, std::string& out) {
  std::size_t i = 0;
  // An empty piece must leave the held byte in place, as there is nothing yet to pair it with.
  if (odd_byte_ >= 0 && !bytes.empty()) {
    unsigned first = static_cast<unsigned>(odd_byte_);
    unsigned second = static_cast<unsigned char>(bytes[0]);
    odd_byte_ = -1;
    Unit(big_endian_ ? (first << 8) | second : (second << 8) | first, out);
    i = 1;
  }
  for (; i + 1 < bytes.size(); i += 2) {
    unsigned a = static_cast<unsigned char>(bytes[i]);
    unsigned b = static_cast<unsigned char>(bytes[i + 1]);
    Unit(big_endian_ ? (a << 8) | b : (b << 8) | a, out);
  }
  if (i < bytes.size()) odd_byte_ = static_cast<unsigned char>(bytes[i]);
}

void Utf16Decoder::Finish(std::string& out) {
  // A high surrogate and an odd byte left together give one replacement character, not two.
  if (high_surrogate_ != 0 || odd_byte_ >= 0) AppendUtf8(kReplacement, out);
  high_surrogate_ = 0;
  odd_byte_ = -1;
}

std::string DecodeText(std::string_view bytes) {
  EncodingMark mark = DetectEncoding(bytes);
  bytes.remove_prefix(mark.length);
  if (!mark.decodes()) return std::string(bytes);
  std::string text;
  Utf16Decoder decoder(mark.encoding == TextEncoding::kUtf16Be);
  decoder.Decode(bytes, text);
  decoder.Finish(text);
  return text;
}

}  // namespace parvex
