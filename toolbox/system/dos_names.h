// Names and patterns as the program's file searches know them, on a POSIX file system: a
// search pattern is a directory part and a name mask with the wildcards "*" and "?", matched
// without regard to case; "*.*" matches every name. Attribute bytes classify the entries:
// regular files are normal (0) unless their names begin with "." (hidden), directories carry
// the directory bit (and hidden for "." names), anything else is a system entry.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace parvex {

constexpr int kAttrNormal = 0x00;
constexpr int kAttrReadOnly = 0x01;
constexpr int kAttrHidden = 0x02;
constexpr int kAttrSystem = 0x04;
constexpr int kAttrVolume = 0x08;
constexpr int kAttrDirectory = 0x10;
constexpr int kAttrArchive = 0x20;

// A name as the system passes it: up to the first character 0, if any.
std::string_view UpToNul(std::string_view text);

struct SearchPath {
  std::string directory;  // "." when the pattern has none
  std::string mask;
};
// Splits a pattern at its last "/": "dir/*.TXT" is ("dir", "*.TXT"), "/*.*" is ("/", "*.*").
SearchPath SplitSearchPath(std::string_view pattern);

// True when name matches mask ("*" any run, "?" any one character, case ignored; "*.*" all).
bool MatchesMask(std::string_view name, std::string_view mask);

// The attribute byte of a directory entry of the given name and stat mode.
int AttributesOf(std::string_view name, unsigned mode);

// True when an entry with these attributes is taken by a search for the requested ones: none of
// its bits may lie outside them (so a normal entry is always taken).
bool AttributesWanted(int entry, int requested);

// Writes the time of t (local) as "hh", "mm", "ss" into positions 1-2, 4-5 and 7-8 of text, the
// seconds made even, and its date as month, day and two-digit year into the same positions of
// date; other characters, and characters past the end of either text, stay.
void WriteFileTime(std::string& text, std::time_t t);
void WriteFileDate(std::string& date, std::time_t t);

}  // namespace parvex
