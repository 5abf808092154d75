// The code page 437 glyphs as Unicode code points, and their UTF-8 form.
#include "toolbox/screen/cp437.h"

#include <cstring>

namespace parvex {
namespace {

// Byte 0 stands for an empty cell (a blank); 1 to 31 and 127 are the PC screen's glyphs.
constexpr char32_t kGlyphs[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

char32_t Cp437ToUnicode(unsigned char byte) { return byte == 0 ? U' ' : kGlyphs[byte]; }

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// The UTF-8 form of every byte's glyph, made once: at most 3 bytes and their count.
struct Utf8Forms {
  char bytes[256][3];
  unsigned char length[256];
  Utf8Forms() {
    for (int b = 0; b < 256; ++b) {
      std::string form;
      AppendUtf8(form, Cp437ToUnicode(static_cast<unsigned char>(b)));
      length[b] = static_cast<unsigned char>(form.size());
      for (std::size_t i = 0; i < form.size(); ++i) bytes[b][i] = form[i];
    }
  }
};

const Utf8Forms& Forms() {
  static const Utf8Forms forms;
  return forms;
}

// Bytes 32 to 126 are their own glyphs, in one byte.
bool Plain(char c) { return c >= ' ' && c <= '~'; }

// Fields up to this long go through the forms in one pass.
constexpr std::size_t kShortField = 32;
// The most bytes one pass through the forms takes.
constexpr std::size_t kMostInOnePass = 64;

// Appends the forms of bytes (at most kMostInOnePass of them) in one append.
void AppendForms(std::string& out, const Utf8Forms& forms, std::string_view bytes) {
  char buffer[3 * kMostInOnePass];  // room for 3 bytes of form for each byte
  std::size_t used = 0;
  for (char b : bytes) {
    const unsigned char c = static_cast<unsigned char>(b);
    std::memcpy(buffer + used, forms.bytes[c], 3);
    used += forms.length[c];
  }
  out.append(buffer, used);
}

}  // namespace

void AppendCp437AsUtf8(std::string& out, std::string_view bytes) {
  const Utf8Forms& forms = Forms();
  // A short field (a listing line's number and marks) in one pass.
  if (bytes.size() <= kShortField) return AppendForms(out, forms, bytes);
  while (!bytes.empty()) {
    // A run of plain bytes goes over as it is.
    std::size_t plain = 0;
    while (plain < bytes.size() && Plain(bytes[plain])) ++plain;
    if (plain > 0) {
      out.append(bytes.data(), plain);
      bytes.remove_prefix(plain);
      continue;
    }
    // Then the bytes up to the next plain one, a pass at a time, through their forms.
    std::size_t n = 0;
    while (n < bytes.size() && n < kMostInOnePass && !Plain(bytes[n])) ++n;
    AppendForms(out, forms, bytes.substr(0, n));
    bytes.remove_prefix(n);
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 3);
  AppendCp437AsUtf8(out, bytes);
  return out;
}

}  // namespace parvex
