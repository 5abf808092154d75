// Search patterns, masks, attribute bytes and time and date fields.
#include "toolbox/system/dos_names.h"

#include <sys/stat.h>

#include <cctype>

namespace parvex {
namespace {

// Translates between POSIX entries and DOS-style searches. A pattern is split into directory and
// mask, names are tested against the mask by a recursive matcher, and a stat mode becomes
// attribute bits that are compared with the requested ones. The time and date writers convert to
// local time and overwrite digits in place, so the caller's text keeps its length and separators.
constexpr std::string_view kAllNames = "*.*";
constexpr int kTwoSecondUnits = 2;
constexpr int kCenturyYears = 100;
constexpr int kTmYearBase = 1900;

// The cast matters: toupper is undefined for negative values, which a plain char above 127 may
// have.
char Folded(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool Matches(std::string_view name, std::string_view mask) {
  // A used-up mask matches only a used-up name, so "a" does not match "abc".
  if (mask.empty()) return name.empty();
  if (mask[0] == '*') {
    // Skip runs up to name.size() inclusive, so "*" can take nothing or the whole rest. For "a*"
    // and "abc", the rest "bc" matches once both characters are skipped.
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(name.substr(skip), mask.substr(1))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  if (mask[0] != '?' && Folded(mask[0]) != Folded(name[0])) return false;
  return Matches(name.substr(1), mask.substr(1));
}

void PutTwoDigits(std::string& text, std::size_t at, int value) {
  // Each digit has its own bounds check, so a text may end between the two.
  if (at < text.size()) text[at] = static_cast<char>('0' + value / 10 % 10);
  if (at + 1 < text.size()) text[at + 1] = static_cast<char>('0' + value % 10);
}

std::tm LocalTime(std::time_t t) {
  std::tm parts{};
  // localtime_r fills the caller's own structure, where localtime would return shared storage.
  localtime_r(&t, &parts);
  return parts;
}

}  // namespace

// Without a 0, find returns npos and substr keeps the whole text.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

SearchPath SplitSearchPath(std::string_view pattern) {
  pattern = UpToNul(pattern);
  std::size_t slash = pattern.rfind('/');
  if (slash == std::string_view::npos) return {".", std::string(pattern)};
  // A slash at position 0 is kept, since cutting it would turn the root into an empty directory
  // name.
  std::string_view directory = slash == 0 ? pattern.substr(0, 1) : pattern.substr(0, slash);
  return {std::string(directory), std::string(pattern.substr(slash + 1))};
}

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Needed before the matcher, which would demand a real "." and so refuse "README".
  if (mask == kAllNames) return true;
  return Matches(name, mask);
}

int AttributesOf(std::string_view name, unsigned mode) {
  int hidden = !name.empty() && name[0] == '.' ? kAttrHidden : 0;
  if (S_ISREG(mode)) return kAttrNormal | hidden;
  if (S_ISDIR(mode)) return kAttrDirectory | hidden;
  return kAttrSystem | hidden;
}

// Example: a hidden directory is 0x12; a request for 0x10 leaves bit 0x02 over, so it is refused.
bool AttributesWanted(int entry, int requested) { return (entry & ~requested) == 0; }

void WriteFileTime(std::string& text, std::time_t t) {
  std::tm parts = LocalTime(t);
  PutTwoDigits(text, 0, parts.tm_hour);
  PutTwoDigits(text, 3, parts.tm_min);
  // Integer division drops the odd second: 7 / 2 * 2 is 6.
  PutTwoDigits(text, 6, parts.tm_sec / kTwoSecondUnits * kTwoSecondUnits);
}

void WriteFileDate(std::string& date, std::time_t t) {
  std::tm parts = LocalTime(t);
  PutTwoDigits(date, 0, parts.tm_mon + 1);
  PutTwoDigits(date, 3, parts.tm_mday);
  // tm_year counts from 1900, so 103 becomes 2003 and is written as "03".
  PutTwoDigits(date, 6, (parts.tm_year + kTmYearBase) % kCenturyYears);
}

}  // namespace parvex
