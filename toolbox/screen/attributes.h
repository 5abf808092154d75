// Cell attributes of the PC text screen: background x 16 + foreground, with bit 7 meaning a
// blinking foreground. MakeAttribute builds them from colour numbers; the accessors take them
// apart again for the terminal layers.
#pragma once

#include <cstdint>

namespace parvex {

using Attribute = std::uint8_t;

// The 16 standard PC text colours.
enum PcColour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// A foreground of 16 to 31 asks for blinking: 16 is taken off it and 8 added to the background.
constexpr int kBlinkingForeground = 16;
constexpr int kBlinkingBackground = 8;
constexpr Attribute kBlinkBit = 0x80;
constexpr Attribute kBrightBit = 0x08;

// result = background x 16 + foreground, after the blink rule above.
Attribute MakeAttribute(int foreground, int background);

constexpr int ForegroundOf(Attribute attribute) { return attribute & 0x0F; }
constexpr int BackgroundOf(Attribute attribute) { return (attribute >> 4) & 0x07; }
constexpr bool Blinks(Attribute attribute) { return (attribute & kBlinkBit) != 0; }

}  // namespace parvex
