// Key texts: a key is read as a text of one character, or of two for an extended key (a
// character 0 and the key's scan code). These are the scan codes and plain characters the
// program tells apart; both terminal layers produce them.
#pragma once

#include <string>
#include <string_view>

namespace parvex {

// Scan codes of extended keys, as characters.
constexpr char kScanShiftTab = 15;
constexpr char kScanF1 = ';';   // F1 to F10 are ';' to 'D'
constexpr char kScanF2 = '<';
constexpr char kScanF3 = '=';
constexpr char kScanF4 = '>';
constexpr char kScanF5 = '?';
constexpr char kScanF6 = '@';
constexpr char kScanF7 = 'A';
constexpr char kScanF8 = 'B';
constexpr char kScanF9 = 'C';
constexpr char kScanF10 = 'D';
constexpr char kScanHome = 'G';
constexpr char kScanUp = 'H';
constexpr char kScanPgUp = 'I';
constexpr char kScanLeft = 'K';
constexpr char kScanRight = 'M';
constexpr char kScanEnd = 'O';
constexpr char kScanDown = 'P';
constexpr char kScanPgDn = 'Q';
constexpr char kScanInsert = 'R';
constexpr char kScanDelete = 'S';
constexpr char kScanAltF10 = 'q';
constexpr char kScanCtrlLeft = 's';
constexpr char kScanCtrlRight = 't';
constexpr char kScanCtrlEnd = 'u';
constexpr char kScanCtrlHome = 'w';

// Plain characters.
constexpr char kKeyBackspace = 8;
constexpr char kKeyTab = 9;
constexpr char kKeyEnter = 13;
constexpr char kKeyEsc = 27;

// The two-character text of an extended key.
inline std::string ExtendedKey(char scan_code) { return std::string{'\0', scan_code}; }
// The one-character text of a plain key.
inline std::string PlainKey(char c) { return std::string(1, c); }

inline bool IsExtendedKey(std::string_view key) { return key.size() == 2 && key[0] == '\0'; }
// The scan code of an extended key, or 0 for a plain one.
inline char ScanCodeOf(std::string_view key) { return IsExtendedKey(key) ? key[1] : '\0'; }

}  // namespace parvex
