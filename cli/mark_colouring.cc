// ANSI colours of the marks of a listing line.
#include "cli/mark_colouring.h"

#include <array>

#include "cli/console.h"
#include "listing/mark_colours.h"

namespace parvex {
namespace {

// A listing line's marks: the change flag, the three-letter code, the pointer.
constexpr std::size_t kMarkWidth = 5;
constexpr std::size_t kCodeLength = 3;
constexpr std::string_view kResetColours = "\x1b[0m";
constexpr int kBrightBitOfPc = 8;
constexpr int kAnsiForeground = 30;
constexpr int kAnsiBrightForeground = 90;
constexpr int kAnsiBackground = 40;
// PC colours 0 to 7 as ANSI colour numbers (the order differs: PC blue is 1, ANSI blue 4).
constexpr std::array<int, 8> kAnsiOfPc = {0, 4, 2, 6, 1, 5, 3, 7};

std::string SgrOf(MarkColour colour) {
  int foreground = kAnsiOfPc[static_cast<std::size_t>(colour.foreground % kBrightBitOfPc)] +
                   (colour.foreground >= kBrightBitOfPc ? kAnsiBrightForeground : kAnsiForeground);
  int background = kAnsiOfPc[static_cast<std::size_t>(colour.background % kBrightBitOfPc)] +
                   kAnsiBackground;
  return "\x1b[0;" + std::to_string(foreground) + ";" + std::to_string(background) + "m";
}

}  // namespace

bool MarkColoursWanted(const char* no_color) { return no_color == nullptr || *no_color == '\0'; }

std::string ColouredListingLine(std::string_view text, std::size_t cp437_bytes, bool utf8) {
  if (cp437_bytes < kMarkWidth || text.size() < cp437_bytes) {
    return ConsoleBytes(text, cp437_bytes, utf8);
  }
  std::size_t flag = cp437_bytes - kMarkWidth;
  MarkKind kind = text[flag] == ' ' ? MarkKind::kUnchanged
                                    : MarkKindOfCode(text.substr(flag + 1, kCodeLength));
  if (kind == MarkKind::kUnchanged) return ConsoleBytes(text, cp437_bytes, utf8);
  std::string out = SgrOf(MarkColourOf(kind));
  out += ConsoleBytes(text.substr(0, cp437_bytes), cp437_bytes, utf8);
  out += kResetColours;
  out += text.substr(cp437_bytes);
  return out;
}

}  // namespace parvex
