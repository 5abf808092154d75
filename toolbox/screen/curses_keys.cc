// Key translation tables for the ncursesw terminal layer.
#include "toolbox/screen/curses_keys.h"

#include "toolbox/screen/curses_api.h"

#include <array>

#include "toolbox/screen/cp437.h"
#include "toolbox/screen/keys.h"

namespace parvex {
namespace {

// Turns what curses reads into the program's key texts by two routes. Key codes pass range and
// single-code checks, then a table scan; typed characters pass the control-character rules, then
// stay as they are below 128 or are searched for in code page 437. Both routes give nullopt when
// nothing fits.
constexpr char32_t kLineFeed = 10;
constexpr char32_t kCarriageReturn = 13;
constexpr char32_t kDelete = 127;
constexpr char32_t kFirstHighByte = 128;
constexpr int kFunctionKeys = 10;
constexpr int kAltF10Code = 58;  // xterm numbers Alt+Fn as F(n + 48)

struct CodeKey {
  int code;
  char scan;
};

// KEY_A1, KEY_C1 and KEY_A3 are keypad corners that share scans with Home, End and PgUp; KEY_C3 is
// matched in KeyTextOfCursesCode instead. The size must equal the number of rows, as a missing row
// would leave a zeroed entry matching code 0.
constexpr std::array<CodeKey, 14> kCodeKeys = {{
    {KEY_UP, kScanUp},
    {KEY_DOWN, kScanDown},
    {KEY_LEFT, kScanLeft},
    {KEY_RIGHT, kScanRight},
    {KEY_HOME, kScanHome},
    {KEY_END, kScanEnd},
    {KEY_PPAGE, kScanPgUp},
    {KEY_NPAGE, kScanPgDn},
    {KEY_IC, kScanInsert},
    {KEY_DC, kScanDelete},
    {KEY_BTAB, kScanShiftTab},
    {KEY_A1, kScanHome},
    {KEY_C1, kScanEnd},
    {KEY_A3, kScanPgUp},
}};

std::optional<unsigned char> Cp437ByteOf(char32_t c) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop. The lowest matching byte wins.
  for (int byte = kFirstHighByte; byte < 256; ++byte) {
    if (Cp437ToUnicode(static_cast<unsigned char>(byte)) == c) {
      return static_cast<unsigned char>(byte);
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> KeyTextOfCursesCode(int code) {
  if (code >= KEY_F(1) && code <= KEY_F(kFunctionKeys)) {
    // KEY_F codes are consecutive, so F6, 5 past F1, turns the F1 scan ';' (59) into '@' (64).
    return ExtendedKey(static_cast<char>(kScanF1 + (code - KEY_F(1))));
  }
  if (code == KEY_F(kAltF10Code)) return ExtendedKey(kScanAltF10);
  if (code == KEY_BACKSPACE) return PlainKey(kKeyBackspace);
  if (code == KEY_ENTER) return PlainKey(kKeyEnter);
  if (code == KEY_C3) return ExtendedKey(kScanPgDn);
  for (const CodeKey& entry : kCodeKeys) {
    if (entry.code == code) return ExtendedKey(entry.scan);
  }
  return std::nullopt;
}

std::optional<std::string> KeyTextOfCharacter(char32_t c) {
  // Enter and Backspace must be settled before the test below 128, which would pass line feed and
  // 127 through unchanged.
  if (c == kCarriageReturn || c == kLineFeed) return PlainKey(kKeyEnter);
  if (c == kDelete || c == static_cast<char32_t>(kKeyBackspace)) return PlainKey(kKeyBackspace);
  if (c < kFirstHighByte) return PlainKey(static_cast<char>(c));
  if (std::optional<unsigned char> byte = Cp437ByteOf(c)) {
    return PlainKey(static_cast<char>(*byte));
  }
  return std::nullopt;
}

const std::vector<KeySequence>& ExtraKeySequences() {
  // Built on the first call and kept until the program ends; the bytes are views of string
  // literals.
  static const std::vector<KeySequence> sequences = {
      {"\033[1;5D", ExtendedKey(kScanCtrlLeft)},  {"\033[1;5C", ExtendedKey(kScanCtrlRight)},
      {"\033[1;5H", ExtendedKey(kScanCtrlHome)},  {"\033[1;5F", ExtendedKey(kScanCtrlEnd)},
      {"\033Od", ExtendedKey(kScanCtrlLeft)},     {"\033Oc", ExtendedKey(kScanCtrlRight)},
      {"\033[7^", ExtendedKey(kScanCtrlHome)},    {"\033[8^", ExtendedKey(kScanCtrlEnd)},
      {"\033[21;3~", ExtendedKey(kScanAltF10)},   {"\033[1~", ExtendedKey(kScanHome)},
      {"\033[4~", ExtendedKey(kScanEnd)},         {"\033[H", ExtendedKey(kScanHome)},
      {"\033[F", ExtendedKey(kScanEnd)},          {"\033OH", ExtendedKey(kScanHome)},
      {"\033OF", ExtendedKey(kScanEnd)},
      // The arrows in both cursor-key modes: a terminal sends the normal form ("\033[B") while
      // curses has not yet switched the keypad on again, as after a stop and a continue.
      {"\033[A", ExtendedKey(kScanUp)},          {"\033[B", ExtendedKey(kScanDown)},
      {"\033[C", ExtendedKey(kScanRight)},       {"\033[D", ExtendedKey(kScanLeft)},
      {"\033OA", ExtendedKey(kScanUp)},          {"\033OB", ExtendedKey(kScanDown)},
      {"\033OC", ExtendedKey(kScanRight)},       {"\033OD", ExtendedKey(kScanLeft)},
  };
  return sequences;
}

const std::vector<KeyCapability>& ExtraKeyCapabilities() {
  // The terminal layer looks these names up with tigetstr and binds nothing for a name without
  // text.
  static const std::vector<KeyCapability> capabilities = {
      {"kLFT5", ExtendedKey(kScanCtrlLeft)},
      {"kRIT5", ExtendedKey(kScanCtrlRight)},
      {"kHOM5", ExtendedKey(kScanCtrlHome)},
      {"kEND5", ExtendedKey(kScanCtrlEnd)},
  };
  return capabilities;
}

}  // namespace parvex
